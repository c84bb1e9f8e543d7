#pragma once

#include "ledger.h"
#include "shared/reporttexts.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <vector>

// The outlet's reports on the game server: its sales figures, the results of a day, its ledger.
// Each answers the server's values as they come (a missing one as a null value) and throws
// db::DbError when the request fails.
namespace tx {

enum class SalesReportType { Summary, Detail };

struct SalesRow {
    QVariant date; // TDATE
    // totalmrp, CANCEL, MRP, netpurchase, pwt, opcash, profit, netpay
    std::array<QVariant, 8> amounts;
};
// salerep_idNEW over the days from `from` to `to`, both included.
std::vector<SalesRow> salesReport(const QDate& from, const QDate& to, const QString& loginId,
                                  SalesReportType type);

struct ResultRow {
    QVariant drawNo, drawTime, game, mrp, result, jackpot;
};
// TERGET_RESULT with the parameters the filter names. The filter must not be a refused one.
std::vector<ResultRow> resultReport(const reporttexts::ResultFilter& filter);

// The outlet's party_ledger entries of the days from `from` to `to`, latest entry first.
Ledger partyLedger(const QDate& from, const QDate& to, const QString& loginId);

} // namespace tx
