#include "reportlook.h"

#include "app/theme.h"
#include "platform/os/clock.h"

namespace reports {

namespace {

constexpr double px = ui::TwipsPerPixel;

void move(ui::Control& c, Place at) {
    c.Move(at.left * px, at.top * px, at.width * px, at.height * px);
}

// Gold, bold and centred on the window's back: the title and the range line.
void layHeadline(ui::Label& label, Place at, double points) {
    move(label, at);
    label.setFont(theme::font, points, true);
    label.setAlignment(ui::vbCenter);
    label.setBackStyle(ui::vbTransparent);
    label.setForeColor(theme::gold);
}

} // namespace

void layFullScreen(ui::Form& form) {
    form.setCaption("Report");
    // The whole screen is the window's, laid out for all of it: no title bar takes its top rows
    // (its own close box and Esc close it).
    form.setBorderStyle(ui::vbBSNone);
    form.setWindowState(ui::vbMaximized);
    form.Move(0, 0, 1024 * px, 768 * px);
    form.setBackColor(theme::windowBack);
    form.setKeyPreview(true);
}

void layCloseBox(ui::SkinButton& exit) {
    move(exit, {992, 4, 30, 29});
    exit.setCaption("X");
    exit.setFont(theme::font, 11, true);
}

void layTitle(ui::Label& title, Place at, const QString& caption, double points) {
    layHeadline(title, at, points);
    title.setCaption(caption);
}

void layBands(std::initializer_list<Band> bands) {
    for (const Band& b : bands) {
        move(b.shape, {117, b.top, 798, b.height});
        b.shape.setBorderColor(theme::fieldLabel);
    }
}

void layDates(ui::ControlArray<ui::Label>& captions, Place fromCaption, Place toCaption, ui::DatePicker& from,
              Place fromPicker, ui::DatePicker& to1, Place toPicker) {
    move(captions[0], fromCaption);
    captions[0].setCaption("From(dd/mm/yyyy)");
    move(captions[1], toCaption);
    captions[1].setCaption("To(dd/mm/yyyy)");
    for (ui::Label* l : {&captions[0], &captions[1]}) {
        l->setFont(theme::font, 10, true);
        l->setBackStyle(ui::vbTransparent);
        l->setForeColor(theme::fieldLabel);
    }
    move(from, fromPicker);
    move(to1, toPicker);
    // A picker always holds a date: today from the start, so a load cut short before it sets the
    // dates leaves none that the operator could not see.
    for (ui::DatePicker* d : {&from, &to1}) {
        d->setFont(theme::font, 12, true);
        d->setValue(os::Clock::today());
    }
}

void layRange(ui::Label& range, Place at) {
    layHeadline(range, at, 11);
    range.setVisible(false);
}

void layWait(ui::Frame& pfrm, ui::Label& lblm, double left, double top) {
    move(pfrm, {left, top, 342, 65});
    pfrm.setBackColor(theme::waitBack);
    pfrm.setVisible(false);
    move(lblm, {0, 20, 342, 25});
    lblm.setCaption("Processing Pls Wait.......");
    lblm.setFont(theme::font, 12, true);
    lblm.setAlignment(ui::vbCenter);
    lblm.setBackStyle(ui::vbTransparent);
    lblm.setForeColor(theme::waitText);
}

} // namespace reports
