/*
 * Dresses a board's captions and sets out its stake chips as a grid.
 */
#include "boardlayout.h"

#include "app/theme.h"
#include "cardart.h"
#include "platform/ui/label.h"

namespace boards {

void captions(std::initializer_list<ui::Spot> rows) {
    ui::lay(rows, ui::LayoutUnit::Twips, theme::font);
    // The cast is unchecked, so each row must hold a ui::Label.
    for (const ui::Spot& s : rows)
        static_cast<ui::Label&>(s.control).setBackStyle(ui::vbTransparent);
}

void layChips(ui::ControlArray<ui::Image>& chips, const ChipRow& row) {
    for (int i = 0; i < stakechips::kCount; ++i) {
        const int worth = stakechips::kWorths[std::size_t(i)];
        chips[i].Move(row.left + (i % row.across) * row.pitch, row.top + (i / row.across) * row.pitch,
                      row.side, row.side);
        chips[i].setStretch(true);
        chips[i].setPicture(chipPicture(worth, QSize(row.pictureSide, row.pictureSide)));
        chips[i].setTag(QString::number(worth));
    }
    chips[0].setBorderStyle(ui::vbFixedSingle);
}

} // namespace boards
