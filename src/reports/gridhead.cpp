#include "gridhead.h"

#include "platform/ui/scaler.h"

#include <algorithm>
#include <cmath>

namespace reports {

GridHead::GridHead(ui::Grid& grid, std::vector<double> widths, QStringList headings, bool keepsHeight,
                   LastRow lastRow)
    : grid_(grid), widths_(std::move(widths)), headings_(std::move(headings)), keepsHeight_(keepsHeight),
      lastRow_(lastRow) {}

void GridHead::keep() {
    fontSize_ = grid_.FontSize();
    height_ = grid_.Height();
}

void GridHead::lay() {
    // The kept height is already the scaled one: it is restored, not scaled again.
    if (keepsHeight_) {
        if (height_ <= 0) height_ = grid_.Height();
        grid_.setHeight(height_);
    }
    if (fontSize_ <= 0) fontSize_ = grid_.FontSize();
    grid_.setFontSize(ui::fontscale * fontSize_);
    // The data rows of an earlier report go, and the row left for the fill starts empty and plain.
    grid_.setRows(1);
    grid_.setRows(2);
    for (int c = 0; c < grid_.Cols(); ++c) {
        grid_.setTextMatrix(1, c, QString());
        grid_.setCellFontBold(1, c, false);
    }
    for (int c = 0; c < int(widths_.size()) && c < grid_.Cols(); ++c) {
        grid_.setColWidth(c, std::nearbyint(ui::scalex * widths_[size_t(c)]));
        grid_.setTextMatrix(0, c, headings_.value(c));
        grid_.setColAlignment(c, ui::flexAlignCenterCenter);
        grid_.setCellFontBold(0, c, true);
    }
}

void GridHead::clear() {
    grid_.setRedraw(false);
    lay();
    grid_.setRows(1);
    grid_.setRedraw(true);
}

void GridHead::fill(int count, int columns, const std::function<QString(int row, int column)>& cell) {
    if (count <= 0) {
        clear();
        return;
    }
    grid_.setRedraw(false);
    lay();
    // The grid takes all its rows at once: grown a row at a time, it would move its cells again
    // and again.
    grid_.setRows(count + 1);
    columns = std::min(columns, grid_.Cols());
    for (int r = 0; r < count; ++r)
        for (int c = 0; c < columns; ++c)
            grid_.setTextMatrix(r + 1, c, cell(r, c));
    if (lastRow_ == LastRow::Totals)
        for (int c = 0; c < grid_.Cols(); ++c)
            grid_.setCellFontBold(count, c, true);
    grid_.setRedraw(true);
}

} // namespace reports
