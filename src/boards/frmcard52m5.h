#pragma once

#include "card52board.h"

namespace boards {

// "CARD52" at price 5: the 52-card board with its colours and its own Tab order.
class frmcard52m5 : public Card52Board {
public:
    frmcard52m5();
};

} // namespace boards
