#pragma once

#include "card52board.h"

namespace boards {

// "CARD52" at price 2: the 52-card board with its colours and its own Tab order.
class frmcard52m2 : public Card52Board {
public:
    frmcard52m2();
};

} // namespace boards
