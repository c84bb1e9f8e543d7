// The fixture every game screen's tests build on: the demo outlet logged in on the reference server,
// scripted boxes, a recording printer, and clocks moved by the test.
#pragma once

#include "app/screens.h"
#include "app/session.h"
#include "platform/db/connection.h"
#include "platform/media/printer.h"
#include "platform/os/clock.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTest>
#include <QTime>
#include <algorithm>
#include <memory>

namespace testsupport {

// The lines of text a print job put on paper, one a line.
inline QString jobText(const media::PrintJob& job) {
    QStringList lines;
    for (const media::PrintItem& item : job.items)
        if (item.kind == media::PrintItem::Text) lines << item.text;
    return lines.join('\n');
}

// A game screen's tests on the reference server, with the demo outlet logged in, scripted message
// boxes and a recording printer; the timers are held, so that the tests tick the clocks themselves
// at the times they set. reset() before each test brings the server's outlet, tickets, results and
// lucky notice back to the demo state and installs a fresh terminal; done() after it drops it.
// The fixture of a screen registers the screen and opens it.
class ScreenFixture {
public:
    // Who draws the day's results: the server as their times pass, or only a test that sets
    // them, so that a draw can wait for its result.
    enum class Results { AsTimePasses, WhenSet };

    ScriptedDialogs boxes;
    media::RecordingPrinter paper;
    // Bound, not copied: a copy made at static initialisation may run before the date it copies
    // is made (clang orders the two so), and would read an empty date.
    static constexpr const QDate& kDay = TerminalFixture::kDay;

    explicit ScreenFixture(Results results) : results_(results), use_(boxes) {
        media::setPrinter(&paper);
        ui::Timer::holdAll(true);
    }
    ~ScreenFixture() {
        ui::Timer::holdAll(false);
        media::setPrinter(nullptr);
    }
    ScreenFixture(const ScreenFixture&) = delete;
    ScreenFixture& operator=(const ScreenFixture&) = delete;

    void reset() {
        RefServer& s = RefServer::get();
        s.admin("DELETE FROM trans_details");
        s.admin("DELETE FROM result_details");
        s.admin("DELETE FROM luckytab");
        if (results_ == Results::WhenSet) s.admin("UPDATE server_clock SET auto_results = false");
        s.admin("UPDATE client_info SET amount = 10000, status = 'ACTIVE', print_tkt_full = 'Y', last_qtime "
                "= NULL WHERE clientid = '1001'");
        terminal_ = std::make_unique<TerminalFixture>();
        terminal_->logIn();
        paper.clear();
        boxes.clear();
    }
    // A fresh terminal logged in beside another process's, on the server as that one left it: a
    // second counter of the same outlet.
    void installBeside() {
        terminal_ = std::make_unique<TerminalFixture>();
        terminal_->logIn();
        paper.clear();
        boxes.clear();
    }
    void done() {
        terminal_.reset();
        if (results_ == Results::WhenSet)
            RefServer::get().admin("UPDATE server_clock SET auto_results = true");
    }
    TerminalFixture& terminal() { return *terminal_; }

    // Moves the server's and the terminal's clocks to a time of the fixture's day (or of another).
    void at(const QTime& time, const QDate& day = kDay) {
        RefServer::get().setClock(QDateTime(day, time));
        os::Clock::freeze(QDateTime(day, time));
    }
    // One tick of a screen's clock at a time of day.
    template <class Screen> void tick(Screen& screen, const QTime& time, const QDate& day = kDay) {
        at(time, day);
        screen.timeleft_Timer();
    }
    // Opens a game group's screen as the chooser does, at a time of day. Null when it did not load.
    template <class Screen>
    Screen* openGroup(const QString& group, const QTime& time, int autobuy, const QDate& day = kDay) {
        at(time, day);
        app::session().autobuyclaim = autobuy;
        app::openGroupScreen(group);
        return ui::forms().loaded<Screen>();
    }

    int serverTickets() {
        return RefServer::get().admin("SELECT count(*) FROM trans_details").field(0).toInt();
    }
    // The demo outlet's balance, and a ticket's status ("" while it has none), as the server holds them.
    double serverBalance() {
        return RefServer::get()
            .admin("SELECT amount FROM client_info WHERE clientid = '1001'")
            .field(0)
            .toDouble();
    }
    QString serverStatus(const QString& barcode) {
        return RefServer::get()
            .admin("SELECT coalesce(status1, '') FROM trans_details WHERE barcode = ?", {barcode})
            .field(0)
            .toString();
    }
    // The tickets the terminal keeps in its local file, in the order they were sold.
    db::Recordset localTickets() { return terminal().local().execute("select * from lastten order by sl"); }
    // The text lines of a print job, in the order they were printed. Here and below, a job the
    // printer does not hold fails the running test, naming the jobs it holds, and reads as a job
    // without lines: a sale that printed nothing is a failure of its test, never a crash.
    QStringList jobLines(int job) const {
        QStringList lines;
        if (const media::PrintJob* j = printed(job))
            for (const media::PrintItem& item : j->items)
                if (item.kind == media::PrintItem::Text) lines << item.text;
        return lines;
    }

    // The text lines of a print job that run past the paper's printable width, measured as the
    // printer measured them, rules and headings included.
    QStringList clippedLines(int job) const {
        const media::PrintJob* printedJob = printed(job);
        if (!printedJob) return {};
        const media::PrintJob& j = *printedJob;
        QStringList clipped;
        for (const media::PrintItem& item : j.items)
            if (item.kind == media::PrintItem::Text &&
                item.x + widthOf(j, item, item.fontSize) > j.setup.printableWidth())
                clipped << item.text;
        return clipped;
    }
    // The line of a print job that is `word` and a run of dashes (a rule when `word` is empty) as it
    // should stand: at most `most` dashes, as many as fit the printable width at the size that line
    // was printed at. Empty when the job has no such line.
    QString runToTheEdge(int job, const QString& word, int most) const {
        const media::PrintJob* printedJob = printed(job);
        if (!printedJob) return {};
        const media::PrintJob& j = *printedJob;
        for (const media::PrintItem& item : j.items) {
            if (item.kind != media::PrintItem::Text || !item.text.startsWith(word)) continue;
            const QString run = item.text.mid(word.size());
            if (run.isEmpty() || run != QString(run.size(), '-')) continue;
            media::PrintItem probe = item;
            int n = most;
            for (; n > 0; --n) {
                probe.text = word + QString(n, '-');
                if (widthOf(j, probe, item.fontSize) <= j.setup.printableWidth()) break;
            }
            return word + QString(n, '-');
        }
        return {};
    }
    // The print job's widest text line, other than dash runs, at `points` in its face.
    double widestAt(int job, double points) const {
        const media::PrintJob* printedJob = printed(job);
        if (!printedJob) return 0;
        const media::PrintJob& j = *printedJob;
        double widest = 0;
        for (const media::PrintItem& item : j.items)
            if (item.kind == media::PrintItem::Text && !isDashRun(item.text))
                widest = std::max(widest, item.x + widthOf(j, item, points));
        return widest;
    }

private:
    // The print job `job` (0 the first since the last clear), or null after failing the running
    // test with what the printer holds.
    const media::PrintJob* printed(int job) const {
        const QList<media::RecordingPrinter::Job>& jobs = paper.jobs();
        if (job >= 0 && job < jobs.size()) return &jobs[job];
        QStringList held;
        for (const media::PrintJob& j : jobs)
            held << QString::number(j.items.size()) + " item(s)";
        QTest::qFail(qPrintable(QString("print job %1 was asked for, but the printer holds %2 job(s)%3")
                                    .arg(job)
                                    .arg(jobs.size())
                                    .arg(held.isEmpty() ? QString() : ": " + held.join(", "))),
                     __FILE__, __LINE__);
        return nullptr;
    }
    static bool isDashRun(const QString& text) {
        const int dashes = int(text.count('-'));
        return dashes >= 10 && text.endsWith(QString(10, '-'));
    }
    static double widthOf(const media::PrintJob& job, const media::PrintItem& item, double points) {
        media::RecordingPrinter probe;
        probe.setPageSetup(job.setup);
        probe.setFontName(item.fontName);
        probe.setFontSize(points);
        probe.setFontBold(item.bold);
        return probe.TextWidth(item.text);
    }

    Results results_;
    InstallDialogs use_;
    std::unique_ptr<TerminalFixture> terminal_;
};

} // namespace testsupport

// `Type& name` bound to the window that `opened` gives, or the running test fails and ends here,
// saying `what`, when the window did not load (the boxes it showed are failures of their own).
#define VX_LOADED(Type, name, opened, what)                                                                  \
    Type* name##Loaded = (opened);                                                                           \
    QVERIFY2(name##Loaded, what);                                                                            \
    [[maybe_unused]] Type& name = *name##Loaded
