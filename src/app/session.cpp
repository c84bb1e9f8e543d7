/*
 * Hands out the terminal's one Session object and creates each database connection on its first
 * use.
 */
#include "session.h"

namespace app {

Session& session() {
    static Session s;
    return s;
}

db::Connection& Session::localdb() {
    if (!localdb_) localdb_ = std::make_unique<db::Connection>();
    return *localdb_;
}

db::Connection& Session::serverdb() {
    if (!serverdb_) serverdb_ = std::make_unique<db::Connection>();
    return *serverdb_;
}

db::Connection& Session::ipserverdb() {
    if (!ipserverdb_) ipserverdb_ = std::make_unique<db::Connection>();
    return *ipserverdb_;
}

// Assigning a fresh object restores every default and destroys the held connections.
void Session::reset() {
    *this = Session();
}

} // namespace app
