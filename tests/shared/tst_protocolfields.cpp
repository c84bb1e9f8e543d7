// The lengths of the game server's fields: what each field refuses before a call (too long, control
// characters) and in which words, the longest stored bet text of each game, and the refusal to read
// a longer one.
#include "games/rasi/rasibets.h"
#include "games/tc/tcbets.h"
#include "shared/catalogue.h"
#include "shared/protocolfields.h"
#include "support/testmain.h"

#include <QtTest>

using protocolfields::Field;

// Pins the exact words with which a text is refused for a server field, where an empty answer
// means that it fits. The rows go to each side of a length limit and of the control character
// range, and show which texts a refusal repeats and which it keeps to itself. The later tests tie
// the longest stored bet text of a game to the same field lengths, using the games' own text
// builders, and then check the bound applied before such a text is read.
Q_DECLARE_METATYPE(Field)

class TestProtocolFields : public QObject {
    Q_OBJECT

private slots:
    void refusal_data() {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal"); // empty: it fits
        // The rows add the place and code of the first control character after this phrase; places
        // count from 1.
        const QString control = " may not hold a tab, a line break or another control character";
        QTest::newRow("outlet id of 10") << Field::OutletId << "1234567890"
                                         << "";
        QTest::newRow("outlet id of 11")
            << Field::OutletId << "12345678901"
            << "An outlet id has at most 10 characters: 12345678901 is not an outlet's id.";
        // A text far over the limit is described by its length, so the message stays short enough
        // to show; the row before, one character over, is quoted in full.
        QTest::newRow("outlet id of a megabyte, named by its length")
            << Field::OutletId << QString(1'000'000, '1')
            << "An outlet id has at most 10 characters: a text of 1000000 characters is not an outlet's id.";
        QTest::newRow("outlet id with a tab") << Field::OutletId << "10\t01"
                                              << "An outlet id" + control + ": character 3 is one (code 9).";
        // The limits are upper bounds only: an empty text is not refused here, so a field that
        // must be filled in needs its own check.
        QTest::newRow("empty outlet id") << Field::OutletId << ""
                                         << "";
        QTest::newRow("agent code of 11")
            << Field::AgentCode << "AGENT000001"
            << "An agent code has at most 10 characters: AGENT000001 is not an outlet's code.";
        QTest::newRow("outlet name of 50") << Field::OutletName << QString(50, 'n') << "";
        QTest::newRow("outlet name of 51") << Field::OutletName << QString(51, 'n')
                                           << "An outlet name has at most 50 characters: this one has 51.";
        QTest::newRow("outlet name with blanks") << Field::OutletName << "Corner Shop 7"
                                                 << "";
        // "Corner" takes six places, so the carriage return is character 7; the line feed after it
        // is not mentioned, as the first one found ends the search.
        QTest::newRow("outlet name with a line break")
            << Field::OutletName << "Corner\r\nShop"
            << "An outlet name" + control + ": character 7 is one (code 13).";
        QTest::newRow("password of 20") << Field::Password << QString(20, 'p') << "";
        // Neither the text nor its length of 21 appears in the message, unlike the names above,
        // which tell their length.
        QTest::newRow("password of 21, never repeated") << Field::Password << "secretsecretsecret123"
                                                        << "A password has at most 20 characters.";
        // Even the place and the code of the character are left out for a password.
        QTest::newRow("password with a control character, never repeated")
            << Field::Password << QString("pa") + QChar(27) + "ss"
            << "A password" + control + ".";
        QTest::newRow("server password of 30") << Field::ServerPassword << QString(30, 'p') << "";
        // The server password has its own limit of 30 against 20, but both are called "A
        // password", so the number is what tells the two refusals apart.
        QTest::newRow("server password of 31")
            << Field::ServerPassword << QString(31, 'p') << "A password has at most 30 characters.";
        QTest::newRow("stockist id of 11")
            << Field::StockistId << "S0000000001"
            << "A stockist id has at most 10 characters: S0000000001 is not a stockist's id.";
        QTest::newRow("stockist name of 51") << Field::StockistName << QString(51, 's')
                                             << "A stockist name has at most 50 characters: this one has 51.";
        QTest::newRow("barcode of 20") << Field::Barcode << "12345678901234567890"
                                       << "";
        QTest::newRow("barcode of 21")
            << Field::Barcode << "123456789012345678901"
            << "A barcode has at most 20 characters: 123456789012345678901 is not a ticket's barcode.";
        QTest::newRow("barcode of 41, named by its length")
            << Field::Barcode << QString(41, '9')
            << "A barcode has at most 20 characters: a text of 41 characters is not a ticket's barcode.";
        QTest::newRow("bet list of 8000") << Field::BetList << QString(8000, 'x') << "";
        // One character too many is refused outright, never trimmed, because a shortened list is
        // still a readable list of other bets.
        QTest::newRow("bet list of 8001") << Field::BetList << QString(8001, 'x')
                                          << "A bet list of a ticket takes at most 8000 characters: this one "
                                             "has 8001, and a list cut short "
                                             "would sell another ticket.";
        QTest::newRow("RASI triples of 12000") << Field::RasiTriples << QString(12000, 'x') << "";
        // The triples have a larger limit than the other bet lists but share their wording, so
        // only the numbers differ.
        QTest::newRow("RASI triples of 12001") << Field::RasiTriples << QString(12001, 'x')
                                               << "A bet list of a ticket takes at most 12000 characters: "
                                                  "this one has 12001, and a list cut short "
                                                  "would sell another ticket.";
        QTest::newRow("bet list with a tab") << Field::BetList << "KS * 2\t,QH * 5"
                                             << "A bet list" + control + ": character 7 is one (code 9).";
        QTest::newRow("bet list with a line feed")
            << Field::BetList << "KS * 2,\nQH * 5"
            << "A bet list" + control + ": character 8 is one (code 10).";
        // The null is appended as a QChar because a null inside a plain literal would end the text
        // there and the row would test nothing.
        QTest::newRow("bet list with code 0") << Field::BetList << QString("KS * 2") + QChar(0)
                                              << "A bet list" + control + ": character 7 is one (code 0).";
        // Codes 31 and 32 are the two sides of the lower range: 31 is refused and the blank of the
        // row further down is allowed, while DEL, 127, is refused apart from that range.
        QTest::newRow("bet list with code 31") << Field::BetList << QString("KS * 2") + QChar(31)
                                               << "A bet list" + control + ": character 7 is one (code 31).";
        QTest::newRow("bet list with DEL") << Field::BetList << QString("KS") + QChar(127) + " * 2"
                                           << "A bet list" + control + ": character 3 is one (code 127).";
        QTest::newRow("bet list with a blank, code 32") << Field::BetList << "KS * 2, QH * 5"
                                                        << "";
        // Code 233 lies above DEL and passes: the check looks for control characters, not for
        // plain ASCII.
        QTest::newRow("bet list with a letter beyond ASCII")
            << Field::BetList << QString("KS * 2") + QChar(0xe9) << "";
        // The length is told first: a long text is not searched for what else is wrong with it.
        QTest::newRow("too long and a tab")
            << Field::Barcode << QString(25, '1') + "\t"
            << "A barcode has at most 20 characters: a text of 26 characters is not a ticket's barcode.";
    }
    void refusal() {
        QFETCH(Field, field);
        QFETCH(QString, text);
        QTEST(protocolfields::refusal(field, text), "refusal");
    }

    // The largest stored bet text of each game is its longest form at the sale's full fields; the
    // longest of all is the RASI ticket's.
    void largestDetails() {
        const int list = protocolfields::length(Field::BetList);
        const int triples = protocolfields::length(Field::RasiTriples);
        const QString full(list, 'x'), fullTriples(triples, 'x');
        // The expected size comes from the game's own builder on full fields, so the labels and
        // separators it adds are counted; a change to that format without a change to the bound
        // fails here.
        const int tc = int(tcbets::playdetails(full, full, full).size());
        QCOMPARE(protocolfields::largestDetails("TC"), tc);
        const int rasi = int(rasibets::playdetails(full, full, fullTriples).size());
        QCOMPARE(protocolfields::largestDetails("RASI"), rasi);
        // An automatic ticket is stored in another form, which must not be longer than the played
        // one, or the RASI bound would refuse to read a valid ticket.
        QVERIFY(rasibets::autodetails(full, full, fullTriples).size() <= rasi);
        QCOMPARE(protocolfields::largestDetails("DIGIT"), int(("DIGIT:" + full).size()));
        QCOMPARE(protocolfields::largestDetails(), rasi);
        // A catalogue game whose bet text could outgrow the overall maximum is caught here, even
        // if it has no line of its own above.
        for (const games::Game& g : games::catalogue())
            QVERIFY2(protocolfields::largestDetails(g.gtype) <= protocolfields::largestDetails(),
                     qPrintable(g.gtype));
        // The games keep field lengths of their own; they must equal the protocol's, or a game
        // could build a list that the field then refuses.
        QCOMPARE(tcbets::kListField, list);
        QCOMPARE(rasibets::fieldOf(cells::Part::Single), list);
        QCOMPARE(rasibets::fieldOf(cells::Part::Triple), triples);
    }

    void readRefusal_data() {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<QString>("refusal");
        // 8007 is the bound for CARD12, seven more than a full bet list of 8000; the bound itself
        // is still read and 8008 is the first size refused.
        QTest::newRow("at the bound") << qsizetype(8007) << "";
        QTest::newRow("one more") << qsizetype(8008)
                                  << "The bet text of ticket 1234 has 8008 characters, more than a ticket "
                                     "can hold (8007): it is not read.";
        QTest::newRow("empty") << qsizetype(0) << "";
    }
    // Only the size is passed, not the text, so a refusal can be given before the text is fetched;
    // the ticket number serves just to name the ticket in the message.
    void readRefusal() {
        QFETCH(qsizetype, size);
        QTEST(protocolfields::readRefusal("1234", size, protocolfields::largestDetails("CARD12")), "refusal");
    }
};

VX_TEST_MAIN(TestProtocolFields)
#include "tst_protocolfields.moc"
