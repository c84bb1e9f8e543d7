#pragma once

#include "platform/db/connstring.h"

#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>
#include <string>

namespace bench {

// A bare libpq connection with the fields of a connection string: the floor the database layer is
// measured against.
inline PGconn* connectBare(const db::ConnectionInfo& info) {
    const std::string host = info.host.toStdString(), port = std::to_string(info.port),
                      name = info.catalog.toStdString(), user = info.user.toStdString(),
                      password = info.password.toStdString();
    const char* keys[] = {"host", "port", "dbname", "user", "password", nullptr};
    const char* values[] = {host.c_str(), port.c_str(),     name.c_str(),
                            user.c_str(), password.c_str(), nullptr};
    PGconn* c = PQconnectdbParams(keys, values, 0);
    if (PQstatus(c) != CONNECTION_OK) {
        std::fprintf(stderr, "libpq: %s", PQerrorMessage(c));
        std::abort();
    }
    return c;
}

} // namespace bench
