// A record, kept on the reference server, of every claim call's barcode as the server received it.
#pragma once

#include "support/refserver.h"

#include <QStringList>

namespace testsupport {

// For as long as it lives, the reference server writes down the barcode of every claim call as it
// received it, paid or refused (a refusal leaves no other trace), before the claim runs as always.
class ReceivedClaims {
public:
    ReceivedClaims() {
        RefServer& s = RefServer::get();
        s.admin("CREATE TABLE ref_received_claim (n serial, barcode varchar)");
        s.admin(R"(ALTER FUNCTION "TER_tktclaimNEW"(varchar, varchar) RENAME TO ter_claim_saved)");
        s.admin(R"(CREATE FUNCTION "TER_tktclaimNEW"(p_tbarcode varchar, p_rid varchar,
                   OUT retbal double precision, OUT netwin double precision, OUT stupdate varchar,
                   OUT emsg varchar)
                   LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
                   BEGIN
                   INSERT INTO ref_received_claim (barcode) VALUES (p_tbarcode);
                   SELECT * INTO retbal, netwin, stupdate, emsg FROM ter_claim_saved(p_tbarcode, p_rid);
                   END $$)");
    }
    ~ReceivedClaims() {
        RefServer& s = RefServer::get();
        s.admin(R"(DROP FUNCTION "TER_tktclaimNEW"(varchar, varchar))");
        s.admin(R"(ALTER FUNCTION ter_claim_saved(varchar, varchar) RENAME TO "TER_tktclaimNEW")");
        s.admin("DROP TABLE ref_received_claim");
    }
    ReceivedClaims(const ReceivedClaims&) = delete;
    ReceivedClaims& operator=(const ReceivedClaims&) = delete;

    // The barcodes claimed, in the order received, without the spaces around them.
    QStringList barcodes() const {
        QStringList out;
        for (db::Recordset rs = RefServer::get().admin("SELECT barcode FROM ref_received_claim ORDER BY n");
             !rs.eof(); rs.moveNext())
            out << rs.field(0).toString().trimmed();
        return out;
    }
};

} // namespace testsupport
