#pragma once

#include <QImage>
#include <QString>

namespace media {

// How a Code 39 picture is drawn. Every bar is a whole number of pixels (two per narrow bar), and
// the picture's resolution is set so that it prints at the intended size: a narrow bar of 0.25 mm,
// two dots of a thermal head, unless the symbol would then be wider than the ticket, in which case
// the bars get just narrow enough to fit.
struct Code39Style {
    double moduleMm = 0.25; // the widest narrow bar
    double maxWidthMm = 0;  // the widest picture, quiet zones included; 0: the configured printable width
    int barHeight = 50;     // in narrow bars
    int quietZone = 10;     // blank narrow bars on each side, part of the picture
};

// The Code 39 picture of `text` (made by libzint), bars only: no human-readable line and no check
// character. Code 39 has upper-case letters, digits, space and "-.$/+%"; any other character
// (lower case included: it would print as upper case and no longer be this text) throws PrintError.
QImage code39(const QString& text, const Code39Style& style = {});

// The characters Code 39 can encode.
bool isCode39(const QString& text);

} // namespace media
