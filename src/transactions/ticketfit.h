#pragma once

#include "platform/media/printer.h"

#include <QImage>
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

// `word` and a run of at most `dashes` hyphens, as many as fit the paper's width at the printer's
// size: a rule or a part's heading ends at the edge instead of running past it.
QString dashRun(const media::Printer& p, const QString& word, int dashes);

// Paints a barcode's picture at `left` (twips from the left margin) just below the print position,
// clear of the line above, and moves the print position down `blankLines` lines at the printer's
// size, as the tickets always spaced the digits under the bars, and further where the bars reach
// lower, so that the digits printed next never touch them. When the rest of the page cannot hold
// the bars and that line of digits, they go to the top of a new page: the printer cuts a picture
// at the page's edge.
void printBars(media::Printer& p, const QImage& bars, double left, int blankLines);

} // namespace tx
