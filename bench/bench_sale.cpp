// Sales on the lobby that the server really sells: a one-draw Buy and a Buy of every draw left in
// the day (82), each with its local copies and printed tickets, on the recording printer and on the
// real printer writing PDF files into a folder. The floor of each Buy is the same server calls made
// bare (the clock query and one sale call a draw, with the same values); a second floor adds the
// local writes a sale must sync between them so that no sold ticket is lost (the call kept before it
// goes out, the ticket's copy with the call marked after), and for the PDF folder one bare PDF page
// a ticket, written where a sale writes it: after that ticket's synced local write, before the next
// call (a file made just after a sync costs the file system more than one made after another file);
// the difference is the terminal's own work (checks, print, screen). Both floors with the local writes
// also show a bare wait box over the lobby for the whole Buy, painted once, as a Buy shows its own
// (barewaitbox.h); on the recording printer they hand the printer a recorded ticket a draw, as the
// sale hands it its ticket: that device keeps the job and prints nothing. A ticket printed into the PDF
// folder is measured on its own against a bare QPdfWriter page of the same content, with the folder holding
// no files, 10,000 and 100,000.
#include "app/screens.h"
#include "app/services.h"
#include "app/session.h"
#include "barewaitbox.h"
#include "benchutil.h"
#include "boards/gridboard.h"
#include "lobby/cardlobby.h"
#include "lobby/lobby.h"
#include "platform/db/command.h"
#include "platform/media/printer.h"
#include "platform/media/qtprinter.h"
#include "platform/os/clock.h"
#include "platform/os/settings.h"
#include "shared/formats.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"

using boards::GridBoard;
using lobby::CardLobby;

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace {

// The local writes a sale cannot do without, made bare through the sqlite3 C API on the terminal's
// own file at its sync level, each step its own transaction and so one sync of the log: the call
// kept before it goes out, then the ticket's copy (a row of the tickets' table with its indexes)
// with the call marked sold and the next draw's call kept, and the last call removed at the end.
// The kept calls are of a kind the terminal does not read; the copies are removed after the run.
class BareLocalSale {
public:
    explicit BareLocalSale(const QString& file) {
        must(sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr));
        exec("PRAGMA synchronous=FULL");
        keep_ = prepare("INSERT INTO indoubt (kind, state, call) VALUES ('bare', 'sent', ?)");
        copy_ =
            prepare("INSERT INTO lastten (TDATE, BARCODE, DRAWNO, DTIME, GTYPE, MRP, PLAYDETAILS, TQ, TAMT) "
                    "VALUES ('2026-12-17', ?, ?, '10:20 AM', 'CARD12', '2', 'KS * 2,QH * 5', 7, 14)");
        mark_ = prepare("UPDATE indoubt SET state = 'sold', barcode = ? WHERE id = ?");
        drop_ = prepare("DELETE FROM indoubt WHERE id = ?");
    }
    ~BareLocalSale() {
        for (sqlite3_stmt* st : {keep_, copy_, mark_, drop_})
            sqlite3_finalize(st);
        exec("DELETE FROM lastten WHERE BARCODE LIKE 'bare-%'");
        sqlite3_close(db_);
    }
    BareLocalSale(const BareLocalSale&) = delete;
    BareLocalSale& operator=(const BareLocalSale&) = delete;

    // Before the first call: its row, synced.
    void begin() { id_ = keep(); }
    // A draw sold: its copy, its call marked and the next call kept, synced together.
    void sold(int drawNo, bool more) {
        exec("BEGIN");
        const QByteArray barcode = "bare-" + QByteArray::number(++count_);
        sqlite3_bind_text(copy_, 1, barcode.constData(), int(barcode.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(copy_, 2, drawNo);
        step(copy_);
        sqlite3_bind_text(mark_, 1, barcode.constData(), int(barcode.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(mark_, 2, id_);
        step(mark_);
        if (done_) drop(done_);
        done_ = id_;
        id_ = more ? keep() : 0;
        exec("COMMIT");
    }
    // The sale's end: the last call's row removed.
    void end() {
        drop(done_);
        done_ = 0;
    }

private:
    // A kept call the size of the terminal's (the request, the ticket's copy and its print draft).
    qint64 keep() {
        static const std::string call(900, 'x');
        sqlite3_bind_text(keep_, 1, call.data(), int(call.size()), SQLITE_STATIC);
        step(keep_);
        return sqlite3_last_insert_rowid(db_);
    }
    void drop(qint64 id) {
        sqlite3_bind_int64(drop_, 1, id);
        step(drop_);
    }
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* st = nullptr;
        must(sqlite3_prepare_v2(db_, sql, -1, &st, nullptr));
        return st;
    }
    void step(sqlite3_stmt* st) {
        must(sqlite3_step(st));
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    void must(int rc) {
        if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
            std::fprintf(stderr, "sqlite3: %s\n", sqlite3_errmsg(db_));
            std::_Exit(1);
        }
    }
    void exec(const char* sql) { must(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)); }
    sqlite3* db_ = nullptr;
    sqlite3_stmt *keep_ = nullptr, *copy_ = nullptr, *mark_ = nullptr, *drop_ = nullptr;
    qint64 id_ = 0, done_ = 0;
    int count_ = 0;
};

// A draw as the floor sells it: its number and time.
struct DrawCall {
    int number;
    QTime time;
};

// The bare server calls of a Buy of the given draws: the clock query, then one TER_buy a draw, and
// after each sold draw's local write its ticket (`page`) when given; under a bare wait box over
// `waitOver` when given.
void bareSale(db::Connection& c, const std::vector<DrawCall>& draws, BareLocalSale* local = nullptr,
              const std::function<void()>& page = {}, QWidget* waitOver = nullptr) {
    std::optional<bench::BareWaitBox> wait;
    if (waitOver) wait.emplace(*waitOver);
    c.execute("SELECT GETDATE() AS CurrentDateTime");
    if (local) local->begin();
    for (size_t i = 0; i < draws.size(); ++i) {
        const DrawCall& d = draws[i];
        db::Command cmd(c, "TER_buy");
        cmd.in("@rid", db::adVarChar, 10, "1001").in("@sid", db::adVarChar, 10, "S01");
        cmd.in("@sname", db::adVarChar, 50, "Demo Stockist")
            .in("@playedroom", db::adVarChar, 8000, "KS * 2,QH * 5");
        cmd.in("@splayed", db::adVarChar, 8000, 0).in("@dplayed", db::adVarChar, 8000, 0);
        cmd.in("@tplayed", db::adVarChar, 8000, 0).in("@pqty", db::adInteger, 0, 7);
        cmd.in("@tamt", db::adDouble, 0, 14.0).in("@gametype", db::adVarChar, 20, "CARD12");
        cmd.in("@gamemrp", db::adDouble, 0, 2.0).in("@dno", db::adInteger, 0, d.number);
        cmd.in("@dtime", db::adVarChar, 20, fmt::time24(d.time));
        cmd.out("@emsg", db::adVarChar, 50)
            .out("@rtotalbal", db::adDouble)
            .out("@printbar", db::adVarChar, 20);
        cmd.out("@tktfull_print", db::adVarChar, 10).out("@fairplay", db::adVarChar, 10);
        cmd.execute();
        if (cmd.value("@emsg").toString() != "ok") {
            std::fprintf(stderr, "the bare sale was refused: %s\n",
                         qPrintable(cmd.value("@emsg").toString()));
            std::_Exit(1);
        }
        if (local) local->sold(d.number, i + 1 < draws.size());
        if (page) page();
    }
    if (local) local->end();
}

// The least a ticket in the PDF folder costs: one QPdfWriter page of the ticket's size and
// resolution, its lines and barcode drawn at their places, written to a new file that takes its
// name once complete and takes over no file (made exclusively, renamed after), as a ticket must.
class BarePage {
public:
    explicit BarePage(QString folder) : folder_(std::move(folder)) {}
    void print(const media::PrintJob& job) {
        const QString path = QDir(folder_).filePath(QString("bare-%1.pdf").arg(++count_));
        QFile file(path + ".part");
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) std::_Exit(1);
        {
            QPdfWriter w(&file);
            w.setResolution(1200);
            const double margin = job.setup.marginMm;
            w.setPageLayout(QPageLayout(QPageSize(QSizeF(job.setup.widthMm, job.pageLengthMm()),
                                                  QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                        QPageLayout::Portrait, QMarginsF(margin, margin, margin, margin),
                                        QPageLayout::Millimeter));
            QPainter p(&w);
            const double dots = 1200 / media::kTwipsPerInch;
            for (const media::PrintItem& item : job.items) {
                if (item.kind == media::PrintItem::Text) {
                    QFont f(item.fontName);
                    f.setPointSizeF(item.fontSize);
                    f.setBold(item.bold);
                    p.setFont(f);
                    p.drawText(QPointF(item.x * dots, item.y * dots + QFontMetricsF(f, &w).ascent()),
                               item.text);
                } else if (item.kind == media::PrintItem::Picture) {
                    p.drawImage(QRectF(item.x * dots, item.y * dots, item.width * dots, item.height * dots),
                                item.picture);
                }
            }
        }
        file.close();
        if (file.size() <= 0 || !file.rename(path)) std::_Exit(1);
    }

private:
    QString folder_;
    int count_ = 0;
};

// A recorded ticket printed again, item by item, as the ticket printer printed it.
void reprint(media::Printer& p, const media::PrintJob& job) {
    for (const media::PrintItem& item : job.items) {
        switch (item.kind) {
        case media::PrintItem::Text:
            p.setFontName(item.fontName);
            p.setFontSize(item.fontSize);
            p.setFontBold(item.bold);
            p.setCurrentX(item.x);
            p.setCurrentY(item.y);
            p.Print(item.text);
            break;
        case media::PrintItem::Picture:
            p.PaintPicture(item.picture, item.x, item.y, item.width, item.height);
            break;
        case media::PrintItem::NewPage:
            p.NewPage();
            break;
        }
    }
    p.EndDoc();
}

// Fills a folder with n files named as the tickets of an earlier day.
void fillFolder(const QString& folder, int n) {
    QDir().mkpath(folder);
    for (int i = 0; i < n; ++i) {
        const QByteArray name = QDir(folder)
                                    .filePath(QString("ticket-20261116-%1%2%3-%4.pdf")
                                                  .arg(8 + i / 3600 % 14, 2, 10, QChar('0'))
                                                  .arg(i / 60 % 60, 2, 10, QChar('0'))
                                                  .arg(i % 60, 2, 10, QChar('0'))
                                                  .arg(1 + i / 50400, 3, 10, QChar('0')))
                                    .toUtf8();
        const int fd = ::open(name.constData(), O_CREAT | O_WRONLY, 0600);
        if (fd < 0) std::_Exit(1);
        ::close(fd);
    }
}

int fileCount(const QString& folder) {
    return int(QDir(folder).entryList(QDir::Files).size());
}

} // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    testsupport::ScriptedDialogs boxes;
    testsupport::InstallDialogs use(boxes);
    media::RecordingPrinter paper;
    media::setPrinter(&paper);
    QTemporaryDir spool;
    {
        testsupport::TerminalFixture t;
        testsupport::RefServer& server = testsupport::RefServer::get();
        server.admin("UPDATE client_info SET amount = 10000000, climit = 100000000 WHERE clientid = '1001'");
        // Five seconds after a draw of the 2-rupee 12-card game: its next draw (10:20) and the 81
        // after it are on sale for the whole run.
        const QDateTime start(QDate(2026, 12, 17), QTime(10, 10, 5));
        server.setClock(start);
        os::Clock::freeze(start);
        lobby::registerScreens();
        t.logIn();
        app::openGroupScreen("card");
        class CardLobby& lobby = *ui::forms().loaded<class CardLobby>();
        lobby.timeleft.setEnabled(false);
        GridBoard& board = boards::board<GridBoard>(games::GameId::Card12m2);
        ui::ListBox& list = board.adraw;
        db::Connection& c = app::session().serverdb();

        std::vector<DrawCall> all;
        for (int i = 0; i < list.ListCount(); ++i) {
            const QTime at = fmt::parseTime(list.List(i));
            all.push_back({board.drawState().numberAt(board.game().plan, at), at});
        }
        if (all.size() != 82) {
            std::fprintf(stderr, "the draw list holds %zu draws, not 82\n", all.size());
            return 1;
        }

        // Every timed Buy must sell and print all its draws, with no message box: a refused sale
        // would time nothing but a refusal.
        long buys = 0, tickets = 0;
        const QString pdfFolder = spool.path() + "/tickets";
        int pdfTickets = 0; // the tickets the Buys printed into the PDF folder
        // The operator's part, untimed: the stakes and the draws.
        auto stake = [&](int draws) {
            board.cells[0].setText("2");
            board.cells[5].setText("5");
            for (int i = 0; i < draws; ++i)
                list.setSelected(i, true);
            // The screen is painted between the operator's actions, as the terminal's event loop
            // paints it: the Buy's figure does not carry the paint of the stakes or of the last Buy.
            ui::doevents();
        };
        media::PrintJob ticket; // the first ticket sold, as the printer had it
        auto buy = [&](int draws) {
            lobby.buy_Click();
            // The PDF files are counted after the Buys, so that no figure carries a reading of the folder.
            const bool pdf = &media::printer() != &paper;
            const int printed = pdf ? draws : int(paper.jobs().size());
            if (!boxes.boxes().isEmpty() || printed != draws) {
                std::fprintf(stderr, "a Buy of %d draws printed %d tickets; message: %s\n", draws, printed,
                             boxes.boxes().isEmpty() ? "none" : qPrintable(boxes.last().text));
                std::_Exit(1);
            }
            ++buys;
            tickets += draws;
            if (pdf) pdfTickets += draws;
            if (!pdf && ticket.items.isEmpty()) ticket = paper.jobs().front();
            paper.clear();
        };
        const int soldBefore = server.admin("SELECT count(*) FROM trans_details").field(0).toInt();

        const bench::PairedShare one = bench::pairedShare(
            200, [&] { stake(1); }, [&] { buy(1); }, [&] { bareSale(c, {all.front()}); });
        // Against the server calls alone, the terminal's side holds the local writes that keep a
        // sold ticket (synced, so a stop loses none): it is judged below, against the calls with
        // those writes.
        bench::reportOverFloor("one-draw Buy, recording printer (median)", one,
                               "GETDATE and one TER_buy, bare", 0);

        const bench::PairedShare many = bench::pairedShare(
            15, [&] { stake(82); }, [&] { buy(82); }, [&] { bareSale(c, all); });
        bench::reportOverFloor("82-draw Buy, recording printer (median)", many,
                               "GETDATE and 82 TER_buy calls, bare", 0);
        // The same Buys against the server calls with the local writes a sale must sync between
        // them: the terminal's share beyond what no sale can do without.
        std::optional<BareLocalSale> bareLocal(std::in_place, t.install().pdevPath());
        QWidget* const lobbyWindow = lobby.widget();
        {
            // The recording printer keeps each job it is handed, as the bare ticket is kept here.
            QList<media::PrintJob> kept;
            const auto keep = [&] { kept << ticket; };
            const bench::PairedShare oneSynced = bench::pairedShare(
                200, [&] { stake(1); }, [&] { buy(1); },
                [&] {
                    kept.clear();
                    bareSale(c, {all.front()}, &*bareLocal, keep, lobbyWindow);
                });
            bench::reportOverFloor("one-draw Buy, recording printer (median)", oneSynced,
                                   "the calls, 3 synced writes, wait box, ticket, bare", 3000);
            const bench::PairedShare manySynced = bench::pairedShare(
                15, [&] { stake(82); }, [&] { buy(82); },
                [&] {
                    kept.clear();
                    bareSale(c, all, &*bareLocal, keep, lobbyWindow);
                });
            bench::reportOverFloor("82-draw Buy, recording printer (median)", manySynced,
                                   "the calls, 84 synced writes, wait box, tickets, bare", 100000);
        }

        // The same Buys printing into the PDF folder; their floor adds a bare PDF page a ticket to the
        // calls, the local writes and the wait box.
        QDir().mkpath(spool.path() + "/bare");
        BarePage bare(spool.path() + "/bare");
        os::settings().set("printer/pdf_folder", pdfFolder);
        media::setPrinter(nullptr);
        const auto page = [&] { bare.print(ticket); };
        const bench::PairedShare onePdf = bench::pairedShare(
            100, [&] { stake(1); }, [&] { buy(1); },
            [&] { bareSale(c, {all.front()}, &*bareLocal, page, lobbyWindow); });
        bench::reportOverFloor("one-draw Buy, PDF folder (median)", onePdf,
                               "the calls, 3 synced writes, wait box, PDF page, bare", 3000);
        const bench::PairedShare manyPdf = bench::pairedShare(
            9, [&] { stake(82); }, [&] { buy(82); },
            [&] { bareSale(c, all, &*bareLocal, page, lobbyWindow); });
        bench::reportOverFloor("82-draw Buy, PDF folder (median)", manyPdf,
                               "the calls, 84 synced writes, wait box, 82 PDF pages, bare", 100000);
        media::setPrinter(&paper);
        bareLocal.reset(); // its copies leave the tickets' table before it is counted
        if (fileCount(pdfFolder) != pdfTickets) {
            std::fprintf(stderr, "the PDF folder holds %d files, not %d\n", fileCount(pdfFolder), pdfTickets);
            return 1;
        }

        const int soldByBuys =
            server.admin("SELECT count(*) FROM trans_details").field(0).toInt() - soldBefore;
        const int local = t.local().scalar("select count(*) from lastten").toInt();
        std::printf(
            "checked: %ld Buys sold and printed %ld tickets; the local file holds %d; the server sold "
            "%d in all (floors included)\n",
            buys, tickets, local, soldByBuys);
        if (local != tickets) return 1;

        // One ticket into the PDF folder, whatever the folder already holds.
        for (const int held : {0, 10000, 100000}) {
            const QString folder = spool.path() + QString("/held%1").arg(held);
            fillFolder(folder, held);
            os::settings().set("printer/pdf_folder", folder);
            media::QtPrinter pdf;
            QElapsedTimer first;
            first.start();
            reprint(pdf, ticket);
            const double firstMicros = first.nsecsElapsed() / 1000.0;
            const auto [page, barePage] = bench::medianPairMicros(
                200, [&] { reprint(pdf, ticket); }, [&] { bare.print(ticket); });
            char what[96];
            std::snprintf(what, sizeof what, "a ticket into the PDF folder holding %d files (median)", held);
            bench::reportAgainstFloor(what, page, "the same page through a bare QPdfWriter", barePage, 2.0);
            std::snprintf(what, sizeof what, "  the first ticket of the printer there");
            bench::info(what, firstMicros);
            if (fileCount(folder) != held + 206) {
                std::fprintf(stderr, "the folder holds %d files, not %d\n", fileCount(folder), held + 206);
                return 1;
            }
        }
    }
    media::setPrinter(nullptr);
    testsupport::RefServer::dropAll();
    return 0;
}
