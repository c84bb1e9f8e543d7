#pragma once

#include "platform/ui/grid.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace reports {

// The heading of a report grid, the same for every report window: the grid's size and font kept
// at load, and each report's column widths and headings. Every heading starts from the kept
// values, so repeated reports do not compound the screen's factors.
class GridHead {
public:
    // What a report's last row holds: a row like the others, or the totals, shown bold.
    enum class LastRow { Plain, Totals };

    // widths: design widths in twips, one per heading. keepsHeight: the heading also restores the
    // grid's height.
    GridHead(ui::Grid& grid, std::vector<double> widths, QStringList headings, bool keepsHeight,
             LastRow lastRow = LastRow::Plain);

    // Keeps the grid's font size and height as the scaled window has them; every heading scales
    // that font once.
    void keep();
    // The heading alone: a report without rows on view.
    void clear();
    // A report's rows under a new heading, drawn once when all are written: `count` rows of
    // `columns` cells, each cell's text from `cell` (row from 0, column from 0); without rows, the
    // heading alone. The texts go straight into the grid, which takes all its rows at once.
    void fill(int count, int columns, const std::function<QString(int row, int column)>& cell);

private:
    // Rebuilds the heading: height, font, widths, headings centred and bold. Every data row goes;
    // the grid keeps the heading and one empty row, ready to be filled.
    void lay();

    ui::Grid& grid_;
    std::vector<double> widths_;
    QStringList headings_;
    bool keepsHeight_;
    LastRow lastRow_;
    // Until keep() runs (a load cut short), the grid's font size and height when first built: the
    // scaler leaves a grid's font as designed.
    double fontSize_ = 0;
    double height_ = 0;
};

} // namespace reports
