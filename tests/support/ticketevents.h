// A record, kept on the reference server, of each ticket sold and settled, in order.
#pragma once

#include "support/refserver.h"

#include <QStringList>

namespace testsupport {

// What the reference server did to the tickets, in the order it happened: "sold <barcode>" for each
// sale and "settled <barcode>" for each settlement that wrote a ticket's result (a settlement run
// again writes it again). A test reads from it that a ticket was settled once, and whether before
// or after another sale. Kept by a trigger on this executable's server copy.
class TicketEvents {
public:
    // Starts the record, empty.
    static void start() {
        RefServer& s = RefServer::get();
        s.admin("SET client_min_messages TO warning");
        s.admin("CREATE TABLE IF NOT EXISTS t_ticket_events (seq bigserial PRIMARY KEY, kind text NOT NULL, "
                "barcode text NOT NULL)");
        s.admin(
            "CREATE OR REPLACE FUNCTION t_ticket_event() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER "
            "SET search_path = public, pg_temp AS $$ BEGIN "
            "INSERT INTO t_ticket_events (kind, barcode) VALUES "
            "(CASE TG_OP WHEN 'INSERT' THEN 'sold' ELSE 'settled' END, NEW.barcode); "
            "RETURN NULL; END $$");
        s.admin("DROP TRIGGER IF EXISTS t_ticket_events ON trans_details");
        s.admin(
            "CREATE TRIGGER t_ticket_events AFTER INSERT OR UPDATE OF result ON trans_details FOR EACH ROW "
            "EXECUTE FUNCTION t_ticket_event()");
        s.admin("TRUNCATE t_ticket_events");
    }
    // The record so far, oldest first.
    static QStringList seen() {
        QStringList events;
        for (db::Recordset rs =
                 RefServer::get().admin("SELECT kind, barcode FROM t_ticket_events ORDER BY seq");
             !rs.eof(); rs.moveNext())
            events << rs["kind"].toString() + " " + rs["barcode"].toString();
        return events;
    }
};

} // namespace testsupport
