#pragma once

#include "platform/ui/controlarray.h"
#include "platform/ui/image.h"
#include "platform/ui/layouttable.h"
#include "shared/stakechips.h"

#include <initializer_list>

namespace boards {

// The captions of a layout table: each row places and dresses its label in the boards' face, and
// the label stands transparent over the board's back.
void captions(std::initializer_list<ui::Spot> rows);

// Where a board's chips stand: the first chip's corner, the step from one chip to the next across
// and down, how many stand in a line, the chips' side in twips and their pictures' side in pixels.
struct ChipRow {
    double left, top;
    double pitch;
    double side;
    int pictureSide;
    int across = stakechips::kCount;
};

// Lays out the chips of the stake table (stakechips::kWorths), chip i showing and tagged with its
// worth, the first framed as the chip picked.
void layChips(ui::ControlArray<ui::Image>& chips, const ChipRow& row);

} // namespace boards
