#include "frmcard20m5.h"

frmcard20m5::frmcard20m5()
    : GridBoard({games::GameId::Card20m5, "AKQJT", {3, 2, 1, 0, 4}, 14, 144, "WIN:-85.00"}) {}
