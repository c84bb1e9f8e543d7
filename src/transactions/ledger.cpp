/*
 * Looks up each column's position once at construction, so that value() and text() can index the
 * answer directly.
 */
#include "ledger.h"

namespace tx {

Ledger::Ledger(db::Answer answer) : answer_(std::move(answer)) {
    // Must stay in the order of Column, whose values index columns_.
    static const char* const names[kColumns] = {"TDATE", "ttime",     "tbar",      "opbal", "MRP",   "pur",
                                                "CLAIM", "cancelmrp", "cancelpur", "limit", "netbal"};
    for (size_t c = 0; c < columns_.size(); ++c)
        columns_[c] = answer_.column(names[c]);
}

} // namespace tx
