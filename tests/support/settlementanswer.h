// A settlement on the reference server that answers one draw otherwise, for tests of odd answers and
// failures.
#pragma once

#include "support/refserver.h"

#include <QString>

namespace testsupport {

// For as long as it lives, the reference server's settlement answers one draw otherwise than it
// should; every other draw is settled as always.
class SettlementAnswer {
public:
    enum class Kind {
        LowerCaseOk, // settles the tickets on the server, but answers "ok" with its rows
        Fails,       // raises an error: the call gets no answer
    };

    SettlementAnswer(int draw, Kind kind) {
        RefServer& s = RefServer::get();
        s.admin(R"(ALTER FUNCTION "TER_BARCODE_UPDATE"(varchar, varchar, integer, integer, varchar)
                   RENAME TO ter_barcode_update_saved)");
        const QString odd = kind == Kind::Fails
                                ? QString("RAISE EXCEPTION 'settlement failed';")
                                : QString("SELECT * INTO emsg, rs FROM ter_barcode_update_saved("
                                          "p_tdate, p_rid, p_dno, p_dmrp, p_gtype); emsg := 'ok';");
        s.admin(QString(R"(CREATE FUNCTION "TER_BARCODE_UPDATE"(p_tdate varchar, p_rid varchar, p_dno integer,
                   p_dmrp integer, p_gtype varchar, OUT emsg varchar, OUT rs refcursor) LANGUAGE plpgsql AS $$
                   BEGIN
                   IF p_dno = %1 THEN %2
                   ELSE SELECT * INTO emsg, rs FROM ter_barcode_update_saved(p_tdate, p_rid, p_dno, p_dmrp, p_gtype);
                   END IF;
                   END $$)")
                    .arg(draw)
                    .arg(odd));
    }
    ~SettlementAnswer() {
        RefServer& s = RefServer::get();
        s.admin(R"(DROP FUNCTION "TER_BARCODE_UPDATE"(varchar, varchar, integer, integer, varchar))");
        s.admin(R"(ALTER FUNCTION ter_barcode_update_saved(varchar, varchar, integer, integer, varchar)
                   RENAME TO "TER_BARCODE_UPDATE")");
    }
    SettlementAnswer(const SettlementAnswer&) = delete;
    SettlementAnswer& operator=(const SettlementAnswer&) = delete;
};

} // namespace testsupport
