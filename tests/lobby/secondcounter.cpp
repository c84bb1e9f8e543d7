// A second counter of the demo outlet, run by tst_faults in a process of its own with a local file
// of its own, on the first test's copy of the server (VX_REFSERVER_SHARED): it logs in, opens the
// card lobby at the time VX_SECOND_COUNTER_AT gives, stakes KS 2 and QH 5 on CARD12 and sells them
// with F12, as a counter beside the first one would, and writes the barcode it sold.
#include "app/session.h"
#include "support/hotkeys.h"
#include "support/lobbyfixture.h"
#include "support/testmain.h"

#include <QtTest>
#include <cstdio>

class SecondCounter : public QObject {
    Q_OBJECT

    testsupport::LobbyFixture f;

private slots:
    void sellsTheSameStakes() {
        const QTime at = QTime::fromString(qEnvironmentVariable("VX_SECOND_COUNTER_AT"), "HH:mm:ss");
        QVERIFY2(at.isValid(), "VX_SECOND_COUNTER_AT names no time");
        f.installBeside();
        VX_LOBBY(m, f.open(at));
        f.board12().cells[0].setText("2"); // KS
        f.board12().cells[5].setText("5"); // QH
        testsupport::press(Qt::Key_F12);
        QCOMPARE(f.boxes.texts(), QStringList());
        const QString barcode = m.state(games::GameId::Card12m2).lastBarcode;
        QVERIFY(!barcode.isEmpty());
        std::printf("sold %s\n", qPrintable(barcode));
        std::fflush(stdout);
        m.Unload();
        f.done();
    }
};

VX_TEST_MAIN(SecondCounter)
#include "secondcounter.moc"
