#include "internal.h"

#include <exception>
#include <libpq-fe.h>

namespace db {

void pgStream(pg_conn* pg, const std::function<void(const pg_result*)>& header,
              const std::function<void(const pg_result*, int row)>& row) {
    // Without single-row mode (refused only right after a failed send) the rows come in one result,
    // read below all the same.
    PQsetSingleRowMode(pg);
    std::exception_ptr failure;
    bool described = false;
    // Read to the end whatever happens: the connection then takes its next statement.
    while (PGresult* got = PQgetResult(pg)) {
        PgResult r(got, PQclear);
        if (failure) continue;
        try {
            const ExecStatusType status = PQresultStatus(got);
            if (status != PGRES_SINGLE_TUPLE && status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
                pgChecked(pg, r.release());
            if (!described) {
                described = true;
                header(got);
            }
            for (int i = 0; i < PQntuples(got); ++i)
                row(got, i);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

} // namespace db
