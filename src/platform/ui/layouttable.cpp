/*
 * Applies a table of rows to controls: position and size first, then whichever of caption, font
 * and colours the row sets.
 */
#include "platform/ui/layouttable.h"

#include "platform/ui/commandbutton.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/look.h"
#include "platform/ui/skinbutton.h"
#include "platform/ui/textbox.h"

namespace ui {

namespace {

// The first matching type takes the caption; a control of no listed type ignores it.
void setCaptionOf(Control& c, const QString& caption) {
    if (auto* l = dynamic_cast<Label*>(&c))
        l->setCaption(caption);
    else if (auto* b = dynamic_cast<CommandButton*>(&c))
        b->setCaption(caption);
    else if (auto* k = dynamic_cast<CheckBox*>(&c))
        k->setCaption(caption);
    else if (auto* o = dynamic_cast<OptionButton*>(&c))
        o->setCaption(caption);
    else if (auto* f = dynamic_cast<Frame*>(&c))
        f->setCaption(caption);
    else if (auto* s = dynamic_cast<SkinButton*>(&c))
        s->setCaption(caption);
    else if (auto* t = dynamic_cast<TextBox*>(&c))
        t->setText(caption);
}

} // namespace

void lay(std::initializer_list<Spot> rows, LayoutUnit unit, const QString& font) {
    const double scale = unit == LayoutUnit::Pixels ? TwipsPerPixel : 1.0;
    const QString face = font.isEmpty() ? look::fontName() : font;
    for (const Spot& s : rows) {
        // Move comes before the caption because a label with AutoSize on resizes itself when its
        // caption changes, and that size then replaces the row's.
        s.control.Move(s.left * scale, s.top * scale, s.width * scale, s.height * scale);
        if (!s.caption.isEmpty()) setCaptionOf(s.control, s.caption);
        // Without a size the whole font stays as it is, so bold counts only together with points.
        if (s.points > 0) s.control.setFont(face, s.points, s.bold);
        if (s.fore.isValid()) s.control.setForeColor(s.fore);
        if (s.back.isValid()) s.control.setBackColor(s.back);
    }
}

} // namespace ui
