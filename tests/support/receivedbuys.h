// A record, kept on the reference server, of every sale call's arguments as the server received
// them.
#pragma once

#include "support/refserver.h"

#include <QString>
#include <QVariantMap>
#include <vector>

namespace testsupport {

// For as long as it lives, the reference server writes down the arguments of every sale call as it
// received them (TER_buy keeps only what it makes of them), before the sale runs as always.
class ReceivedBuys {
public:
    ReceivedBuys() {
        RefServer& s = RefServer::get();
        s.admin("CREATE TABLE ref_received_buy (n serial, splayed varchar, dplayed varchar, tplayed varchar, "
                "playedroom varchar, dtime varchar)");
        s.admin(R"(ALTER FUNCTION "TER_buy"(varchar, varchar, varchar, varchar, varchar, varchar, varchar,
                   integer, double precision, varchar, double precision, integer, varchar) RENAME TO ter_buy_saved)");
        s.admin(
            R"(CREATE FUNCTION "TER_buy"(p_rid varchar, p_sid varchar, p_sname varchar, p_playedroom varchar,
                   p_splayed varchar, p_dplayed varchar, p_tplayed varchar, p_pqty integer,
                   p_tamt double precision, p_gametype varchar, p_gamemrp double precision,
                   p_dno integer, p_dtime varchar,
                   OUT emsg varchar, OUT rtotalbal double precision, OUT printbar varchar,
                   OUT tktfull_print varchar, OUT fairplay varchar)
                   LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
                   BEGIN
                   INSERT INTO ref_received_buy (splayed, dplayed, tplayed, playedroom, dtime)
                   VALUES (p_splayed, p_dplayed, p_tplayed, p_playedroom, p_dtime);
                   SELECT * INTO emsg, rtotalbal, printbar, tktfull_print, fairplay
                   FROM ter_buy_saved(p_rid, p_sid, p_sname, p_playedroom, p_splayed, p_dplayed, p_tplayed,
                                      p_pqty, p_tamt, p_gametype, p_gamemrp, p_dno, p_dtime);
                   END $$)");
    }
    ~ReceivedBuys() {
        RefServer& s = RefServer::get();
        s.admin(R"(DROP FUNCTION "TER_buy"(varchar, varchar, varchar, varchar, varchar, varchar, varchar,
                   integer, double precision, varchar, double precision, integer, varchar))");
        s.admin(R"(ALTER FUNCTION ter_buy_saved(varchar, varchar, varchar, varchar, varchar, varchar, varchar,
                   integer, double precision, varchar, double precision, integer, varchar) RENAME TO "TER_buy")");
        s.admin("DROP TABLE ref_received_buy");
    }
    ReceivedBuys(const ReceivedBuys&) = delete;
    ReceivedBuys& operator=(const ReceivedBuys&) = delete;

    // One map a call, in the order received: "splayed", "dplayed", "tplayed", "playedroom", "dtime"
    // (a null QVariant where the server received NULL).
    std::vector<QVariantMap> calls() const {
        std::vector<QVariantMap> out;
        db::Recordset rs = RefServer::get().admin(
            "SELECT splayed, dplayed, tplayed, playedroom, dtime FROM ref_received_buy ORDER BY n");
        for (; !rs.eof(); rs.moveNext())
            out.push_back({{"splayed", rs["splayed"]},
                           {"dplayed", rs["dplayed"]},
                           {"tplayed", rs["tplayed"]},
                           {"playedroom", rs["playedroom"]},
                           {"dtime", rs["dtime"]}});
        return out;
    }
};

} // namespace testsupport
