#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>
#include <vector>

// The result of a draw on the game server, and the outlet's mark of when it last asked.
namespace tx {

struct DrawResult {
    QVariant gtype, mrp; // as the server's row holds them, typed as the local copy stores them
    int drawNo = 0;
    QTime drawTime;
    QString code; // the result text, blanks trimmed
    QVariant jackpot;
};

// Records on the server when the outlet last asked for results (client_info.last_qtime).
void markQuery(const QString& clientId, const QDateTime& at);
// The result of a draw of a game on a day; nothing while the server has none. Throws db::DbError.
std::optional<DrawResult> drawResult(const QDate& day, const QString& gtype, int mrp, int drawNo);
// The newest results of a game on a day, highest draw number first, at most `count`. Throws
// db::DbError.
std::vector<DrawResult> latestResults(const QDate& day, const QString& gtype, int mrp, int count);

} // namespace tx
