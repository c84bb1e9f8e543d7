#pragma once

#include "platform/ui/ui.h"

#include <QString>
#include <initializer_list>

namespace reports {

// The look that the report windows share, each control at its own place. Places are in pixels of
// the 1024 x 768 design.
struct Place {
    double left, top, width, height;
};

// A full-screen report window: "Report", maximized, with key preview for its keys.
void layFullScreen(ui::Form& form);
// The close box "X" in the top right corner of a full-screen report window.
void layCloseBox(ui::SkinButton& exit);
// The window's title: bold, centred, gold on the window's back.
void layTitle(ui::Label& title, Place at, const QString& caption, double points);

// A frame drawn across the window's middle band, from its top and as high as given.
struct Band {
    ui::Shape& shape;
    double top, height;
};
void layBands(std::initializer_list<Band> bands);

// The two dates of a range, each under its caption "From(dd/mm/yyyy)" and "To(dd/mm/yyyy)", both
// today until the window's load sets them.
void layDates(ui::ControlArray<ui::Label>& captions, Place fromCaption, Place toCaption, ui::DatePicker& from,
              Place fromPicker, ui::DatePicker& to1, Place toPicker);
// The line that says the range or day of the report on view: hidden until a request.
void layRange(ui::Label& range, Place at);
// The frame shown while the game server answers, with its "Processing Pls Wait......." line.
void layWait(ui::Frame& pfrm, ui::Label& lblm, double left, double top);

} // namespace reports
