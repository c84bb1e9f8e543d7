#pragma once

#include "platform/db/odbcdriver.h"

#include <QString>
#include <exception>

// The shared routines every window calls inline: paths, the three connections, the server clock,
// the link test and the local copies of today's results and tickets.
namespace app {

// The product word: message captions, the single-instance name, the directory lookup.
inline const QString kProduct = QStringLiteral("Vexomar");
// The program's version, as the game server's `ver` table must name it.
inline const QString kVersion = QStringLiteral("3.1");

// The program's folder: where its pictures and sounds lie ("card image", the wave files).
QString programFolder();

// What a handler shows for a failure, in words the operator can act on: a lost link to the server
// says so (the words openserver uses); a database's failure says whose it is, with its code for the
// camp office, never the driver's own text; the terminal's own words (a refusal before a call, a
// printer, the registry) stand as they are.
QString describe(const std::exception& e);
// True when a failed call lost the link to a server (the connection dropped, was refused, or is
// not open) rather than being refused by it.
bool linkLost(const std::exception& e);

// The Windows directory's drive followed by "\windows\system32".
QString sysfolder();
// The first two characters of sysfolder().
QString sysdrive();

// Replaces the local connection by a new one and opens it on "pdev.dat" in the system folder.
// Throws db::DbError; the caller reports it.
void openlocal();
// The ODBC driver the SQL Server provider opens with, from [odbc] in the installation settings:
// "driver" names it and each other key is one of its connection attributes. A section that names
// no driver keeps FreeTDS with TDS 7.4 in UTF-8, its keys replacing or adding to those attributes.
// The openings below install it before they open.
db::OdbcDriver odbcDriver();
// What the operator is told when the game server cannot be reached.
inline const QString kServerUnreachable = QStringLiteral("Unable to Connect With Server DB,Check Network");
// Opens the game server with serverconnstr. Throws db::DbError and leaves the connection closed:
// the caller tells the operator (a window through openserver, a flow through its view).
void connectserver();
// Closes the game-server connection and opens it again, without a message: for the clock's own
// retries after the link was lost. Throws db::DbError when the server cannot be reached.
void reopenserver();
// Opens the directory database from the installation settings. Throws db::DbError.
void connectipserver();
// The flows' way to make sure of a connection before a call: the local file is opened with
// openlocal and the game server with reopenserver, only when closed (the server also when its link
// is known to be gone). Both throw as those do.
void ensureLocal();
void ensureServer();
// Sets the terminal clock from the game server's clock: the date, then the time. Throws db::DbError.
void servertime();
// True when the PC reports its internet connection state as 1.
bool isconnected();

// Replace the local result_details / lastten rows by the server's rows of today. The server is
// asked first and the local table replaced in one transaction, so a failure keeps the old rows.
// The tickets of earlier days still waiting for their draw's settlement stay in lastten.
// Throw db::DbError.
void resultrefresh();
void lasttenrefresh();

} // namespace app
