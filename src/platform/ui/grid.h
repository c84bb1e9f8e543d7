#pragma once

#include "platform/ui/codes.h"

#include "platform/ui/control.h"

#include <QStringView>
#include <vector>

namespace ui {

namespace detail {
class GridView;
}

// Cell alignments of Grid (the classic flexAlign values).
enum GridAlignment : int {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
    flexAlignGeneral = 9, // text on the left, numbers on the right
};

// A read-only table. Rows and columns count the fixed ones (the head row, a head column), which
// stay in place while the others scroll. The grid has a current cell (Row, Col) and a selection
// that runs from it to (RowSel, ColSel); making a cell current makes it the whole selection. A
// click of the operator selects (with SelectionMode 1 the whole row; on a row's fixed cell the whole
// row too) and then fires Click; a click on a head row or outside the cells keeps the selection.
// A new grid has 2 rows and 2 columns, one of each fixed, as the classic grid has.
class Grid : public Control {
public:
    Grid(Container* parent, const QString& name);

    int Rows() const { return rows_; }
    void setRows(int rows);
    int Cols() const { return cols_; }
    void setCols(int cols);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int rows);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int cols);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The same taking the text over: a list of a hundred thousand rows hands its texts on.
    void setTextMatrix(int row, int col, QString&& text);
    // Adds a row (texts separated by tabs) at the end or before index; removes a row.
    void AddItem(const QString& tabbed, int index = -1);
    void RemoveItem(int index);
    // Empties every cell: texts and formats.
    void Clear();

    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);
    int RowSel() const { return rowSel_; }
    void setRowSel(int row);
    int ColSel() const { return colSel_; }
    void setColSel(int col);
    // 0 free, 1 whole rows, 2 whole columns.
    GridSelection SelectionMode() const { return GridSelection(selectionMode_); }
    void setSelectionMode(GridSelection mode);
    // What the Cell... setters and setText touch: 0 the current cell, 1 every cell of the selection.
    GridFill FillStyle() const { return GridFill(fillStyle_); }
    void setFillStyle(GridFill style);

    // The current cell.
    QString Text() const { return TextMatrix(row_, col_); }
    void setText(const QString& text);
    bool CellFontBold() const { return CellFontBold(row_, col_); }
    void setCellFontBold(bool on);
    QColor CellForeColor() const { return CellForeColor(row_, col_); }
    void setCellForeColor(const QColor& c);
    QColor CellBackColor() const { return CellBackColor(row_, col_); }
    void setCellBackColor(const QColor& c);
    int CellAlignment() const { return CellAlignment(row_, col_); }
    void setCellAlignment(int alignment);

    // Any cell. A colour never set reads as invalid and shows the grid's colour.
    bool CellFontBold(int row, int col) const;
    void setCellFontBold(int row, int col, bool on);
    QColor CellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor& c);
    QColor CellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor& c);
    int CellAlignment(int row, int col) const;
    void setCellAlignment(int row, int col, int alignment);

    // Sizes in twips.
    double ColWidth(int col) const;
    void setColWidth(int col, double twips);
    double RowHeight(int row) const;
    void setRowHeight(int row, double twips);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);

    // Drawing can be suspended while many cells are written, and is done once when it comes back.
    bool Redraw() const { return redraw_; }
    void setRedraw(bool on);
    // The first scrolling row and column on view.
    int TopRow() const { return topRow_; }
    void setTopRow(int row);
    int LeftCol() const { return leftCol_; }
    void setLeftCol(int col);
    // The cell under the mouse pointer at the last mouse event; -1 outside the cells.
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    QColor BackColorFixed() const { return backFixed_; }
    void setBackColorFixed(const QColor& c);
    QColor ForeColorFixed() const { return foreFixed_; }
    void setForeColorFixed(const QColor& c);
    QColor BackColorSel() const { return backSel_; }
    void setBackColorSel(const QColor& c);
    QColor ForeColorSel() const { return foreSel_; }
    void setForeColorSel(const QColor& c);
    QColor GridColor() const { return gridColor_; }
    void setGridColor(const QColor& c);

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool canFocus() const override { return true; }
    QColor defaultBackColor() const override;
    QColor defaultForeColor() const override;
    // The grid has no plain font size for the scaler to shrink: it is placed and sized, and its
    // font stays as designed until the window that holds it sets it.
    void scaleBy(float sx, float sy, float fontscale) override;
    void fontChanged() override {
        defaultRowPx_ = -1;
        changed();
    }
    void geometryChanged() override { changed(); }

private:
    friend class detail::GridView;
    // A stretch of a column's block of characters: one cell's text.
    struct Stretch {
        quint32 at = 0, size = 0;
    };
    // A column's cells. Their texts lie end to end in one block, each cell naming its stretch, so a
    // list of a hundred thousand rows makes and frees no string per cell, and a refill reuses the
    // block. A text written over another leaves the old stretch unused until the block is packed.
    // Formats are kept only where set: a list stays empty until a cell of the column gets that
    // format, and reaches only to the last row that got it.
    struct Column {
        std::vector<char16_t> chars;
        std::vector<Stretch> cells; // one a row
        size_t unused = 0;          // characters of the block that no cell names
        std::vector<QColor> fore, back;
        std::vector<char> bold;
        std::vector<signed char> align; // -1: the column's alignment
    };
    bool valid(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }
    // A cell's text as it lies in its column's block; valid until the cell or its column changes.
    QStringView textView(int row, int col) const;
    void write(int row, int col, QStringView text);
    // Packs a column's block once most of it is unused.
    static void settle(Column& k);
    static void pack(Column& k);
    template <class F> void forTargets(F f);
    void changed();
    void selectAt(int row, int col);
    // The whole of a row, from its first scrolling column to its last.
    void selectRow(int row);
    int rowPixels(int row) const;
    int colPixels(int col) const;

    int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
    std::vector<Column> columns_;
    std::vector<double> rowHeight_, colWidth_; // twips; below 0 for the default
    std::vector<int> colAlign_;
    int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
    int selectionMode_ = 0, fillStyle_ = 0;
    int topRow_ = 1, leftCol_ = 1;
    int mouseRow_ = -1, mouseCol_ = -1;
    mutable int defaultRowPx_ = -1; // a row's height from the font, worked out once
    bool redraw_ = true;
    QColor backFixed_, foreFixed_, backSel_, foreSel_, gridColor_;
};

} // namespace ui
