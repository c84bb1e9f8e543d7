#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

// The calls of the start window's first-run setup and maintenance keys: the outlet's password and
// name on the game server, the terminal's identity in the local file, the policy-editor password
// and the rebuild of today's local tickets. Each throws db::DbError on a failed call, and, before
// any call, for an agent code, outlet name or outlet id that does not fit the server's field
// (protocolfields).
namespace app {

// The stored password of the outlet whose id is the agent code (as typed): nothing when the game
// server holds no such outlet, a null value when its row has no password.
std::optional<QVariant> outletPassword(const QString& agentCode);
// Records the outlet name a setup was given on the outlet's row.
void recordOutletName(const QString& agentCode, const QString& outletName);

// Stores the terminal's identity as the one `setting` row, scrambled, replacing any earlier row in
// the same local transaction.
void storeIdentity(const QString& agentCode, const QString& outletName);
// Removes the terminal's identity: the next PLAY runs the first-run setup.
void clearIdentity();

// The policy-editor password the game server holds, blanks trimmed.
QString policyPassword();

// Replaces the local tickets by the outlet's tickets of the day on the game server, in their order
// of sale, in one local transaction; a value the server does not hold becomes an empty text. With
// no ticket on the server the local tickets stay as they are. Answers the tickets copied.
int rebuildLastTen(const QString& outletId, const QDate& day);

} // namespace app
