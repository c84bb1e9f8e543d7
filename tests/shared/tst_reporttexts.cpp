// The texts of the report windows and of the printed sales report.
#include "shared/reporttexts.h"
#include "support/testmain.h"

#include <QtTest>

using reporttexts::PrintLine;

namespace {

// A fixed-pitch measure: every character 100 twips wide.
double pitch(const QString& text) {
    // The reference "888,888.00" is thus 1000 twips wide and a blank 100, so the blanks expected
    // before an amount are 10 less its number of characters.
    return 100.0 * text.size();
}

} // namespace

// The slots go from single cells up to the whole print. Cells are checked first from typed values,
// then from the server's raw text against those same value functions. The number formats and the
// alignment follow, and salesPrint at the end puts them together. Where a widths function is
// needed, the tests pass their own, so no result depends on an installed font.
class TestReportTexts : public QObject {
    Q_OBJECT

private slots:
    // A row fills the column of the one function its value is sent to; the other two stay empty
    // and are not compared. The missing value is the exception: it is sent to amountCell by type
    // and then to the other three functions as well.
    void cells_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::newRow("missing") << QVariant() << ""
                                 << ""
                                 << "";
        QTest::newRow("fraction") << QVariant(1234.5) << "1234.50"
                                  << ""
                                  << "";
        QTest::newRow("zero") << QVariant(0) << "0.00"
                              << ""
                              << "";
        QTest::newRow("negative") << QVariant(-20) << "-20.00"
                                  << ""
                                  << "";
        // Text that holds a number is formatted as that number, and the third decimal is rounded
        // into the second.
        QTest::newRow("numeric text") << QVariant("9996.005") << "9996.01"
                                      << ""
                                      << "";
        QTest::newRow("date") << QVariant(QDate(2024, 10, 3)) << ""
                              << "03/10/2024"
                              << "";
        QTest::newRow("afternoon") << QVariant(QTime(15, 7, 9)) << ""
                                   << ""
                                   << "03:07:09 PM";
        // Hour 0 is written as 12 AM on the twelve-hour clock, not as 00.
        QTest::newRow("after midnight") << QVariant(QTime(0, 5, 0)) << ""
                                        << ""
                                        << "12:05:00 AM";
        QTest::newRow("time as text") << QVariant("13:20:00") << ""
                                      << ""
                                      << "01:20:00 PM";
    }
    void cells() {
        QFETCH(QVariant, value);
        // The type picks the function under test: a QDate goes to dateCell, a QTime or a string
        // with a colon to timeCell, and the rest, the invalid QVariant included, to amountCell. A
        // new row with a colon in its text is therefore always tested as a time.
        const int type = value.typeId();
        if (type == QMetaType::QDate)
            QTEST(reporttexts::dateCell(value), "date");
        else if (type == QMetaType::QTime || (type == QMetaType::QString && value.toString().contains(':')))
            QTEST(reporttexts::timeCell(value), "time");
        else
            QTEST(reporttexts::amountCell(value), "amount");
        // textCell keeps the 24-hour clock, so 15:07:09 stays as it is where timeCell gives
        // 03:07:09 PM. For a date it gives the same form as dateCell.
        if (type == QMetaType::QTime)
            QCOMPARE(reporttexts::textCell(value), value.toTime().toString("hh:mm:ss"));
        if (type == QMetaType::QDate) QCOMPARE(reporttexts::textCell(value), QString("03/10/2024"));
        // QCOMPARE takes a null and an empty QString as equal, so this asks for a blank cell, not
        // for a null one.
        if (value.isNull()) {
            QCOMPARE(reporttexts::dateCell(value), QString());
            QCOMPARE(reporttexts::timeCell(value), QString());
            QCOMPARE(reporttexts::textCell(value), QString());
        }
    }

    // A cell made from the server's text is the cell its value makes: the texts in the server's
    // everyday forms give it straight, every other text gives none and is left to the value.
    void cellsOfText_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("cell"); // null: not taken from the text
        // The kind goes into the row name as well, which keeps the empty text of the three kinds
        // apart in the test's output.
        const auto amount = [](const char* text, const QString& cell) {
            QTest::addRow("amount %s", text) << "amount" << QByteArray(text) << cell;
        };
        amount("1234.50", "1234.50");
        amount("0.00", "0.00");
        amount("0.05", "0.05");
        amount("0.29", "0.29"); // 0.29 * 100 is below 29 as a double
        // The whole part is 0, so the sign has to come from the text and not from that number.
        amount("-0.50", "-0.50");
        amount("-20.00", "-20.00");
        // Twelve digits before the point are the longest form taken; the thirteen of
        // 1234567890123.00 below are left to the value.
        amount("999999999999.99", "999999999999.99");
        amount("-999999999999.99", "-999999999999.99");
        // Near misses of the one accepted form: minus zero, leading zeros, other than two
        // decimals, an exponent, a plus sign, blanks, grouping commas, a missing whole part and
        // stray letters. Each must give a null cell, which tells the caller to go by the value.
        for (const char* other :
             {"-0.00", "00.50", "-01.00", "1234.5", "1234.500", "1234", "1e3", "+1.00", " 1.00", "1.00 ",
              "1234567890123.00", "", "NaN", "1,234.50", ".50", "-.50", "-", "1.0a", "1a.00"})
            amount(other, QString());
        const auto date = [](const char* text, const QString& cell) {
            QTest::addRow("date %s", text) << "date" << QByteArray(text) << cell;
        };
        date("2026-11-10", "10/11/2026");
        // A real leap day, paired with 2023-02-29 below, which has the right shape but does not
        // exist. The check therefore has to know the calendar and not just the digits.
        date("2024-02-29", "29/02/2024");
        // The years 1000 and 9999 are the ends tested as taken; 0999 below falls outside although
        // it also has four digits.
        date("1000-01-01", "01/01/1000");
        date("9999-12-31", "31/12/9999");
        for (const char* other :
             {"2023-02-29", "0999-02-03", "2026-13-01", "2026-00-10", "2026-11-00", "2026-11-10 10:00:00",
              "10/11/2026", "2026-1-10", "2026/11/10", "2026-11-1a", ""})
            date(other, QString());
        const auto time = [](const char* text, const QString& cell) {
            QTest::addRow("time %s", text) << "time" << QByteArray(text) << cell;
        };
        time("13:20:00", "01:20:00 PM");
        time("00:05:00", "12:05:00 AM");
        time("12:00:00", "12:00:00 PM");
        time("23:59:59", "11:59:59 PM");
        time("09:01:07", "09:01:07 AM");
        // The hour stops at 23 and minutes and seconds at 59. Fractions, an offset, a one-digit
        // hour and other separators are not the plain hh:mm:ss form either.
        for (const char* other : {"24:00:00", "12:60:00", "12:00:60", "07:08:09.25", "7:08:09", "12:00:00+02",
                                  "12-00-00", "1a:00:00", ""})
            time(other, QString());
    }
    void cellsOfText() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, text);
        QFETCH(QString, cell);
        // The value the server's text stands for, as the database layer reads it.
        const QString latin = QString::fromLatin1(text);
        const QString got = kind == "amount" ? reporttexts::amountCellOfText(text)
                            : kind == "date" ? reporttexts::dateCellOfText(text)
                                             : reporttexts::timeCellOfText(text);
        // Compared apart from the text because QCOMPARE does not tell null from empty. Without
        // this line, an empty cell returned for a refused text would pass.
        QCOMPARE(got.isNull(), cell.isNull());
        QCOMPARE(got, cell);
        if (cell.isNull()) return;
        // The slow way to the same cell: the text is first turned into a double, QDate or QTime
        // and then formatted. Both ways have to agree, or a cell would change with the way it was
        // made.
        const QString fromValue = kind == "amount" ? reporttexts::amountCell(text.toDouble())
                                  : kind == "date"
                                      ? reporttexts::dateCell(QDate::fromString(latin, Qt::ISODate))
                                      : reporttexts::timeCell(QTime::fromString(latin, Qt::ISODate));
        QCOMPARE(got, fromValue);
    }

    // Every amount of two decimals the server can hold, as it writes it, is the cell its value
    // makes: cent by cent near zero and around each power of ten, and a spread up to the largest.
    void amountCellOfText_everyMagnitude() {
        // Amounts are kept as whole cents, so the texts built from them are exact and no double is
        // involved before the comparison.
        std::vector<qint64> cents;
        // From -200.00 to 200.00 without a gap.
        for (qint64 c = -20000; c <= 20000; ++c)
            cents.push_back(c);
        // Three cents either side of 1.00, 10.00 and so on, where the number of digits changes:
        // for p = 1000 these are 9.97 to 10.03. The last p gives values past the accepted length,
        // which the loop below skips.
        for (qint64 p = 100; p <= 100000000000000LL; p *= 10)
            for (qint64 d = -3; d <= 3; ++d)
                cents.push_back(p + d);
        quint64 x = 0x9E3779B97F4A7C15ULL; // a fixed sequence: the same cases every run
        for (int i = 0; i < 200000; ++i) {
            // A xorshift step. It needs a start other than 0, since 0 would give 0 for ever.
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            // The remainder keeps the amount at twelve digits before the point or fewer, and every
            // second one is made negative.
            cents.push_back(qint64(x % 100000000000000ULL) * (i % 2 ? -1 : 1));
        }
        for (const qint64 c : cents) {
            // Sign and magnitude are split before dividing. For c = -5, m is 5 and the text
            // "-0.05"; dividing c itself would give 0 and lose the sign. For c = 0 no minus is
            // written, as "-0.00" is not a form taken from text.
            const quint64 m = quint64(c < 0 ? -c : c);
            // 100000000000000 cents are 1000000000000.00, thirteen digits before the point.
            if (m >= 100000000000000ULL) continue;
            const QByteArray text = (c < 0 ? "-" : "") + QByteArray::number(m / 100) + '.' +
                                    QByteArray::number(m % 100).rightJustified(2, '0');
            const QString got = reporttexts::amountCellOfText(text);
            // QVERIFY2 prints the text on a failure; with all the cases in one slot, there is no
            // row name to tell which amount it was.
            QVERIFY2(!got.isNull(), text.constData());
            QVERIFY2(got == reporttexts::amountCell(text.toDouble()), text.constData());
        }
    }

    void jackpot_data() {
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QString>("text");
        // The code's digit is the multiplier: y2 gives 2X and y8 gives 8X. The rows after these
        // show that blanks are trimmed and that everything else gives N.
        for (int x = 2; x <= 8; ++x)
            QTest::addRow("y%d", x) << QVariant("y" + QString::number(x)) << QString::number(x) + "X";
        QTest::newRow("blanks around") << QVariant(" y5 ") << "5X";
        QTest::newRow("capital") << QVariant("Y5") << "N";
        QTest::newRow("beyond 8") << QVariant("y9") << "N";
        QTest::newRow("below 2") << QVariant("y1") << "N";
        // It starts like y2, so the whole code has to match and not only its first two characters.
        QTest::newRow("longer") << QVariant("y22") << "N";
        QTest::newRow("no jackpot") << QVariant("n") << "N";
        QTest::newRow("empty") << QVariant("") << "N";
        QTest::newRow("missing") << QVariant() << "N";
    }
    void jackpot() {
        QFETCH(QVariant, code);
        QTEST(reporttexts::jackpotText(code), "text");
    }

    // The two titles differ only in their label; both put two blanks on each side of "To".
    void ranges() {
        QCOMPARE(reporttexts::salesRange(QDate(2024, 10, 1), QDate(2024, 10, 5)),
                 QString("Report:01/10/2024  To  05/10/2024"));
        QCOMPARE(reporttexts::ledgerRange(QDate(2024, 10, 1), QDate(2024, 10, 3)),
                 QString("Report Date Range:01/10/2024  To  03/10/2024"));
    }

    void thousands_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0.00";
        QTest::newRow("below a thousand") << 999.994 << "999.99";
        // Rounding comes before grouping: 999.995 becomes 1000.00 and only then gets its comma.
        // Grouping first would leave it out.
        QTest::newRow("rounds into a thousand") << 999.995 << "1,000.00";
        QTest::newRow("thousand") << 1234.5 << "1,234.50";
        QTest::newRow("reference") << 888888.0 << "888,888.00";
        QTest::newRow("million") << 1000000.0 << "1,000,000.00";
        // The minus does not count as a digit when the groups of three are made.
        QTest::newRow("negative") << -1234567.891 << "-1,234,567.89";
        QTest::newRow("small negative") << -20.0 << "-20.00";
    }
    void thousands() {
        QFETCH(double, x);
        QTEST(reporttexts::thousands(x), "text");
    }

    // Amounts up to the reference end where it ends; a wider one gets no blanks.
    void rightAlign_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("text");
        // Four characters are 400 twips, and 1000 - 400 leaves room for 6 blanks of 100.
        // "1,234.50" has 8 characters and gets 2, "-20.00" has 6 and gets 4. The million is 1200
        // wide, so its count would be negative and it is left as it is.
        QTest::newRow("zero") << 0.0 << "      0.00";
        QTest::newRow("thousand") << 1234.5 << "  1,234.50";
        QTest::newRow("reference") << 888888.0 << "888,888.00";
        QTest::newRow("million") << 1000000.0 << "1,000,000.00";
        QTest::newRow("negative") << -20.0 << "    -20.00";
    }
    void rightAlign() {
        QFETCH(double, x);
        QTEST(reporttexts::rightAlign(x, pitch), "text");
    }

    // The blank count is rounded, halves to even, from widths rounded to whole twips.
    void rightAlign_proportional() {
        // A blank is half as wide as a digit here, so blanks can't be counted by characters:
        // "0.00" is six characters shorter than the reference but needs 11 blanks.
        const auto measure = [](const QString& text) {
            double w = 0;
            for (QChar c : text)
                w += c == ' ' ? 40.0 : c == ',' || c == '.' ? 30.4 : 80.0;
            return w;
        };
        // "888,888.00" is 8 digits and two marks: 700.8 -> 701; "0.00" 270.4 -> 270; 431 / 40 = 10.775.
        QCOMPARE(reporttexts::rightAlign(0, measure), QString(11, ' ') + "0.00");
        // "8,888.00": 6 digits and two marks 540.8 -> 541; 160 / 40 = 4 exactly.
        QCOMPARE(reporttexts::rightAlign(8888, measure), QString(4, ' ') + "8,888.00");
    }

    // In rows with a refusal, sentGame and sentMrp only fill the columns; the test returns before
    // it reads them.
    void resultFilter_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("mrp");
        QTest::addColumn<QString>("sentGame"); // "-" for none
        QTest::addColumn<int>("sentMrp");      // -1 for none
        QTest::addColumn<QString>("refusal");
        QTest::newRow("opened") << "CARD12"
                                << "2"
                                << "CARD12" << 2 << "";
        // ALL drops the price too: the 5 is not sent.
        QTest::newRow("all") << "ALL"
                             << "5"
                             << "-" << -1 << "";
        QTest::newRow("all without price") << "ALL"
                                           << ""
                                           << "-" << -1 << "";
        // Only capitals mean all games. In lower case it is sent on as the name of a game.
        QTest::newRow("lower case all") << "all"
                                        << ""
                                        << "all" << -1 << "";
        // The test for ALL is made on the text as typed, before blanks are trimmed. With a blank
        // behind it, it counts as a game name, is then sent trimmed, and keeps its price of 1.
        QTest::newRow("all with a blank") << "ALL "
                                          << "1"
                                          << "ALL" << 1 << "";
        // An empty game is sent as an empty text, which is not the same as sending none.
        QTest::newRow("empty game") << ""
                                    << ""
                                    << "" << -1 << "";
        QTest::newRow("game without price") << "CARD52"
                                            << ""
                                            << "CARD52" << -1 << "";
        // Only a truly empty price means none. Blanks, like letters in the next row, are read as
        // the number 0 and sent.
        QTest::newRow("blank price") << "CARD52"
                                     << "   "
                                     << "CARD52" << 0 << "";
        QTest::newRow("letters price") << "CARD52"
                                       << "abc"
                                       << "CARD52" << 0 << "";
        QTest::newRow("half rounds to even") << "DIGIT"
                                             << "2.5"
                                             << "DIGIT" << 2 << "";
        // The length is counted after trimming: twelve characters typed, ten left, and ten is the
        // most that passes.
        QTest::newRow("ten characters") << " CARD120XYZ "
                                        << "2"
                                        << "CARD120XYZ" << 2 << "";
        QTest::newRow("eleven characters") << "CARD120XYZW"
                                           << "2"
                                           << "" << -1 << reporttexts::kGameTooLong;
        // The ends of a 32-bit int: 2147483647 is sent, while one more, or one less than
        // -2147483648, is refused and not wrapped.
        QTest::newRow("largest price") << "TC"
                                       << "2147483647"
                                       << "TC" << 2147483647 << "";
        QTest::newRow("price too large") << "TC"
                                         << "2147483648"
                                         << "" << -1 << reporttexts::kMrpOutOfRange;
        QTest::newRow("price too small") << "TC"
                                         << "-2147483649"
                                         << "" << -1 << reporttexts::kMrpOutOfRange;
        QTest::newRow("huge price") << "TC"
                                    << "99999999999999999999"
                                    << "" << -1 << reporttexts::kMrpOutOfRange;
    }
    void resultFilter() {
        QFETCH(QString, game);
        QFETCH(QString, mrp);
        QFETCH(QString, sentGame);
        QFETCH(int, sentMrp);
        QFETCH(QString, refusal);
        const reporttexts::ResultFilter f = reporttexts::resultFilter(QDate(2026, 11, 9), game, mrp);
        // The day is filled in even when the filter is refused, so it is checked before the
        // return.
        QCOMPARE(f.day, QString("2026/11/09"));
        QCOMPARE(f.refusal, refusal);
        if (!refusal.isEmpty()) return;
        // A missing value becomes the column's mark, so an empty but present game still differs
        // from none. A row can't use "-" as a real game, nor -1 as a real price, for the same
        // reason.
        QCOMPARE(f.game.value_or("-"), sentGame);
        QCOMPARE(f.mrp.value_or(-1), sentMrp);
    }

    void salesPrint_lines() {
        const QDateTime at(QDate(2024, 10, 5), QTime(15, 7, 9));
        // A row is a date and eight amounts in the order of the printed labels. The second row
        // holds the odd cases: no date, a negative amount, an empty cell, the reference width and
        // an amount wider than that.
        const QList<QStringList> rows{
            {"01/10/2024", "1234.50", "2.00", "1232.50", "1232.50", "20.00", "10000.00", "0.00", "1212.50"},
            {"", "-20.00", "", "0.00", "888888.00", "1000000.00", "0.00", "0.00", "0.00"}};
        const QList<PrintLine> lines =
            reporttexts::salesPrint("1001", "Report:01/10/2024  To  05/10/2024", rows, at, pitch);
        // Four heading lines, then for each row its date, a rule, eight amounts and a closing
        // rule, which makes 11, and one line for the time of printing: 27 in all.
        QCOMPARE(lines.size(), 4 + 11 * 2 + 1);
        const QString rule(48, '-');
        QStringList texts;
        for (const PrintLine& l : lines)
            texts << l.text;
        // Three fixed blanks follow the colon, and the alignment adds its own: 1,234.50 gets 3 +
        // 2, -20.00 gets 3 + 4 and 1,000,000.00 just the 3. An empty cell stays empty and is not
        // printed as 0.00.
        QCOMPARE(texts, QStringList({"  Vexomar",
                                     "Report of ID :1001",
                                     "Report:01/10/2024  To  05/10/2024",
                                     rule,
                                     "DATE         :          01/10/2024",
                                     rule,
                                     "MRP          :     1,234.50",
                                     "CANCEL     :         2.00",
                                     "NETMRP     :     1,232.50",
                                     "PURCHASE  :     1,232.50",
                                     "CLAIM        :        20.00",
                                     "OP.CASH     :    10,000.00",
                                     "PROFIT      :         0.00",
                                     "NETPAY      :     1,212.50",
                                     rule,
                                     "DATE         :          ",
                                     rule,
                                     "MRP          :       -20.00",
                                     "CANCEL     :   ",
                                     "NETMRP     :         0.00",
                                     "PURCHASE  :   888,888.00",
                                     "CLAIM        :   1,000,000.00",
                                     "OP.CASH     :         0.00",
                                     "PROFIT      :         0.00",
                                     "NETPAY      :         0.00",
                                     rule,
                                     "Printed On:05/10/2024 03:07:09 PM"}));
        // Only the first line, the title, is in the large size.
        QCOMPARE(lines[0].fontSize, 20.0);
        for (int i = 1; i < lines.size(); ++i)
            QCOMPARE(lines[i].fontSize, 8.0);
    }

    void salesPrint_noRows() {
        const QList<PrintLine> lines =
            reporttexts::salesPrint("1001", "Report:01/10/2024  To  01/10/2024", {},
                                    QDateTime(QDate(2024, 10, 1), QTime(0, 0)), pitch);
        // Without rows the four heading lines, the last of them a rule, and the closing line
        // remain.
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.last().text, QString("Printed On:01/10/2024 12:00:00 AM"));
    }
};

VX_TEST_MAIN(TestReportTexts)
#include "tst_reporttexts.moc"
