#pragma once

#include "gridboard.h"

namespace boards {

// "CARD12" at price 5: the board template with its own Tab order.
class frmcard12m5 : public GridBoard {
public:
    frmcard12m5();
};

} // namespace boards
