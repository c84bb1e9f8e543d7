#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The outlet's own reads on the game server: its balance and the lucky-retailer notice.
namespace tx {

// The outlet's balance, rounded to two decimals; nothing when the server has no row for it.
// Throws db::DbError.
std::optional<double> outletBalance(const QString& loginId);

struct LuckyRetailer {
    QString date, id, amount;
};
// The day's lucky retailer when the notice is on; nothing otherwise. Throws db::DbError.
std::optional<LuckyRetailer> luckyRetailer(const QDate& day);

} // namespace tx
