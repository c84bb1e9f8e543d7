#pragma once

#include "platform/ui/grid.h"

#include <QStringList>
#include <vector>

namespace reports {

// The heading of a report grid, the same for every report window: the grid's size and font kept
// at load, and each report's column widths and headings. Every heading starts from the kept
// values, so repeated reports do not compound the screen's factors.
class GridHead {
public:
    // fontSize: the grid's design font size, which every heading scales once. widths: design
    // widths in twips, one per heading. keepsHeight: the heading also restores the grid's height.
    GridHead(ui::Grid& grid, double fontSize, std::vector<double> widths, QStringList headings,
             bool keepsHeight);

    // Keeps the grid's height as the scaled window has it.
    void keep();
    // Rebuilds the heading: height, font, widths, headings centred and bold. Every data row goes;
    // the grid keeps the heading and one empty row, ready to be filled.
    void build();
    // The heading alone: a report without rows on view.
    void clear();

private:
    ui::Grid& grid_;
    std::vector<double> widths_;
    QStringList headings_;
    bool keepsHeight_;
    double fontSize_;
    double height_ = 0; // until keep() runs (a load cut short), the grid's height when first built
};

} // namespace reports
