// The readers of stored bet texts read a text as long as the longest a real ticket can store, and
// nothing of a longer one: a list of megabytes is never split. The longest real texts are made here
// from the ticket's own forms at the sale's full fields.
#include "games/rasi/rasibets.h"
#include "games/tc/tcbets.h"
#include "shared/bettext.h"
#include "shared/catalogue.h"
#include "shared/reprint.h"
#include "support/betlists.h"
#include "support/testmain.h"

#include <QtTest>
#include <limits>

using testsupport::betListOfLength;

namespace {

constexpr int kField = 8000;        // a bet field of the sale
constexpr int kRasiTriples = 12000; // the RASI sale's triples field

// The readers under test, each reading a text to the number of bets it found.
enum class Reader { CardRepeat, DigitRepeat, TcRepeat, RasiRepeat, Reprint };

qsizetype betsRead(Reader r, const QString& text) {
    switch (r) {
    case Reader::CardRepeat:
        return bets::placement(games::game(games::GameId::Card12m2).codes(), "CARD12", text).stakes.size();
    case Reader::DigitRepeat:
        return bets::placement(games::game(games::GameId::Digitm2).codes(), "DIGIT", text).stakes.size();
    case Reader::TcRepeat: {
        const tcbets::PartTexts parts = tcbets::splitdetails(text);
        qsizetype n = 0;
        for (const auto& [part, t] :
             {std::pair{cells::Part::Single, parts.singles}, std::pair{cells::Part::Double, parts.doubles},
              std::pair{cells::Part::Triple, parts.triples}})
            n += tcbets::readpart(part, t).stakes.size();
        return n;
    }
    case Reader::RasiRepeat: {
        const rasibets::Ticket t = rasibets::readdetails(text);
        return t.singles.size() + t.doubles.size() + t.triples.size();
    }
    case Reader::Reprint: {
        const std::optional<QStringList> lines = reprint::betLines(text, std::numeric_limits<int>::max());
        return lines ? lines->size() : 0;
    }
    }
    return 0;
}

} // namespace

Q_DECLARE_METATYPE(Reader)

class TestBetReaders : public QObject {
    Q_OBJECT

private slots:
    void readers_data() {
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        const QString cards = "CARD12:" + betListOfLength("KS", kField);
        QTest::newRow("card, the longest real text") << Reader::CardRepeat << cards << true;
        QTest::newRow("card, one more") << Reader::CardRepeat << cards + "0" << false;
        QTest::newRow("card, four megabytes")
            << Reader::CardRepeat << betListOfLength("KS", 4'000'000) << false;

        const QString digits = "DIGIT:" + betListOfLength("A07", kField);
        QTest::newRow("DIGIT, the longest real text") << Reader::DigitRepeat << digits << true;
        QTest::newRow("DIGIT, one more") << Reader::DigitRepeat << digits + "0" << false;

        const QString tc = tcbets::playdetails(betListOfLength("7", kField), betListOfLength("07", kField),
                                               betListOfLength("007", kField));
        QTest::newRow("TC, the longest real text") << Reader::TcRepeat << tc << true;
        QTest::newRow("TC, one more") << Reader::TcRepeat << tc + "0" << false;
        QTest::newRow("TC, one part of megabytes")
            << Reader::TcRepeat << "TC:" + betListOfLength("007", 3'000'000) << false;

        const QString rasi =
            rasibets::playdetails(betListOfLength("B", kField), betListOfLength("B0", kField),
                                  betListOfLength("B05", kRasiTriples));
        QTest::newRow("RASI, the longest real text") << Reader::RasiRepeat << rasi << true;
        QTest::newRow("RASI, one more") << Reader::RasiRepeat << rasi + "0" << false;
        const QString bare =
            rasibets::autodetails(betListOfLength("B", kField), betListOfLength("B0", kField),
                                  betListOfLength("B05", kRasiTriples));
        QTest::newRow("RASI, the longest automatic text") << Reader::RasiRepeat << bare << true;
        QTest::newRow("RASI, megabytes without tags")
            << Reader::RasiRepeat << betListOfLength("B05", 3'000'000) + ";" << false;

        QTest::newRow("reprint, the longest part")
            << Reader::Reprint << betListOfLength("B05", kRasiTriples) << true;
        QTest::newRow("reprint, one more")
            << Reader::Reprint << betListOfLength("B05", kRasiTriples + 1) << false;
        QTest::newRow("reprint, megabytes") << Reader::Reprint << betListOfLength("KS", 5'000'000) << false;
    }
    void readers() {
        QFETCH(Reader, reader);
        QFETCH(QString, text);
        QFETCH(bool, read);
        const qsizetype found = betsRead(reader, text);
        if (read)
            QVERIFY2(found > 0, qPrintable(QString("%1 characters read as no bets").arg(text.size())));
        else
            QCOMPARE(found, qsizetype(0));
    }

    // The list maker gives the exact length asked for, and every item is a bet of 1 but the last,
    // whose zeros still read as 1.
    void list_isExact() {
        const QString l = betListOfLength("KS", 101);
        QCOMPARE(l.size(), qsizetype(101));
        const QList<bets::Bet> read = bets::readbets(l);
        QVERIFY(!read.isEmpty());
        for (const bets::Bet& b : read)
            QCOMPARE(b, (bets::Bet{"KS", 1}));
    }
};

VX_TEST_MAIN(TestBetReaders)
#include "tst_betreaders.moc"
