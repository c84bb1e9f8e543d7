// Round trips to the reference game server on loopback: one procedure call and one plain query.
#include "benchutil.h"
#include "platform/db/command.h"
#include "platform/db/connection.h"
#include "support/refserver.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testsupport::RefServer& server = testsupport::RefServer::get();
    server.admin(R"(CREATE FUNCTION "B_call"(p_rid varchar, p_qty integer, p_amt double precision,
                     OUT emsg varchar, OUT total double precision, OUT bar varchar)
                   LANGUAGE plpgsql AS $$
                   BEGIN emsg := 'ok'; total := p_amt * p_qty; bar := p_rid || p_qty; END $$)");
    {
        db::Connection c;
        c.open(server.gameInfo());
        const double call = bench::medianMicros(2000, [&] {
            db::Command cmd(c, "B_call");
            cmd.in("@rid", db::adVarChar, 10, "1001").in("@qty", db::adInteger, 0, "12");
            cmd.in("@amt", db::adDouble, 0, "24.00");
            cmd.out("@emsg", db::adVarChar, 50).out("@total", db::adDouble).out("@bar", db::adVarChar, 20);
            cmd.execute();
            if (cmd.value("@emsg").toString() != "ok") std::abort();
        });
        bench::report("procedure call with 3 inputs and 3 outputs (median)", call, 1000);
        const double query = bench::medianMicros(2000, [&] {
            db::Recordset rs = c.execute("select * from client_info where clientid = ?", {"1001"});
            if (rs.eof()) std::abort();
        });
        bench::report("plain query with one bound value (median)", query, 1000);
    }
    testsupport::RefServer::dropAll();
    return 0;
}
