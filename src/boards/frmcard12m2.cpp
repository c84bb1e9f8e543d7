#include "frmcard12m2.h"

frmcard12m2::frmcard12m2()
    : GridBoard("frmcard12m2", {"CARD12", 2, "KQJ", {2, 1, 0}, 10, 143, "2.00", "WIN:-20.00"}) {}

frmcard12m5::frmcard12m5()
    : GridBoard("frmcard12m5", {"CARD12", 5, "KQJ", {2, 1, 0}, 10, 144, "5.00", "WIN:-50.00"}) {}
