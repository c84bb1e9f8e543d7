#include "frmcard20m5.h"

frmcard20m5::frmcard20m5()
    : GridBoard("frmcard20m5", {"CARD20", 5, "AKQJT", {3, 2, 1, 0, 4}, 14, 144, "5.00", "WIN:-85.00"}) {}
