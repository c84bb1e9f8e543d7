// The shared formats: the leading-number value of a text, numbers, signed two-digit and plain
// outputs, times and dates and their reading, and the setting scrambler round-tripping every code.
#include "shared/formats.h"
#include "shared/scramble.h"
#include "support/testmain.h"

#include <QtTest>

#include <bit>

// Runs literal inputs through the fmt functions and scramble and compares the results with literal
// expectations. Qt Test runs a slot once for each row built by the slot of the same name ending in
// _data, and columns are fetched by name, so a column's name and type must agree in both. Writing
// and reading are also checked against each other: times feeds its written texts back to
// parseTime, and scrambling twice with one key must restore the text. The slots share no state, so
// their order does not matter.
class TestShared : public QObject {
    Q_OBJECT

private slots:
    void val_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("leading zeros") << "007" << 7.0;
        QTest::newRow("trailing letters") << "12abc" << 12.0;
        // Leading blanks are skipped and the sign belongs to the number; reading stops at the x,
        // leaving -3.5.
        QTest::newRow("blanks and sign") << "  -3.5x" << -3.5;
        QTest::newRow("price label") << "2.00" << 2.0;
        QTest::newRow("letters first") << "abc12" << 0.0;
        QTest::newRow("only a point") << "." << 0.0;
        QTest::newRow("big quantity") << "99999999999" << 99999999999.0;
        QTest::newRow("fifteen digits") << "123456789012345" << 123456789012345.0;
        QTest::newRow("sixteen digits") << "1234567890123456" << 1234567890123456.0;
        // This is above 9223372036854775807, the largest signed 64-bit integer, so gathering the
        // digits in a qint64 would overflow.
        QTest::newRow("twenty digits") << "12345678901234567890" << 12345678901234567890.0;
        QTest::newRow("plus sign") << "+5" << 5.0;
        QTest::newRow("negative whole") << "-12x" << -12.0;
        QTest::newRow("whole with a point") << "12." << 12.0;
        QTest::newRow("sign alone") << "-" << 0.0;
    }
    void val() {
        QFETCH(QString, text);
        // QTEST compares doubles with a small relative tolerance, so this slot checks which
        // characters are read; valDecimals checks the last bit.
        QTEST(fmt::val(text), "value");
    }

    // Decimals read to the very double their text names (the nearest one), not merely close to it:
    // amounts are read back from their "0.00" texts and multiplied on.
    void valDecimals_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("a tenth") << "0.1" << 0.1;
        QTest::newRow("three tenths") << "0.3" << 0.3;
        QTest::newRow("an amount") << "1234.57" << 1234.57;
        QTest::newRow("a half cent below") << "2.675" << 2.675;
        QTest::newRow("cents of a large amount") << "99999999999.99" << 99999999999.99;
        QTest::newRow("fifteen digits over nine places") << "123456.789012345" << 123456.789012345;
        QTest::newRow("sixteen digits") << "1234567.890123456" << 1234567.890123456;
        QTest::newRow("a point first") << ".5" << 0.5;
        QTest::newRow("negative cents") << "-0.07" << -0.07;
        QTest::newRow("negative, point first") << "-.25x" << -0.25;
        QTest::newRow("zero with places") << "0.00" << 0.0;
        QTest::newRow("leading zeros and places") << "007.50" << 7.5;
        QTest::newRow("one in the fifteenth place") << "0.000000000000001" << 1e-15;
        // Twenty digits are more than the 53-bit mantissa of a double can hold exactly, yet the
        // result must still be the double the compiler picks for the same literal.
        QTest::newRow("twenty places") << "0.12345678901234567890" << 0.12345678901234567890;
    }
    void valDecimals() {
        QFETCH(QString, text);
        QFETCH(double, value);
        const double read = fmt::val(text);
        // Comparing the bit patterns defeats the tolerance QCOMPARE has for doubles: a result one
        // unit off in the last place fails, and so would -0.0 where 0.0 is expected.
        QCOMPARE(std::bit_cast<quint64>(read), std::bit_cast<quint64>(value));
    }

    void numbers_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("amount");
        QTest::newRow("whole") << 2.0 << "2.00";
        QTest::newRow("round up") << 1234.567 << "1234.57";
        // The nearest double to 2.675 is slightly smaller, so rounding the stored value exactly
        // would give 2.67. The expected 2.68 follows the decimal the user sees, as 1.005 giving
        // 1.01 does below.
        QTest::newRow("half stored below") << 2.675 << "2.68";
        // -0.125 is stored exactly, so this is a true tie: it goes away from zero, where rounding
        // to even would give -0.12.
        QTest::newRow("half negative") << -0.125 << "-0.13";
        // A value that rounds to zero loses its minus sign, so "-0.00" must not appear.
        QTest::newRow("tiny negative") << -0.001 << "0.00";
        QTest::newRow("half cent stored below") << 1.005 << "1.01";
        QTest::newRow("half cent, large") << 123456789.125 << "123456789.13";
        QTest::newRow("negative with cents") << -1234.5 << "-1234.50";
        QTest::newRow("just under a cent") << 0.0099999 << "0.01";
        QTest::newRow("beyond the cents of a double") << 1e15 << "1000000000000000.00";
    }
    void numbers() {
        QFETCH(double, x);
        QTEST(fmt::amount(x), "amount");
    }

    // Amounts shown on screen keep every digit they have and never turn into an exponent.
    void plainNumbers_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("text");
        // The six significant digits QString::number uses by default would give 123457 here, and
        // 1.23457e+06 for the million below.
        QTest::newRow("cents") << 123456.78 << "123456.78";
        QTest::newRow("quarter") << 10000.25 << "10000.25";
        QTest::newRow("million") << 1234567.0 << "1234567";
        QTest::newRow("billions") << 98765432101.5 << "98765432101.5";
        QTest::newRow("half") << 0.5 << "0.5";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative") << -3.0 << "-3";
        QTest::newRow("negative cents") << -0.07 << "-0.07";
        // The sum is stored as about 0.30000000000000004; the text must drop that tail while still
        // keeping the twelve digits of 98765432101.5.
        QTest::newRow("binary tail") << 0.1 + 0.2 << "0.3";
    }
    void plainNumbers() {
        QFETCH(double, x);
        QTEST(fmt::number(x), "text");
    }

    void twoDigitsAndPlain() {
        QCOMPARE(fmt::twoDigits(5), QString("05"));
        // The sign is not counted in the width: the digits are padded to two first, so -5 gives
        // "-05" and not "-5".
        QCOMPARE(fmt::twoDigits(-5), QString("-05"));
        QCOMPARE(fmt::twoDigits(123), QString("123"));
        QCOMPARE(fmt::plain(12), QString("12"));
    }

    void times_data() {
        QTest::addColumn<QTime>("t");
        QTest::addColumn<QString>("h24");
        QTest::addColumn<QString>("h12");
        QTest::addColumn<QString>("h12pad");
        // Hour 0 is written as 12 AM, while noon below is 12 PM; a plain hour modulo 12 would show
        // 0 for both.
        QTest::newRow("midnight") << QTime(0, 10, 0) << "00:10:00"
                                  << "12:10:00 AM"
                                  << "12:10:00 AM";
        // A one-digit hour is where the two 12-hour forms differ: h12 leaves it bare, h12pad adds
        // the zero.
        QTest::newRow("morning") << QTime(8, 50, 0) << "08:50:00"
                                 << "8:50:00 AM"
                                 << "08:50:00 AM";
        QTest::newRow("noon") << QTime(12, 0, 5) << "12:00:05"
                              << "12:00:05 PM"
                              << "12:00:05 PM";
        QTest::newRow("afternoon") << QTime(13, 20, 0) << "13:20:00"
                                   << "1:20:00 PM"
                                   << "01:20:00 PM";
        QTest::newRow("last") << QTime(23, 59, 59) << "23:59:59"
                              << "11:59:59 PM"
                              << "11:59:59 PM";
    }
    void times() {
        QFETCH(QTime, t);
        QTEST(fmt::time24(t), "h24");
        QTEST(fmt::time12(t), "h12");
        QTEST(fmt::time12pad(t), "h12pad");
        // One parser has to accept all three forms. The texts carry no milliseconds, so a row with
        // a fraction of a second could not come back equal.
        for (const QString& s : {fmt::time24(t), fmt::time12(t), fmt::time12pad(t)})
            QCOMPARE(fmt::parseTime(s), t);
    }

    void parseTime_refuses_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("closed") << "X:X:X";
        QTest::newRow("empty") << "";
        QTest::newRow("hour 13 pm") << "13:00:00 PM";
        // A one-digit hour is accepted, as "8:50:00 AM" shows in times, but minutes need two
        // digits.
        QTest::newRow("one digit minutes") << "1:2:03 PM";
    }
    void parseTime_refuses() {
        QFETCH(QString, text);
        // Refusal is reported as an invalid QTime, which stays distinct from midnight, a valid
        // time.
        QVERIFY(!fmt::parseTime(text).isValid());
    }

    void dates() {
        QCOMPARE(fmt::serverDate(QDate(2026, 3, 4)), QString("2026/03/04"));
        // Day and month are both below 13 and differ, so swapping them would still look like a
        // date but fails here.
        QCOMPARE(fmt::screenDate(QDate(2026, 3, 4)), QString("04/03/2026"));
        QCOMPARE(fmt::screenDate(QDate(2026, 12, 31)), QString("31/12/2026"));
        QCOMPARE(fmt::serverDate(QDate(999, 1, 2)), QString("0999/01/02"));
        // A null date gives an empty text rather than zeros or a placeholder.
        QCOMPARE(fmt::screenDate(QDate()), QString());
    }

    void scramble_roundTripsEveryCode() {
        QString all;
        for (int c = 0; c < 256; ++c)
            all += QChar(c);
        // Key 0 and key 255 are the ends of the one-byte range; the others mix set and clear bits.
        for (int key : {0, 1, 0x20, 0xA7, 255}) {
            const QString s = scramble(all, key);
            // The text includes code 0, so this also catches a version that treats it as the end
            // of the string.
            QCOMPARE(s.size(), all.size());
            QCOMPARE(scramble(s, key), all);
        }
        QCOMPARE(scramble(""), QString(""));
        // The character whose code is the key becomes code 0; one that gives 32 becomes a blank.
        QCOMPARE(scramble(QString(QChar(scramblekey))), QString(QChar(0)));
        // The calls without a key rely on the default being scramblekey: (scramblekey ^ 32) ^
        // scramblekey leaves 32, the blank.
        QCOMPARE(scramble(QString(QChar(scramblekey ^ 32))), QString(" "));
        // Another key does not read it back.
        QVERIFY(scramble(scramble("1001"), scramblekey ^ 1) != "1001");
    }
};

VX_TEST_MAIN(TestShared)
#include "tst_shared.moc"
