#pragma once

#include "gridboard.h"

namespace boards {

// "CARD20" at price 5: the board template with its own Tab order.
class frmcard20m5 : public GridBoard {
public:
    frmcard20m5();
};

} // namespace boards
