#pragma once

#include "gridboard.h"

namespace boards {

// "CARD12" at price 2: the board template with its own Tab order.
class frmcard12m2 : public GridBoard {
public:
    frmcard12m2();
};

} // namespace boards
