// Cases run by tst_support in a child process: tests that fail or end the run on purpose, to show
// that a failure stays a failure of one test and that the server copies go however a run ends.
#include "app/session.h"
#include "support/lobbyfixture.h"
#include "support/testmain.h"

#include <QtTest>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

using testsupport::RefServer;

class SupportChild : public QObject {
    Q_OBJECT

    testsupport::LobbyFixture f;

private slots:
    void initTestCase() {
        RefServer& s = RefServer::get();
        std::printf("catalogs: %s %s\n", qPrintable(s.gameCatalog()), qPrintable(s.directoryCatalog()));
        std::fflush(stdout);
    }
    void cleanup() { f.done(); }

    // The test reads the last box, but no box came.
    void missingBox() {
        testsupport::ScriptedDialogs boxes;
        testsupport::InstallDialogs use(boxes);
        QCOMPARE(boxes.last().text, QString("Do You Want To Exit?"));
    }

    void boxPastTheEnd() {
        testsupport::ScriptedDialogs boxes;
        testsupport::InstallDialogs use(boxes);
        boxes.answer(ui::vbOK);
        ui::msgbox("one");
        QCOMPARE(boxes.box(1).text, QString("two"));
    }

    // A test reads the lines of a ticket that was never printed.
    void printJobNeverPrinted() {
        f.paper.clear();
        QCOMPARE(f.jobLines(0).value(0), QString("    Vexomar"));
    }

    // A test measures a job past the last one printed: each measure fails it, none reads past the
    // printer's jobs.
    void printJobPastTheLast() {
        f.paper.clear();
        f.paper.Print("one line");
        f.paper.EndDoc();
        QCOMPARE(f.jobLines(0), QStringList{"one line"});
        QVERIFY(f.clippedLines(1).isEmpty());
        QVERIFY(f.runToTheEdge(1, "", 40).isEmpty());
        QCOMPARE(f.widestAt(-1, 8), 0.0);
    }

    // The game server cannot be reached: the lobby says so twice and does not load.
    void lobbyDoesNotLoad() {
        f.reset();
        app::session().serverconnstr = "Provider=postgres;Data Source=127.0.0.1,1;Connect Timeout=2";
        f.boxes.answer(ui::vbOK).answer(ui::vbOK);
        VX_LOBBY(m, f.open(QTime(10, 0, 0)));
        m.buy_Click();
    }

    // The test after the failures runs, and its lobby loads.
    void later() {
        f.reset();
        VX_LOBBY(m, f.open(QTime(10, 0, 0)));
        QCOMPARE(m.client_id, QString("1001"));
    }

    // Ends the run the way VX_DIE_BY names.
    void dies() {
        const QByteArray how = qgetenv("VX_DIE_BY");
        if (how == "segfault") std::raise(SIGSEGV);
        if (how == "abort") std::abort();
        if (how == "qfatal") qFatal("a fixture gave up");
        if (how == "exception") throw std::runtime_error("thrown by a test");
        if (how == "exit") std::exit(3);
        // A runaway loop: only the bound on a test function ends it.
        if (how == "hang")
            while (!QTest::currentTestFailed())
                QCoreApplication::processEvents();
        QFAIL("a failing test");
    }
};

VX_TEST_MAIN(SupportChild)
#include "supportchild.moc"
