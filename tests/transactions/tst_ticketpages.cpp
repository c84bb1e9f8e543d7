// Every kind of ticket and receipt on the 80 mm roll and as a PDF file: its text inside the
// printable page, nothing drawn past it, and its barcode read back by an independent reader with
// its quiet zone clear and its printed digits apart from its bars.
#include "games/rasi/rasibets.h"
#include "games/tc/tcbets.h"
#include "platform/media/code39.h"
#include "platform/media/printer.h"
#include "platform/media/qtprinter.h"
#include "platform/os/settings.h"
#include "shared/bettext.h"
#include "shared/catalogue.h"
#include "shared/reprint.h"
#include "support/barcodes.h"
#include "support/pdfreader.h"
#include "transactions/duplicate.h"
#include "transactions/ticketdraft.h"
#include "transactions/ticketprinter.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {

using Print = std::function<void()>;

// A fixed moment, not the clock, so each run prints the same stamp. Day, month, hour, minute and
// second all have two digits, which gives the stamp its full width.
const QDateTime kPrinted(QDate(2026, 12, 17), QTime(22, 59, 58));
const QString kBarcode = "1234567890123456";     // as the server makes them: sixteen digits
const QString kLongest = "ABCDEFGHIJ0123456789"; // the longest a barcode may be
// There are 72 points and 25.4 mm to the inch, so 80 mm comes to about 226.8 points.
constexpr double kPointsPerMm = 72 / 25.4;

// Every cell of a part staked at 100, so that every item has its widest quantity.
QList<bets::BoxText> everyCell(const cells::CodeTable& codes) {
    QList<bets::BoxText> boxes;
    // The codes run from first() to last() inclusive, so the upper bound is tested with <=.
    for (int i = codes.first(); i <= codes.last(); ++i)
        boxes << bets::BoxText{i, "100"};
    return boxes;
}

// A lobby ticket of at most the given number of cells. Quantity and amount follow from the items
// really added, not from the number asked for: three cells of a game with mrp 2 give a quantity of
// 300 and an amount of 600.00.
tx::TicketDraft lobbyDraft(games::GameId id, int cells) {
    const games::Game& g = games::game(id);
    tx::TicketDraft d;
    d.form = tx::TicketDraft::Form::Lobby;
    d.game = id;
    d.outletId = "1001";
    d.productLine = "Vexomar";
    d.drawTime = "11:50:00 PM";
    d.drawNo = 144;
    const cells::CodeTable& codes = g.codes();
    // Two limits: the end of the code table and the number asked for. A count larger than the
    // table, such as 1000 for a short one, therefore means every cell.
    for (int i = codes.first(); i <= codes.last() && i < codes.first() + cells; ++i)
        d.items.append({codes.code(i), 100});
    d.quantity = QString::number(100 * d.items.size());
    // The 'f' format keeps the amount in plain decimals; the default format would turn to an
    // exponent for large sums.
    d.amount = QString::number(100.0 * d.items.size() * g.mrp, 'f', 2);
    return d;
}

// A screen ticket with the first cells of each part. The amount is reckoned from the three counts
// at 100 a cell and a price of 1, so 3, 5 and 7 give 1500.
tx::TicketDraft screenDraft(tx::ScreenGame game, int singles, int doubles, int triples) {
    const bool tc = game == tx::ScreenGame::Tc;
    // The return type is spelled out so that the lambda hands back the table itself; plain
    // deduction would drop the reference and copy it.
    const auto codes = [tc](cells::Part p) -> const cells::CodeTable& {
        return tc ? cells::tccodes(p) : cells::rasicodes(p);
    };
    const auto lines = [&](cells::Part p, int count) {
        // mid() stops at the end of the list, so a count beyond the part's cells takes them all,
        // and a count of 0 gives a part with no bets.
        const QList<bets::BoxText> all = everyCell(codes(p)).mid(0, count);
        return tc ? tcbets::betlines(p, all) : rasibets::betlines(p, all);
    };
    tx::TicketDraft d;
    d.form = tx::TicketDraft::Form::Screen;
    d.game = tc ? games::GameId::TC : games::GameId::RASI;
    d.screen = game;
    d.logo = tc ? "TRIPLE CHANCE" : "RASI";
    d.outletId = "1001";
    d.drawTime = "23:58:00";
    d.drawNo = 720;
    d.price = "1";
    d.lines = {lines(cells::Part::Single, singles), lines(cells::Part::Double, doubles),
               lines(cells::Part::Triple, triples)};
    d.amount = QString::number(100 * (singles + doubles + triples));
    return d;
}

// The server's record of a ticket as the duplicate reads it: each part of the game staked on as
// many cells as its field holds, at 100.
tx::DuplicateTicket duplicateOf(const QString& gametype) {
    tx::DuplicateTicket t;
    t.day = kPrinted.date();
    t.gametype = gametype;
    t.price = "2.00";
    t.drawNo = "144";
    const games::Game* g = nullptr;
    // The first entry of this type wins, whatever its mrp. The pointer is used after the loop, so
    // it relies on catalogue() giving out a list that lasts.
    for (const games::Game& each : games::catalogue())
        if (!g && each.gtype == gametype.trimmed()) g = &each;
    qint64 quantity = 0;
    for (const reprint::BetPart& part : reprint::betParts(gametype)) {
        // Any column other than these two counts as the triples. For types other than TC and RASI
        // the part is worked out but not used, as their codes come from the game itself.
        const cells::Part p = part.column == "pur_sin"   ? cells::Part::Single
                              : part.column == "pur_dbl" ? cells::Part::Double
                                                         : cells::Part::Triple;
        // Only TC and RASI do without the catalogue entry. Any other gametype passed in has to be
        // in the catalogue, or g is still null here.
        const cells::CodeTable& codes = gametype == "TC"     ? cells::tccodes(p)
                                        : gametype == "RASI" ? cells::rasicodes(p)
                                                             : g->codes();
        QString text;
        int items = 0;
        for (int i = codes.first(); i <= codes.last() && items < part.capacity; ++i, ++items) {
            // The comma is measured together with its item. With a field of 20, a text of 15 and
            // an item of 5, the sum is 21, so the item is left out whole rather than cut.
            const QString more = (text.isEmpty() ? "" : ",") + bets::betitem(codes.code(i), 100);
            if (text.size() + more.size() > part.field) break;
            text += more;
            // Counted only once the item has fitted, so that the totals below agree with the bets
            // in the text.
            quantity += 100;
        }
        t.bets.insert(part.column, text);
    }
    t.quantity = QString::number(quantity);
    // The factor is the price of 2.00 set above: a quantity of 1200 makes 2400.00.
    t.amount = QString::number(2.0 * quantity, 'f', 2);
    return t;
}

// The barcode picture of a job (the logo of a screen ticket is a picture too).
const media::PrintItem* barsOf(const media::PrintJob& job, const QString& barcode) {
    for (const media::PrintItem& item : job.items)
        if (item.kind == media::PrintItem::Picture &&
            testsupport::decodeCode39(item.picture) == QStringList{barcode})
            return &item;
    return nullptr;
}

// Keeps what a ticket came out as in the folder that VX_SCREENSHOTS names, to be looked at.
void keep(const QString& name, const QImage& page, const QString& pdf = {}) {
    const QString folder = QString::fromLocal8Bit(qgetenv("VX_SCREENSHOTS"));
    // Without the variable nothing is written, so ordinary runs leave no files behind.
    if (folder.isEmpty()) return;
    // Each run of other characters becomes one hyphen, so "TC, every cell: pages" is kept as
    // "TC-every-cell-pages".
    QString file = QString(name).replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
    if (!page.isNull()) page.save(folder + "/ticket-" + file + ".png");
    if (!pdf.isEmpty()) {
        // QFile::copy() does not overwrite, so the file of an earlier run has to go first or it
        // would stay in place.
        QFile::remove(folder + "/ticket-" + file + ".pdf");
        QFile::copy(pdf, folder + "/ticket-" + file + ".pdf");
    }
}

// The box of a page's ink, in points from its top-left corner.
QRectF inkBox(const QImage& page, int dpi) {
    // One byte per pixel, so that a line can be read by its x; values below 128 count as ink and
    // lighter ones as paper.
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    // The box starts inside out, so the first dark pixel sets all four sides, and right stays at
    // -1 on a blank page.
    int left = grey.width(), right = -1, top = grey.height(), bottom = -1;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            if (line[x] < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    // A blank page gives an empty box, which the caller accepts as nothing out of place.
    if (right < 0) return {};
    const double scale = 72.0 / dpi;
    // One is added because a pixel has a width of its own. At 600 dpi the scale is 0.12, so dark
    // columns 100 to 199 reach from 12 to 24 points.
    return QRectF(QPointF(left * scale, top * scale), QPointF((right + 1) * scale, (bottom + 1) * scale));
}

// Names an item in a failure message. Pages are counted from 0 in the job and shown from 1.
QString describe(const media::PrintItem& item) {
    return QString("\"%1\" (page %2, %3 to %4 across, %5 to %6 down, in twips)")
        .arg(item.kind == media::PrintItem::Text ? item.text : QString("picture"))
        .arg(item.page + 1)
        .arg(item.x)
        .arg(item.x + item.width)
        .arg(item.y)
        .arg(item.y + item.height);
}

} // namespace

// Lets QTest keep a Print in a data column and QFETCH take it out again.
Q_DECLARE_METATYPE(Print)

class TestTicketPages : public QObject {
    Q_OBJECT

    media::RecordingPrinter roll;
    // Holds one folder of PDF files for each row and is removed with the test object.
    QTemporaryDir spool;

private slots:
    // Runs before each row. Clearing the settings keeps a PDF folder set by one row from reaching
    // the next, and clearing the roll lets a test expect exactly one job.
    void init() {
        os::settings().clear();
        roll.clear();
        media::setPrinter(&roll);
    }
    // Takes the recorder out again after each row, whichever way the row ended, so that no pointer
    // to this object's member is left in place.
    void cleanup() { media::setPrinter(nullptr); }

    // The rows for both tests. Each holds a call, not its result: the printing happens inside the
    // test, once that test has chosen its printer. The lambdas capture by value because the loop
    // variables are gone by then. Row names have to differ, since they also name the PDF folders.
    void tickets_data() {
        QTest::addColumn<Print>("print");
        QTest::addColumn<QString>("barcode"); // "" for a receipt, which has none
        QTest::addColumn<bool>("digits");     // the barcode's digits are printed under it

        for (const games::Game& g : games::catalogue()) {
            // These two groups are printed from screen drafts, in rows of their own below.
            if (g.group == games::Group::TC || g.group == games::Group::RASI) continue;
            const games::GameId id = g.id;
            const QByteArray name = g.gtype.toLatin1() + " " + QByteArray::number(g.mrp);
            QTest::newRow(name + ", every cell")
                << Print([id] { lobbyDraft(id, 1000).print(kBarcode, true, kPrinted); }) << kBarcode << true;
            // The longest barcode together with the extra note, on the shortest list of bets.
            QTest::newRow(name + ", one cell, sold after a lost answer") << Print([id] {
                lobbyDraft(id, 1).print(kLongest, true, kPrinted, "SOLD - CHECKED AFTER A LOST ANSWER");
            }) << kLongest << true;
            QTest::newRow(name + ", without the bet lines")
                << Print([id] { lobbyDraft(id, 3).print(kBarcode, false, kPrinted); }) << kBarcode << true;
        }
        for (const auto game : {tx::ScreenGame::Tc, tx::ScreenGame::Rasi}) {
            const QByteArray name = game == tx::ScreenGame::Tc ? "TC" : "RASI";
            QTest::newRow(name + ", a few of each part")
                << Print([game] { screenDraft(game, 3, 5, 7).print(kBarcode, true, kPrinted); }) << kBarcode
                << true;
            // 1000 is a ceiling for each part, not a promise of that many cells.
            QTest::newRow(name + ", every cell: pages")
                << Print([game] { screenDraft(game, 1000, 1000, 1000).print(kBarcode, true, kPrinted); })
                << kBarcode << true;
            QTest::newRow(name + ", singles, sold after a lost answer") << Print([game] {
                screenDraft(game, 10, 0, 0)
                    .print(kLongest, true, kPrinted, "SOLD - CHECKED AFTER A LOST ANSWER");
            }) << kLongest << true;
            QTest::newRow(name + ", without the bet lines")
                << Print([game] { screenDraft(game, 3, 5, 7).print(kBarcode, false, kPrinted); }) << kBarcode
                << true;
        }
        for (const QString gametype : {"CARD12", "CARD120", "DIGIT", "TC", "RASI"}) {
            // The last value is false because a duplicate carries the bars without the digits; the
            // roll test fails if they do appear.
            QTest::newRow(("duplicate " + gametype).toLatin1())
                << Print([gametype] { duplicateOf(gametype).print(kBarcode, "1001", true, kPrinted); })
                << kBarcode << false;
        }
        QTest::newRow("duplicate, the longest barcode")
            << Print([] { duplicateOf("CARD52").print(kLongest, "1001", false, kPrinted); }) << kLongest
            << false;
        for (const auto form : {tx::ClaimReceipt::Form::Lobby, tx::ClaimReceipt::Form::Screen}) {
            QTest::newRow(form == tx::ClaimReceipt::Form::Lobby ? "claim receipt, lobby"
                                                                : "claim receipt, screens")
                << Print([form] {
                       // A large sum with a fraction, beside the longest barcode value, to fill
                       // the receipt's lines.
                       tx::TicketPrinter::printClaim({form, "1001", kLongest, 1234567.5,
                                                      form == tx::ClaimReceipt::Form::Lobby
                                                          ? "17/12/2026 11:59:58 PM"
                                                          : "Claimed Successfully"});
                   })
                << QString() << false;
        }
    }

    // On the roll as the printer lays it out: every line and picture inside the printable area of
    // its page, nothing over the barcode, the digits below it, and the bars as they come out of a
    // thermal head clear of everything else and readable.
    void tickets_onTheRoll_data() { tickets_data(); }
    void tickets_onTheRoll() {
        QFETCH(Print, print);
        QFETCH(QString, barcode);
        QFETCH(bool, digits);
        print();
        QCOMPARE(roll.jobs().size(), 1);
        const media::PrintJob& job = roll.jobs()[0];
        const double width = job.setup.printableWidth(), height = job.setup.printableHeight();
        // Items are placed in twips within the printable area, so 0 is its edge rather than the
        // paper's. The hundredth allowed absorbs rounding.
        for (const media::PrintItem& item : job.items) {
            // A page break is an entry in the same list but has no box to measure.
            if (item.kind == media::PrintItem::NewPage) continue;
            QVERIFY2(item.x >= 0 && item.y >= 0 && item.x + item.width <= width + 0.01 &&
                         item.y + item.height <= height + 0.01,
                     qPrintable("past the printable area: " + describe(item)));
        }
        if (barcode.isEmpty()) return;
        const media::PrintItem* bars = barsOf(job, barcode);
        QVERIFY2(bars, "no picture reads as the barcode");
        const QRectF barsBox(bars->x, bars->y, bars->width, bars->height);
        bool digitsSeen = false;
        for (const media::PrintItem& item : job.items) {
            // Positions start afresh on each page, so an item on another page may share the bars'
            // coordinates without touching them.
            if (&item == bars || item.page != bars->page || item.kind == media::PrintItem::NewPage) continue;
            const QRectF box(item.x, item.y, item.width, item.height);
            // intersects() needs a shared area: boxes that only meet at an edge pass, so digits
            // may start exactly at the bars' bottom.
            QVERIFY2(!box.intersects(barsBox), qPrintable("over the barcode: " + describe(item)));
            if (item.kind == media::PrintItem::Text && item.text.trimmed() == barcode) {
                digitsSeen = true;
                QVERIFY2(item.y >= bars->y + bars->height,
                         qPrintable("digits above the bars' bottom: " + describe(item)));
            }
        }
        // Works both ways: digits that are missing fail, and so do digits on a ticket that should
        // have none.
        QCOMPARE(digitsSeen, digits);
        const QImage page = roll.render(0, media::RecordingPrinter::kThermalDpi, bars->page);
        // Kept before the checks below, so that a page that fails them can still be looked at.
        keep(QString("%1 roll page %2").arg(QTest::currentDataTag()).arg(bars->page + 1), page);
        // The whole page is searched and must give exactly one barcode, so nothing else on it may
        // read as a second.
        QCOMPARE(testsupport::decodeCode39(page), QStringList{barcode});
        const QString fault =
            testsupport::barcodeFault(page, media::RecordingPrinter::kThermalDpi, job.setup.marginMm);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // As a PDF file, read back with Ghostscript: every character and every mark inside the
    // printable area of its page, and the barcode readable and clear on the page that has it.
    void tickets_asPdf_data() { tickets_data(); }
    void tickets_asPdf() {
        QFETCH(Print, print);
        QFETCH(QString, barcode);
        // A folder for each row, so the count of files below sees only what this row printed.
        const QString folder = spool.filePath(QTest::currentDataTag());
        // The folder has to be set before print() is called, or the file would not be looked for
        // where it was written.
        os::settings().set("printer/pdf_folder", folder);
        media::useQtPrinter(); // the program's own printer, as at its start
        // init() put the recorder in place for this row too; it has to go, or the ticket would be
        // recorded and no file written.
        media::setPrinter(nullptr);
        print();
        const QStringList files = QDir(folder).entryList({"*.pdf"}, QDir::Files);
        // A ticket of several pages still has to come out as a single file.
        QCOMPARE(files.size(), 1);
        const QString pdf = QDir(folder).filePath(files[0]);
        keep(QTest::currentDataTag(), {}, pdf);
        QString error;
        const QList<QSizeF> pages = testsupport::pdfPageSizes(pdf, &error);
        QVERIFY2(!pages.isEmpty(), qPrintable(error));
        // Only the folder was set since init() cleared the settings, so the page measures are the
        // defaults.
        const media::PageSetup setup = media::PageSetup::fromSettings();
        const double margin = setup.marginMm * kPointsPerMm;
        // Pages are numbered from 1 here and the list from 0. The height is taken from each page's
        // own size, so pages may differ in length.
        const auto printable = [&](int page) {
            const QSizeF size = pages.value(page - 1, pages.last());
            return QRectF(margin, margin, size.width() - 2 * margin, size.height() - 2 * margin);
        };
        // Only the width is held to the setup, to within half a point, or about 0.18 mm.
        for (const QSizeF& size : pages)
            QVERIFY2(qAbs(size.width() - setup.widthMm * kPointsPerMm) < 0.5,
                     qPrintable(QString::number(size.width())));

        // The extractor places each character on whole points: one point of slack.
        const QList<testsupport::PdfChar> chars = testsupport::pdfChars(pdf, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!chars.isEmpty());
        for (const testsupport::PdfChar& c : chars) {
            // The box is widened by the slack on all sides; the message below takes that point off
            // again to show the true limits.
            const QRectF room = printable(c.page).adjusted(-1, -1, 1, 1);
            const bool inside = c.box.left() >= room.left() && c.box.right() <= room.right() &&
                                c.box.top() >= room.top() && c.box.bottom() <= room.bottom();
            QVERIFY2(inside,
                     qPrintable(QString("\"%1\" on page %2 at %3 to %4 points across, %5 down, past the "
                                        "printable area %6 to %7 across, %8 to %9 down")
                                    .arg(c.c)
                                    .arg(c.page)
                                    .arg(c.box.left())
                                    .arg(c.box.right())
                                    .arg(c.box.top())
                                    .arg(room.left() + 1)
                                    .arg(room.right() - 1)
                                    .arg(room.top() + 1)
                                    .arg(room.bottom() - 1)));
        }
        // What each page shows, drawn at 600 dots per inch: no ink past the printable area.
        for (int i = 1; i <= pages.size(); ++i) {
            // Characters alone would not show a line, a logo or bars that run over, so the drawn
            // page is measured as well.
            const QImage page = testsupport::pdfPage(pdf, 600, &error, i);
            QVERIFY2(!page.isNull(), qPrintable(error));
            const QRectF ink = inkBox(page, 600);
            // A quarter of a point is about two pixels at this resolution, enough for the softened
            // edge of a mark. A page without ink passes.
            QVERIFY2(ink.isEmpty() || printable(i).adjusted(-0.25, -0.25, 0.25, 0.25).contains(ink),
                     qPrintable(QString("page %1: ink over %2,%3 to %4,%5 points")
                                    .arg(i)
                                    .arg(ink.left())
                                    .arg(ink.top())
                                    .arg(ink.right())
                                    .arg(ink.bottom())));
        }
        if (barcode.isEmpty()) return;
        // The bars come last: on the last page.
        for (int dpi : {203, 600}) {
            // Read at a coarse and a fine resolution: at 203 dpi a narrow bar has few pixels, so
            // rounding its edges matters far more than at 600.
            const QImage page = testsupport::pdfPage(pdf, dpi, &error, int(pages.size()));
            QVERIFY2(!page.isNull(), qPrintable(error));
            QCOMPARE(testsupport::decodeCode39(page), QStringList{barcode});
            const QString fault = testsupport::barcodeFault(page, dpi, setup.marginMm);
            QVERIFY2(fault.isEmpty(), qPrintable(QString("%1 dpi: %2").arg(dpi).arg(fault)));
        }
    }
};

// Supplies main() with the application object that Qt needs before text and pictures can be drawn,
// then runs the test slots.
QTEST_MAIN(TestTicketPages)
#include "tst_ticketpages.moc"
