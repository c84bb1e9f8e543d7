#include "gridhead.h"

#include "platform/ui/scaler.h"

#include <cmath>

namespace reports {

// The scaler shrinks every control's font on its way; the grid's is set by the heading alone, from
// its design size.
GridHead::GridHead(ui::Grid& grid, double fontSize, std::vector<double> widths, QStringList headings,
                   bool keepsHeight)
    : grid_(grid), widths_(std::move(widths)), headings_(std::move(headings)), keepsHeight_(keepsHeight),
      fontSize_(fontSize) {}

void GridHead::keep() {
    height_ = grid_.Height();
}

void GridHead::build() {
    grid_.setRedraw(false);
    // The kept height is already the scaled one: it is restored, not scaled again.
    if (keepsHeight_) {
        if (height_ <= 0) height_ = grid_.Height();
        grid_.setHeight(height_);
    }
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
    grid_.setRedraw(true);
}

void GridHead::clear() {
    build();
    grid_.setRows(1);
}

} // namespace reports
