// The fixtures' own failures: a test that reads a box that never came, reads a print job that
// was never printed or opens a lobby that does not load fails alone; a test that hangs stops at the
// bound on a test function; and the run's server copies are dropped however it ends.
#include "support/refserver.h"
#include "support/testmain.h"

#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

using testsupport::RefServer;

namespace {

struct ChildRun {
    bool finished = false;
    QProcess::ExitStatus status = QProcess::NormalExit;
    int exitCode = -1;
    QString output;
    QStringList catalogs; // the server copies the child made
};

// Runs the child's tests, waiting for it up to `waitMs`; a bound on its test functions in
// milliseconds when `functionBound` is given.
ChildRun runChild(const QStringList& tests, const QString& dieBy = {}, int functionBound = 0,
                  int waitMs = 300000) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VX_DIE_BY", dieBy);
    if (functionBound > 0) env.insert("VX_FUNCTION_TIMEOUT", QString::number(functionBound));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(VX_SUPPORTCHILD, tests);
    ChildRun run;
    run.finished = p.waitForFinished(waitMs);
    if (!run.finished) p.kill();
    run.status = p.exitStatus();
    run.exitCode = p.exitCode();
    run.output = QString::fromLocal8Bit(p.readAll());
    const QRegularExpressionMatch m =
        QRegularExpression("^catalogs: (\\S+) (\\S+)$", QRegularExpression::MultilineOption)
            .match(run.output);
    if (m.hasMatch()) run.catalogs = QStringList{m.captured(1), m.captured(2)};
    return run;
}

QStringList stillThere(const QStringList& catalogs) {
    QStringList left;
    for (const QString& name : catalogs)
        if (RefServer::get()
                .admin("SELECT count(*) FROM pg_database WHERE datname = ?", {name})
                .field(0)
                .toInt())
            left << name;
    return left;
}

// Drops what a failing child left behind, so that a failure here leaves nothing on the server.
void dropLeftovers(const QStringList& catalogs) {
    for (const QString& name : stillThere(catalogs))
        RefServer::get().admin("DROP DATABASE IF EXISTS \"" + name + "\" WITH (FORCE)");
}

} // namespace

class TestSupport : public QObject {
    Q_OBJECT

private slots:
    void failuresStayInTheirTest() {
        const ChildRun run = runChild({"missingBox", "boxPastTheEnd", "printJobNeverPrinted",
                                       "printJobPastTheLast", "lobbyDoesNotLoad", "later"});
        const auto cleanUp = qScopeGuard([&] { dropLeftovers(run.catalogs); });
        QVERIFY2(run.finished, qPrintable(run.output));
        QVERIFY2(run.status == QProcess::NormalExit, qPrintable(run.output));
        QCOMPARE(run.exitCode, 5); // the number of failed tests
        for (const char* line :
             {"FAIL!  : SupportChild::missingBox() no message or input box appeared",
              "FAIL!  : SupportChild::boxPastTheEnd() box 1 was asked for, but 1 box(es) "
              "appeared: one",
              "FAIL!  : SupportChild::printJobNeverPrinted() print job 0 was asked for, but the "
              "printer holds 0 job(s)",
              "FAIL!  : SupportChild::printJobPastTheLast() print job 1 was asked for, but the "
              "printer holds 1 job(s): 1 item(s)",
              "FAIL!  : SupportChild::lobbyDoesNotLoad() 'mLoaded' returned FALSE. (the card "
              "lobby did not load)",
              "PASS   : SupportChild::later()"})
            QVERIFY2(run.output.contains(line),
                     qPrintable(QString(line) + "\n--- not in ---\n" + run.output));
        QVERIFY2(!run.output.contains("PASS   : SupportChild::lobbyDoesNotLoad()"), qPrintable(run.output));
        QCOMPARE(run.catalogs.size(), 2);
        QCOMPARE(stillThere(run.catalogs), QStringList());
    }

    // A test that never ends stops the run at the bound on one test function, named, and the
    // server copies go: it is not left to Qt's own watchdog, five minutes on.
    void aHangStopsAtTheFunctionBound() {
        const ChildRun run = runChild({"dies"}, "hang", 5000, 120000);
        const auto cleanUp = qScopeGuard([&] { dropLeftovers(run.catalogs); });
        QVERIFY2(run.finished, qPrintable(run.output));
        QCOMPARE(run.status, QProcess::CrashExit);
        for (const char* line : {"PASS   : SupportChild::initTestCase()",
                                 "QFATAL : SupportChild::dies() ran past 5000 ms, the bound on one test "
                                 "function of this program (VX_FUNCTION_TIMEOUT): stopped"})
            QVERIFY2(run.output.contains(line),
                     qPrintable(QString(line) + "\n--- not in ---\n" + run.output));
        QCOMPARE(run.catalogs.size(), 2);
        QCOMPARE(stillThere(run.catalogs), QStringList());
    }

    void serverCopiesGoHoweverTheRunEnds_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("ends"); // "signal", an exit code, or "any"
        QTest::newRow("failed test") << "failure"
                                     << "1";
        QTest::newRow("exception") << "exception"
                                   << "1";
        QTest::newRow("abort") << "abort"
                               << "signal";
        QTest::newRow("qFatal") << "qfatal"
                                << "signal";
        QTest::newRow("segmentation fault") << "segfault"
                                            << "signal";
        // Qt's own threads do not survive exit() in the middle of a test; only the drop matters here.
        QTest::newRow("exit") << "exit"
                              << "any";
    }
    void serverCopiesGoHoweverTheRunEnds() {
        QFETCH(QString, how);
        QFETCH(QString, ends);
        const ChildRun run = runChild({"dies"}, how);
        const auto cleanUp = qScopeGuard([&] { dropLeftovers(run.catalogs); });
        QVERIFY2(run.finished, qPrintable(run.output));
        QCOMPARE(run.catalogs.size(), 2);
        if (ends == "signal") {
            QCOMPARE(run.status, QProcess::CrashExit);
        } else if (ends != "any") {
            QCOMPARE(run.status, QProcess::NormalExit);
            QCOMPARE(run.exitCode, ends.toInt());
        }
        QCOMPARE(stillThere(run.catalogs), QStringList());
    }
};

VX_TEST_MAIN(TestSupport)
#include "tst_support.moc"
