#include "screenlayout.h"

#include "app/theme.h"

namespace app {

void ScreenLayout::lay(std::initializer_list<ui::Spot> rows) {
    ui::lay(rows, ui::LayoutUnit::Pixels, theme::font);
}

void ScreenLayout::layTexts(std::initializer_list<ui::Spot> rows) {
    lay(rows);
    for (const ui::Spot& row : rows)
        if (auto* l = dynamic_cast<ui::Label*>(&row.control)) l->setBackStyle(ui::vbTransparent);
}

void ScreenLayout::centre(std::initializer_list<ui::Label*> labels) {
    for (ui::Label* l : labels)
        l->setAlignment(ui::vbCenter);
}

void ScreenLayout::flat(std::initializer_list<ui::Frame*> frames) {
    for (ui::Frame* f : frames)
        f->setBorderStyle(ui::vbBSNone);
}

void ScreenLayout::hide(std::initializer_list<ui::Control*> controls) {
    for (ui::Control* c : controls)
        c->setVisible(false);
}

void ScreenLayout::showPicture(ui::Image& image, const QPixmap& picture) {
    image.setStretch(true);
    // A chip, a mark or a button keeps its own proportions on any screen; a backdrop that must fill
    // its place says so itself.
    image.setFit(ui::PictureFit::Proportional);
    image.setPicture(picture);
}

} // namespace app
