#pragma once

#include "platform/media/printer.h"

#include <QString>
#include <QStringList>

namespace tx {

// The face of every ticket and receipt: the bet lines are laid out in columns of blanks, which
// line up only in a fixed-pitch face.
QString ticketFont();

// The widest of `lines` at the printer's face and size, in twips.
double widestLine(const media::Printer& p, const QStringList& lines);

// Sets the largest size up to `points`, in half points down to 4, at which all of `lines` fit the
// paper's width: the printer cuts what runs past the right edge, and a ticket must not lose a
// draw number or a bet to it.
void fitFontSize(media::Printer& p, const QStringList& lines, double points);

} // namespace tx
