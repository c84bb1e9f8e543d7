// The reference game server under a network's load: the terminal's result poll late in the day with
// the derived results on, against the same two statements made bare through libpq, and sales at 32 outlets at
// once through the terminal's procedure call against pgbench's bare call of the same function at the same
// concurrency (the floor, measured in the same run, in turns).
#include "barelibpq.h"
#include "benchutil.h"
#include "platform/db/command.h"
#include "platform/db/connection.h"
#include "support/refserver.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

constexpr int kClients = 32;
constexpr int kSeconds = 5;
constexpr int kRounds = 5;
constexpr double kTargetRatio = 0.8;
constexpr int kFirstOutlet = 5000;

// The sale every client makes: CARD12 at 2, the day's last draw, seven units.
const char* const kPlayed = "KS * 2,QH * 5";
constexpr int kQuantity = 7;
constexpr double kAmount = 14;
constexpr int kDraw = 143;
const char* const kDrawTime = "23:50:00";

[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "bench_server: %s\n", qPrintable(what));
    std::abort();
}

// The terminal's result poll: the query mark, then the result of one draw.
void poll(db::Connection& c, const QDate& day, const QString& mark, int drawNo) {
    c.execute("update client_info set last_qtime = ? where clientid = ?", {mark, "1001"});
    const db::Recordset rs = c.execute(
        "select * from result_details where rdate = ? and game_type = ? and gmae_mrp = ? and draw_no = ?",
        {day, "CARD12", "2", drawNo});
    if (rs.eof()) fail("the polled draw has no result");
}

// The poll's two statements bare: prepared once through libpq, every value sent as text.
class BarePoll {
public:
    BarePoll(const db::ConnectionInfo& info, const QDate& day, const QString& mark, int drawNo)
        : c_(bench::connectBare(info)), mark_(mark.toStdString()),
          day_(day.toString(Qt::ISODate).toStdString()), drawNo_(std::to_string(drawNo)) {
        check(PQprepare(c_, "mark", "update client_info set last_qtime = $1 where clientid = $2", 2, nullptr),
              PGRES_COMMAND_OK);
        check(PQprepare(c_, "result",
                        "select * from result_details where rdate = $1 and game_type = $2 and gmae_mrp = $3 "
                        "and draw_no = $4",
                        4, nullptr),
              PGRES_COMMAND_OK);
    }
    ~BarePoll() { PQfinish(c_); }
    BarePoll(const BarePoll&) = delete;
    BarePoll& operator=(const BarePoll&) = delete;

    void run() {
        const char* markValues[] = {mark_.c_str(), "1001"};
        check(PQexecPrepared(c_, "mark", 2, markValues, nullptr, nullptr, 0), PGRES_COMMAND_OK);
        const char* resultValues[] = {day_.c_str(), "CARD12", "2", drawNo_.c_str()};
        PGresult* r = PQexecPrepared(c_, "result", 4, resultValues, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) == 0) fail("the bare poll found no result");
        PQclear(r);
    }

private:
    void check(PGresult* r, ExecStatusType want) {
        if (PQresultStatus(r) != want) fail(QString("bare poll: ") + PQerrorMessage(c_));
        PQclear(r);
    }

    PGconn* c_;
    std::string mark_, day_, drawNo_;
};

// Medians of one poll at a time of day and of its bare statements, in turns, after the day's
// first poll has stored its results so far.
std::pair<double, double> pollAt(testsupport::RefServer& server, const QDate& day, const QTime& at,
                                 int drawNo) {
    server.setClock(QDateTime(day, at));
    db::Connection c;
    c.open(server.gameInfo());
    const QString mark = day.toString("yyyy/MM/dd") + " " + at.toString("hh:mm:ss AP");
    poll(c, day, mark, drawNo);
    BarePoll bare(server.gameInfo(), day, mark, drawNo);
    bare.run();
    return bench::medianPairMicros(
        2000, [&] { poll(c, day, mark, drawNo); }, [&] { bare.run(); });
}

// Sales per second of kClients connections, one outlet each, selling as the terminal does for
// kSeconds; connecting is not counted.
double terminalSales(const db::ConnectionInfo& info) {
    std::atomic<int> ready{0};
    std::atomic<bool> go{false}, failed{false};
    std::vector<long> sold(kClients, 0);
    QElapsedTimer clock;
    std::atomic<qint64> ended{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i)
        clients.emplace_back([&, i] {
            db::Connection c;
            c.open(info);
            const QString rid = QString::number(kFirstOutlet + i);
            ++ready;
            while (!go)
                std::this_thread::yield();
            while (clock.elapsed() < kSeconds * 1000) {
                db::Command cmd(c, "TER_buy");
                cmd.in("@rid", db::adVarChar, 10, rid)
                    .in("@sid", db::adVarChar, 10, "S01")
                    .in("@sname", db::adVarChar, 50, "Bench Stockist")
                    .in("@playedroom", db::adVarChar, 8000, kPlayed)
                    .in("@splayed", db::adVarChar, 8000, 0)
                    .in("@dplayed", db::adVarChar, 8000, 0)
                    .in("@tplayed", db::adVarChar, 8000, 0)
                    .in("@pqty", db::adInteger, 0, kQuantity)
                    .in("@tamt", db::adDouble, 0, kAmount)
                    .in("@gametype", db::adVarChar, 20, "CARD12")
                    .in("@gamemrp", db::adDouble, 0, 2.0)
                    .in("@dno", db::adInteger, 0, kDraw)
                    .in("@dtime", db::adVarChar, 20, kDrawTime)
                    .out("@emsg", db::adVarChar, 50)
                    .out("@rtotalbal", db::adDouble)
                    .out("@printbar", db::adVarChar, 20)
                    .out("@tktfull_print", db::adVarChar, 10)
                    .out("@fairplay", db::adVarChar, 10);
                cmd.execute();
                if (cmd.value("@emsg").toString() != "ok") {
                    std::fprintf(stderr, "bench_server: sale refused: %s\n",
                                 qPrintable(cmd.value("@emsg").toString()));
                    failed = true;
                    break;
                }
                ++sold[i];
            }
            qint64 t = clock.elapsed(), seen = ended;
            while (t > seen && !ended.compare_exchange_weak(seen, t)) {
            }
        });
    while (ready < kClients)
        std::this_thread::yield();
    clock.start();
    go = true;
    for (std::thread& t : clients)
        t.join();
    if (failed) fail("a sale was refused");
    long total = 0;
    for (long n : sold)
        total += n;
    return total * 1000.0 / double(ended);
}

QString pgbenchProgram() {
    // The server's own version first: the wrapper in /usr/bin needs a cluster of the machine's.
    QStringList versions = QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& v : versions) {
        const QString p = "/usr/lib/postgresql/" + v + "/bin/pgbench";
        if (QFileInfo(p).isExecutable()) return p;
    }
    return QStandardPaths::findExecutable("pgbench");
}

// Sales per second of pgbench calling TER_buy with the terminal's statement text and values, prepared,
// kClients clients on as many threads, one outlet each; connecting is not counted.
double pgbenchSales(testsupport::RefServer& server, const QString& program, const QString& script) {
    const db::ConnectionInfo info = server.gameInfo();
    const long before = server.admin("SELECT count(*) FROM trans_details").field(0).toLongLong();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PGPASSWORD", info.password);
    p.setProcessEnvironment(env);
    p.start(program, {"-n",
                      "-M",
                      "prepared",
                      "-c",
                      QString::number(kClients),
                      "-j",
                      QString::number(kClients),
                      "-T",
                      QString::number(kSeconds),
                      "-h",
                      info.host,
                      "-p",
                      QString::number(info.port),
                      "-U",
                      info.user,
                      "-D",
                      "first=" + QString::number(kFirstOutlet),
                      "-D",
                      "sid=S01",
                      "-D",
                      "sname=Bench Stockist",
                      "-D",
                      QString("played=") + kPlayed,
                      "-D",
                      "zero=0",
                      "-D",
                      "qty=" + QString::number(kQuantity),
                      "-D",
                      "amt=" + QString::number(kAmount),
                      "-D",
                      "game=CARD12",
                      "-D",
                      "mrp=2",
                      "-D",
                      "dno=" + QString::number(kDraw),
                      "-D",
                      QString("dtime=") + kDrawTime,
                      "-f",
                      script,
                      info.catalog});
    if (!p.waitForFinished(kSeconds * 1000 + 60000) || p.exitCode() != 0)
        fail("pgbench failed: " + QString::fromLocal8Bit(p.readAllStandardError()));
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    const QRegularExpressionMatch tps = QRegularExpression(R"(tps = ([0-9.]+) \(without initial)").match(out);
    const QRegularExpressionMatch done =
        QRegularExpression(R"(number of transactions actually processed: (\d+))").match(out);
    if (!tps.hasMatch() || !done.hasMatch()) fail("pgbench answered no figures:\n" + out);
    // Every call must have sold: a refused call is cheaper and would lower the floor.
    const long after = server.admin("SELECT count(*) FROM trans_details").field(0).toLongLong();
    if (after - before != done.captured(1).toLong())
        fail(QString("pgbench made %1 calls but sold %2 tickets").arg(done.captured(1)).arg(after - before));
    return tps.captured(1).toDouble();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testsupport::RefServer& server = testsupport::RefServer::get();

    // ---- the result poll, derived results on ----
    server.admin("UPDATE server_clock SET auto_results = true");
    // CARD12 at 2 draws at 00:10, 00:20, ...: draw 26 at 04:20, draw 138 at 23:00.
    const auto [early, earlyFloor] = pollAt(server, QDate(2026, 12, 16), QTime(4, 20, 0), 26);
    const auto [late, lateFloor] = pollAt(server, QDate(2026, 12, 17), QTime(23, 0, 0), 138);
    bench::reportAgainstFloor("result poll at 04:20, query mark + result query (median)", early,
                              "the two statements prepared, bare libpq", earlyFloor, 2.0);
    bench::reportAgainstFloor("result poll at 23:00, query mark + result query (median)", late,
                              "the two statements prepared, bare libpq", lateFloor, 2.0, 1000);

    // ---- sales at 32 outlets at once ----
    const QString program = pgbenchProgram();
    if (program.isEmpty()) fail("pgbench not found (Debian postgresql; scripts/install-deps)");
    server.admin("UPDATE server_clock SET auto_results = false");
    server.setClock(QDateTime(QDate(2026, 12, 18), QTime(0, 0, 30)));
    server.admin("INSERT INTO client_info (clientid, pass, outlet_name, amount, climit, status, stockistid, "
                 "stockist) SELECT (? + g)::text, 'bench', 'Bench Outlet ' || g, 1000000000, NULL, 'ACTIVE', "
                 "'S01', 'Bench Stockist' FROM generate_series(0, ? - 1) g",
                 {kFirstOutlet, kClients});
    QTemporaryDir dir;
    const QString script = dir.filePath("ter_buy.sql");
    {
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly)) fail("cannot write the pgbench script");
        // The terminal's statement (db::Command's text for TER_buy) with every value a parameter.
        f.write("\\set rid :first + :client_id\n"
                "SELECT * FROM \"TER_buy\"(:rid::varchar, :sid::varchar, :sname::varchar, :played::varchar, "
                ":zero::varchar, :zero::varchar, :zero::varchar, :qty::integer, :amt::double precision, "
                ":game::varchar, :mrp::double precision, :dno::integer, :dtime::varchar);\n");
    }
    std::vector<double> ours, floor;
    terminalSales(server.gameInfo()); // warm-up: the connections' first calls, the server's caches
    // In turns, each side first every other round: the tickets table grows as they sell.
    for (int round = 0; round < kRounds; ++round) {
        if (round % 2) floor.push_back(pgbenchSales(server, program, script));
        ours.push_back(terminalSales(server.gameInfo()));
        if (!(round % 2)) floor.push_back(pgbenchSales(server, program, script));
    }
    const double sales = median(ours), bare = median(floor), ratio = sales / bare;
    std::printf("%-58s %10.0f /s\n", "sales at 32 outlets at once, terminal's call (median)", sales);
    std::printf("  floor: %-50s %10.0f /s\n", "pgbench's bare call, same clients (median)", bare);
    std::printf("  %-56s %10.2f x    target >= %7.2f x    %s\n", "ratio to the floor", ratio, kTargetRatio,
                ratio >= kTargetRatio ? "met" : "NOT MET");
    std::fflush(stdout);

    testsupport::RefServer::dropAll();
    return 0;
}
