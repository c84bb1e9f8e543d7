#pragma once

#include "platform/db/answer.h"

#include <QByteArrayView>
#include <QVariant>
#include <array>

namespace tx {

// The outlet's party_ledger entries as the server answered them, latest entry first. Read in
// place: a ledger runs to a hundred thousand entries, and the window shows most of their values as
// the server wrote them, so no value is made before it is asked for.
class Ledger {
public:
    // The columns a ledger reads, in the order the window shows them: TDATE, ttime, tbar, opbal,
    // MRP, pur, CLAIM, cancelmrp, cancelpur, limit, netbal.
    enum class Column {
        Date,
        Time,
        Barcode,
        OpeningBalance,
        Mrp,
        Purchase,
        Claim,
        Cancel,
        CancelPurchase,
        Limit,
        NetBalance
    };
    static constexpr int kColumns = 11;

    Ledger() = default;
    // Throws db::DbError, with its name, for a column the answer lacks when it has entries.
    explicit Ledger(db::Answer answer);

    int size() const { return answer_.rowCount(); }
    bool empty() const { return size() == 0; }
    // A value of an entry (entries from 0), typed as the server's values are; a missing one null.
    QVariant value(int entry, Column c) const { return answer_.value(entry, columns_[size_t(c)]); }
    // The text the server wrote for it; a null view for a missing value and from a server that
    // sends its values typed.
    QByteArrayView text(int entry, Column c) const { return answer_.text(entry, columns_[size_t(c)]); }

private:
    db::Answer answer_;
    std::array<int, kColumns> columns_{};
};

} // namespace tx
