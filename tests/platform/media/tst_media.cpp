// The printer and Code 39 pictures: the print position, page breaks and page set-up, a printer
// failing mid-ticket, the rendering of a job, barcodes that read back from the printed ticket, and
// the real printer's PDF files (their names, rights, pages and failures).
#include "platform/media/code39.h"
#include "platform/media/printer.h"
#include "platform/media/qtprinter.h"
#include "platform/os/clock.h"
#include "platform/os/settings.h"
#include "support/barcodes.h"
#include "support/pdfreader.h"
#include "support/testmain.h"

#include <QDir>
#include <QPainter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

// The bounding box of the dark pixels of a picture.
QRect inked(const QImage& picture) {
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
}

QImage solid(int width, int height, double dpi) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::black);
    picture.setDotsPerMeterX(qRound(dpi / 0.0254));
    picture.setDotsPerMeterY(qRound(dpi / 0.0254));
    return picture;
}

// A picture's size in millimetres at its own resolution.
QSizeF sizeMm(const QImage& picture) {
    return {picture.width() * 1000.0 / picture.dotsPerMeterX(),
            picture.height() * 1000.0 / picture.dotsPerMeterY()};
}

QStringList textsOf(const media::PrintJob& job) {
    QStringList texts;
    for (const media::PrintItem& item : job.items)
        if (item.kind == media::PrintItem::Text) texts << item.text;
    return texts;
}

// The page sizes of a PDF file, in points.
QList<QSizeF> mediaBoxes(const QByteArray& pdf) {
    static const QRegularExpression box(
        R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])");
    QList<QSizeF> sizes;
    for (auto it = box.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sizes << QSizeF(m.captured(3).toDouble() - m.captured(1).toDouble(),
                        m.captured(4).toDouble() - m.captured(2).toDouble());
    }
    return sizes;
}

constexpr double kPointsPerMm = 72 / 25.4;

} // namespace

class TestMedia : public QObject {
    Q_OBJECT

    media::RecordingPrinter paper;
    QTemporaryDir tmp;

    QStringList pdfFiles(const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

private slots:
    void init() {
        os::settings().clear();
        os::Clock::freeze(QDateTime(QDate(2026, 12, 17), QTime(10, 15, 0)));
        paper.clear();
    }
    void cleanupTestCase() {
        os::Clock::run();
        media::setPrinter(nullptr);
    }

    // ----- The print position -----

    void print_movesDownOneLineOfItsFont_data() {
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::newRow("8 pt") << 8.0 << false;
        QTest::newRow("10 pt") << 10.0 << false;
        QTest::newRow("20 pt") << 20.0 << false;
        QTest::newRow("20 pt bold") << 20.0 << true;
    }
    void print_movesDownOneLineOfItsFont() {
        QFETCH(double, points);
        QFETCH(bool, bold);
        paper.setFontSize(points);
        paper.setFontBold(bold);
        const double line = paper.TextHeight("Vexomar");
        // A line is a little taller than the type: between 1 and 1.6 times its size (20 twips a point).
        QVERIFY2(line >= points * 20 && line <= points * 20 * 1.6, qPrintable(QString::number(line)));
        paper.setCurrentX(720);
        paper.setCurrentY(300);
        paper.Print("Vexomar");
        QCOMPARE(paper.CurrentX(), 0.0);
        QCOMPARE(paper.CurrentY(), 300 + line);
        paper.Print("");
        paper.Print("two\nlines");
        QCOMPARE(paper.CurrentY(), 300 + 4 * line);
        paper.EndDoc();

        QCOMPARE(paper.jobs().size(), 1);
        const QList<media::PrintItem>& items = paper.jobs()[0].items;
        QCOMPARE(textsOf(paper.jobs()[0]), QStringList({"Vexomar", "", "two", "lines"}));
        const double xs[] = {720, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(items[i].x, xs[i]);
            QCOMPARE(items[i].y, 300 + i * line);
            QCOMPARE(items[i].height, line);
            QCOMPARE(items[i].fontSize, points);
            QCOMPARE(items[i].bold, bold);
            QCOMPARE(items[i].fontName, paper.FontName());
        }
        QCOMPARE(items[0].width, paper.TextWidth("Vexomar"));
    }

    void print_biggerTypeTakesMoreRoom() {
        paper.setFontSize(8);
        const double small = paper.TextHeight("x"), narrow = paper.TextWidth(QString(65, '-'));
        paper.setFontSize(20);
        QVERIFY(paper.TextHeight("x") > 2 * small);
        QVERIFY(paper.TextWidth(QString(65, '-')) > 2 * narrow);
        QCOMPARE(paper.TextHeight("a\nb\nc"), 3 * paper.TextHeight("x"));
        QCOMPARE(paper.TextWidth("ab\nabcdef\nabc"), paper.TextWidth("abcdef"));
    }

    void paintPicture_doesNotMove_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("expectedWidth");
        QTest::addColumn<double>("expectedHeight");
        // 300 x 150 pixels at 300 dpi: one inch by half an inch.
        QTest::newRow("own size") << -1.0 << -1.0 << 1440.0 << 720.0;
        QTest::newRow("given size") << 2000.0 << 500.0 << 2000.0 << 500.0;
        QTest::newRow("own height") << 2000.0 << -1.0 << 2000.0 << 720.0;
    }
    void paintPicture_doesNotMove() {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, expectedWidth);
        QFETCH(double, expectedHeight);
        paper.Print("above");
        const double x = paper.CurrentX(), y = paper.CurrentY();
        paper.PaintPicture(solid(300, 150, 300), 100, y, width, height);
        QCOMPARE(paper.CurrentX(), x);
        QCOMPARE(paper.CurrentY(), y);
        paper.Print("below");
        const media::PrintJob& job = *paper.openJob();
        QCOMPARE(job.items[1].kind, media::PrintItem::Picture);
        QCOMPARE(job.items[1].x, 100.0);
        QCOMPARE(job.items[1].y, y);
        QVERIFY(qAbs(job.items[1].width - expectedWidth) < 0.5);
        QVERIFY(qAbs(job.items[1].height - expectedHeight) < 0.5);
        // The next line prints over the picture, where the position was.
        QCOMPARE(job.items[2].y, y);
    }

    void paintPicture_refusesAnEmptyPicture() {
        paper.Print("line");
        try {
            paper.PaintPicture(QImage(), 0, 0);
            QFAIL("an empty picture was taken");
        } catch (const media::PrintError& e) {
            QCOMPARE(e.number(), media::PrintError::kInvalidPicture);
        }
    }

    void endDoc_closesTheJob_nextStartsAtTheTop() {
        paper.setFontSize(8);
        paper.Print("first");
        paper.Print("ticket");
        paper.setCurrentX(500);
        paper.EndDoc();
        QCOMPARE(paper.jobs().size(), 1);
        QVERIFY(paper.jobs()[0].ended);
        QVERIFY(!paper.openJob());
        QCOMPARE(paper.CurrentX(), 0.0);
        QCOMPARE(paper.CurrentY(), 0.0);
        QCOMPARE(paper.FontSize(), 8.0); // the font stays from one ticket to the next
        paper.Print("second");
        paper.EndDoc();
        QCOMPARE(paper.jobs().size(), 2);
        QCOMPARE(textsOf(paper.jobs()[1]), QStringList{"second"});
        QCOMPARE(paper.jobs()[1].items[0].x, 0.0);
        QCOMPARE(paper.jobs()[1].items[0].y, 0.0);
        // An end with nothing printed makes no job.
        paper.EndDoc();
        QCOMPARE(paper.jobs().size(), 2);
    }

    void killDoc_abandonsTheJob() {
        paper.Print("half");
        paper.KillDoc();
        QVERIFY(!paper.openJob());
        QCOMPARE(paper.jobs().size(), 0);
        QCOMPARE(paper.abandonedJobs().size(), 1);
        QCOMPARE(textsOf(paper.abandonedJobs()[0]), QStringList{"half"});
        QCOMPARE(paper.CurrentY(), 0.0);
    }

    // A long report runs over many pages: every line is printed, each on a page it fits on.
    void print_overflowStartsANewPage_data() {
        QTest::addColumn<double>("lengthMm");
        QTest::addColumn<int>("lines");
        QTest::newRow("short pages") << 40.0 << 100;
        QTest::newRow("A4 length") << 297.0 << 500;
    }
    void print_overflowStartsANewPage() {
        QFETCH(double, lengthMm);
        QFETCH(int, lines);
        media::PageSetup setup;
        setup.maxLengthMm = lengthMm;
        paper.setPageSetup(setup);
        paper.setFontSize(8);
        const double line = paper.TextHeight("x");
        const int perPage = int(paper.ScaleHeight() / line);
        for (int i = 0; i < lines; ++i)
            paper.Print(QString("row %1").arg(i));
        paper.EndDoc();

        const media::PrintJob& job = paper.jobs()[0];
        QStringList expected;
        for (int i = 0; i < lines; ++i)
            expected << QString("row %1").arg(i);
        QCOMPARE(textsOf(job), expected);
        QCOMPARE(job.pages, (lines + perPage - 1) / perPage);
        int row = 0;
        for (const media::PrintItem& item : job.items) {
            if (item.kind != media::PrintItem::Text) continue;
            QCOMPARE(item.page, row / perPage);
            QCOMPARE(item.y, (row % perPage) * line);
            QVERIFY(item.y + item.height <= setup.printableHeight());
            ++row;
        }
        // The paper of a full page is as long as a page may be.
        QVERIFY(qAbs(job.pageLengthMm() - lengthMm) < line / media::kTwipsPerMm + 0.01);
    }

    void newPage_startsAtTheTopOfTheNextPage() {
        paper.Print("page one");
        paper.setCurrentX(400);
        paper.NewPage();
        QCOMPARE(paper.Page(), 2);
        QCOMPARE(paper.CurrentX(), 0.0);
        QCOMPARE(paper.CurrentY(), 0.0);
        paper.Print("page two");
        paper.EndDoc();
        const media::PrintJob& job = paper.jobs()[0];
        QCOMPARE(job.pages, 2);
        QCOMPARE(job.items[2].page, 1);
        QCOMPARE(job.items[2].y, 0.0);
        QVERIFY(!paper.render(0, 100, 1).isNull());
        QVERIFY(paper.render(0, 100, 2).isNull());
    }

    // The paper is as long as the ticket on it.
    void pageLength_followsTheContent() {
        paper.setFontSize(8);
        paper.Print("one line");
        paper.EndDoc();
        for (int i = 0; i < 30; ++i)
            paper.Print("line");
        paper.EndDoc();
        const media::PageSetup setup;
        const double line = paper.TextHeight("x") / media::kTwipsPerMm;
        QVERIFY(qAbs(paper.jobs()[0].pageLengthMm() - std::max(10.0, line + 2 * setup.marginMm)) < 0.01);
        QVERIFY(qAbs(paper.jobs()[1].pageLengthMm() - (30 * line + 2 * setup.marginMm)) < 0.01);
    }

    void pageSetup_fromTheSettings_data() {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("margin");
        QTest::addColumn<double>("widthMm");
        QTest::addColumn<double>("lengthMm");
        QTest::addColumn<double>("marginMm");
        QTest::newRow("defaults") << ""
                                  << ""
                                  << "" << 80.0 << 297.0 << 4.0;
        QTest::newRow("58 mm roll") << "58"
                                    << "600"
                                    << "3.5" << 58.0 << 600.0 << 3.5;
        QTest::newRow("not numbers") << "wide"
                                     << "-1"
                                     << "x" << 80.0 << 297.0 << 4.0;
        QTest::newRow("margin eats the page") << "30"
                                              << ""
                                              << "20" << 30.0 << 297.0 << 4.0;
    }
    void pageSetup_fromTheSettings() {
        QFETCH(QString, width);
        QFETCH(QString, length);
        QFETCH(QString, margin);
        os::settings().set("printer/paper_width_mm", width);
        os::settings().set("printer/page_length_mm", length);
        os::settings().set("printer/margin_mm", margin);
        const media::PageSetup setup = media::PageSetup::fromSettings();
        QTEST(setup.widthMm, "widthMm");
        QTEST(setup.maxLengthMm, "lengthMm");
        QTEST(setup.marginMm, "marginMm");
        QCOMPARE(paper.ScaleWidth(), (setup.widthMm - 2 * setup.marginMm) * 1440 / 25.4);
    }

    // ----- A printer failure in the middle of a ticket -----

    void failAfter_throwsAndKeepsWhatCameBefore_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("keptItems");
        QTest::newRow("first line") << 0 << -1; // no job was begun
        QTest::newRow("second line") << 1 << 1;
        QTest::newRow("the picture") << 2 << 2;
        QTest::newRow("the end of the document") << 4 << 4;
    }
    void failAfter_throwsAndKeepsWhatCameBefore() {
        QFETCH(int, count);
        QFETCH(int, keptItems);
        paper.failAfter(count, "Out of paper", 482);
        int done = 0;
        try {
            paper.Print("ID: 1001");
            ++done;
            paper.Print("Draw On:  17/12/2026");
            ++done;
            paper.PaintPicture(solid(10, 10, 203.2), 0, paper.CurrentY());
            ++done;
            paper.Print("");
            ++done;
            paper.EndDoc();
            QFAIL("the printer did not fail");
        } catch (const media::PrintError& e) {
            QCOMPARE(e.number(), 482);
            QCOMPARE(e.description(), QString("Out of paper"));
            QCOMPARE(QString::fromUtf8(e.what()), QString("Out of paper"));
        }
        QCOMPARE(done, count);
        QCOMPARE(paper.jobs().size(), 0);
        QVERIFY(!paper.openJob());
        if (keptItems < 0) {
            QCOMPARE(paper.abandonedJobs().size(), 0);
        } else {
            QCOMPARE(paper.abandonedJobs().size(), 1);
            QCOMPARE(paper.abandonedJobs()[0].items.size(), keptItems);
            QCOMPARE(paper.abandonedJobs()[0].items[0].text, QString("ID: 1001"));
            QVERIFY(!paper.abandonedJobs()[0].ended);
        }
        // The printer stays broken until mended; then the next ticket starts on a clean page.
        QVERIFY_THROWS_EXCEPTION(media::PrintError, paper.Print("again"));
        paper.failAfter(-1);
        paper.Print("next ticket");
        paper.EndDoc();
        QCOMPARE(paper.jobs().size(), 1);
        QCOMPARE(textsOf(paper.jobs()[0]), QStringList{"next ticket"});
        QCOMPARE(paper.jobs()[0].items[0].y, 0.0);
        QCOMPARE(paper.operations(), 2);
    }

    // ----- Rendering a job -----

    // Texts and pictures land where they were printed, at the paper's size.
    void render_putsItemsInPlace() {
        const double dpi = 200;
        paper.setFontSize(10);
        paper.setCurrentX(1440);
        paper.setCurrentY(720);
        paper.Print("HHHH");
        paper.PaintPicture(solid(100, 50, 100), 720, 2880); // one inch by half an inch
        paper.EndDoc();
        const QImage page = paper.render(0, dpi);
        const media::PrintJob& job = paper.jobs()[0];
        const double dotsPerMm = dpi / 25.4, margin = job.setup.marginMm * dotsPerMm;
        QCOMPARE(page.width(), qCeil(80 * dotsPerMm));
        QCOMPARE(page.height(), qCeil(job.pageLengthMm() * dotsPerMm));

        // The picture: exactly its rectangle is black.
        const QRect picture(qRound(margin + dpi / 2), qRound(margin + 2 * dpi), dpi, dpi / 2);
        QImage pictureArea = page.copy(picture.adjusted(-3, -3, 3, 3));
        QCOMPARE(inked(pictureArea), QRect(3, 3, picture.width(), picture.height()));
        // The text: inside its line, starting at one inch from the left of the printable area.
        QImage textArea = page.copy(0, 0, page.width(), picture.top() - 5);
        const QRect text = inked(textArea);
        const QRectF line(margin + dpi, margin + dpi / 2, job.items[0].width * dpi / 1440,
                          job.items[0].height * dpi / 1440);
        QVERIFY2(
            line.adjusted(-1, -1, 1, 1).contains(text),
            qPrintable(
                QString("%1,%2 %3x%4").arg(text.x()).arg(text.y()).arg(text.width()).arg(text.height())));
        QVERIFY(text.left() <= line.left() + 3);                       // "H" starts at its origin
        QVERIFY(text.height() > job.items[0].height * dpi / 1440 / 2); // capital letters fill most of it
        QVERIFY(paper.render(1).isNull());
    }

    void render_cutsWhatRunsPastTheRightEdge() {
        paper.setFontSize(8);
        paper.Print(QString(200, 'W'));
        paper.EndDoc();
        const double dpi = 100, margin = paper.jobs()[0].setup.marginMm * dpi / 25.4;
        const QRect text = inked(paper.render(0, dpi));
        QVERIFY(text.right() < qCeil(margin + paper.ScaleWidth() * dpi / 1440));
    }

    // ----- Code 39 -----

    void code39_readsBackFromThePrintedTicket_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("ticket barcode") << "1001-00042";
        QTest::newRow("letters and digits") << "ABC123";
        QTest::newRow("every symbol") << "A-B.C $/+%9";
        QTest::newRow("20 digits") << "12345678901234567890";
        QTest::newRow("20 mixed") << "VX26-1217-1015.0042Z";
        QTest::newRow("one character") << "7";
    }
    void code39_readsBackFromThePrintedTicket() {
        QFETCH(QString, text);
        const QImage bars = media::code39(text);
        // Bars only: every column is one colour from top to bottom, so there is no text line.
        QCOMPARE(bars.height(), 2 * media::Code39Style().barHeight);
        for (int x = 0; x < bars.width(); ++x)
            for (int y = 1; y < bars.height(); ++y)
                QVERIFY2(bars.pixelColor(x, y) == bars.pixelColor(x, 0),
                         qPrintable(QString("column %1").arg(x)));
        // Its quiet zones are blank, and it fits the ticket's printable width with bars of at least
        // 0.19 mm, at most 0.25 mm.
        const int quiet = 2 * media::Code39Style().quietZone;
        QCOMPARE(inked(bars).left(), quiet);
        QCOMPARE(inked(bars).right(), bars.width() - 1 - quiet);
        const QSizeF size = sizeMm(bars);
        const double module = size.width() / (bars.width() / 2);
        QVERIFY2(size.width() <= 72 && module <= 0.25 && module >= 0.19, qPrintable(QString::number(module)));

        // Printed under a line, with room left below it, and read back at the printer's resolution
        // and finer.
        paper.setFontSize(8);
        paper.Print("PRINTED ON: 17/12/2026 10:05:00 AM");
        paper.PaintPicture(bars, paper.CurrentX(), paper.CurrentY());
        for (int i = 0; i < 4; ++i)
            paper.Print("");
        paper.EndDoc();
        QCOMPARE(testsupport::decodeCode39(paper.render(0)), QStringList{text});
        QCOMPARE(testsupport::decodeCode39(paper.render(0, 600)), QStringList{text});
        // Where it was put: at the print position, below the line, at the left edge.
        const media::PrintItem& picture = paper.jobs()[0].items[1];
        QCOMPARE(picture.kind, media::PrintItem::Picture);
        QCOMPARE(picture.x, 0.0);
        QCOMPARE(picture.y, paper.jobs()[0].items[0].y + paper.jobs()[0].items[0].height);
        QVERIFY(qAbs(picture.width - size.width() * media::kTwipsPerMm) < 0.5);
    }

    // zint's own picture with its text line is taller: ours has none.
    void code39_hasNoTextLine() {
        const QImage bars = media::code39("1001-00042");
        QRect below = inked(bars.copy(0, bars.height() - 10, bars.width(), 10));
        QCOMPARE(below.width(), inked(bars).width()); // the bottom rows are still bars
        QCOMPARE(inked(bars).height(), bars.height());
    }

    void code39_styleSetsTheSize() {
        media::Code39Style style;
        style.barHeight = 30;
        style.quietZone = 0;
        style.moduleMm = 0.5;
        style.maxWidthMm = 200;
        const QImage bars = media::code39("ABC", style);
        QCOMPARE(bars.height(), 60);
        QCOMPARE(inked(bars).left(), 0);
        QVERIFY(qAbs(sizeMm(bars).width() - bars.width() / 2 * 0.5) < 0.01);
        // A narrower ticket gets narrower bars.
        style.maxWidthMm = 30;
        QVERIFY(sizeMm(media::code39("ABC", style)).width() <= 30);
        // So does a narrower roll in the settings.
        os::settings().set("printer/paper_width_mm", "58");
        QVERIFY(sizeMm(media::code39("12345678901234567890")).width() <= 50);
    }

    void code39_refusesWhatItCannotEncode_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("lower case") << "abc123";
        QTest::newRow("one lower-case letter") << "1001-0004a";
        QTest::newRow("underscore") << "A_B";
        QTest::newRow("start character") << "A*B";
        QTest::newRow("accented") << QString::fromUtf8("\xc3\x84"
                                                       "B");
        QTest::newRow("new line") << "AB\n";
        QTest::newRow("empty") << "";
    }
    void code39_refusesWhatItCannotEncode() {
        QFETCH(QString, text);
        QVERIFY(!media::isCode39(text));
        try {
            media::code39(text);
            QFAIL("the text was encoded");
        } catch (const media::PrintError& e) {
            QCOMPARE(e.number(), media::PrintError::kInvalidValue);
            QVERIFY(!e.description().isEmpty());
        }
    }

    // ----- The installed printer -----

    void printer_isTheRealOneUnlessReplaced() {
        media::useQtPrinter(); // as the program does at start
        media::Printer& real = media::printer();
        QVERIFY(dynamic_cast<media::QtPrinter*>(&real));
        media::setPrinter(&paper);
        QCOMPARE(&media::printer(), static_cast<media::Printer*>(&paper));
        media::printer().Print("via the installed printer");
        media::printer().EndDoc();
        QCOMPARE(paper.jobs().size(), 1);
        media::setPrinter(nullptr);
        QCOMPARE(&media::printer(), &real);
    }

    // ----- The real printer, to PDF files -----

    void qtPrinter_eachJobIsAPdfFile() {
        const QString folder = tmp.path() + "/spool/tickets"; // made when missing
        os::settings().set("printer/pdf_folder", folder);
        media::QtPrinter printer;
        printer.Print("ID: 1001");
        printer.PaintPicture(media::code39("1001-00042"), 0, printer.CurrentY());
        printer.EndDoc();
        printer.Print("a receipt");
        printer.EndDoc();
        const QStringList files = pdfFiles(folder);
        QCOMPARE(files, QStringList({"ticket-20261217-101500-001.pdf", "ticket-20261217-101500-002.pdf"}));
        for (const QString& name : files) {
            QFile f(QDir(folder).filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray pdf = f.readAll();
            QVERIFY(pdf.startsWith("%PDF"));
            QVERIFY(pdf.size() > 500);
        }
        // A second later, the numbers start again; a file taken away does not reorder them.
        QFile::remove(QDir(folder).filePath(files[0]));
        os::Clock::advance(1);
        printer.Print("x");
        printer.EndDoc();
        os::Clock::advance(-1);
        printer.Print("y");
        printer.EndDoc();
        QCOMPARE(pdfFiles(folder),
                 QStringList({"ticket-20261217-101500-002.pdf", "ticket-20261217-101500-003.pdf",
                              "ticket-20261217-101501-001.pdf"}));
    }

    // A ticket's barcode claims its win: its file, and the folder that lists it, are the terminal's
    // user's alone, also in a folder the installation made readable to all.
    void qtPrinter_filesAreTheUsersAlone() {
        const QString folder = tmp.path() + "/private/tickets";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                  QFile::ExeOther));
        os::settings().set("printer/pdf_folder", folder);
        const mode_t before = ::umask(022); // what a desktop session usually has
        media::QtPrinter printer;
        for (int i = 0; i < 2; ++i) { // the first file, and one from the spare made beside it
            printer.Print("ID: 1001");
            printer.EndDoc();
        }
        ::umask(before);
        const QStringList files = pdfFiles(folder);
        QCOMPARE(files.size(), 2);
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        for (const QString& name : files)
            QCOMPARE(QFile::permissions(QDir(folder).filePath(name)) & others, QFile::Permissions());
        QCOMPARE(QFile::permissions(folder) & others, QFile::Permissions());
    }

    // A printer starting on a folder that already holds tickets (an earlier run) numbers after the
    // highest ticket of the same second, partial files included; other names and other seconds
    // do not count.
    void qtPrinter_numbersFollowTheFolder() {
        const QString folder = tmp.path() + "/earlier";
        QVERIFY(QDir().mkpath(folder));
        for (const char* name :
             {"ticket-20261217-101500-005.pdf", "ticket-20261217-101500-007.pdf.part",
              "ticket-20261217-101500-012.pdf.old", "ticket-20261217-101500-x13.pdf",
              "ticket-20261217-101459-030.pdf", "ticket-20261217-10150-040.pdf", "notes.txt"}) {
            QFile f(QDir(folder).filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        os::settings().set("printer/pdf_folder", folder);
        media::QtPrinter printer;
        printer.Print("after a restart");
        printer.EndDoc();
        QVERIFY(QFile::exists(QDir(folder).filePath("ticket-20261217-101500-008.pdf")));
        QCOMPARE(pdfFiles(folder).size(), 8);
    }

    // Files that appear in the folder after the printer has started numbering there (a ticket
    // copied back, a file half written by something else) are never written over: the ticket
    // takes the next free number and the files stay as they were.
    void qtPrinter_neverWritesOverAFile() {
        const QString folder = tmp.path() + "/taken";
        os::settings().set("printer/pdf_folder", folder);
        media::QtPrinter printer;
        printer.Print("first");
        printer.EndDoc();
        QCOMPARE(pdfFiles(folder), QStringList{"ticket-20261217-101500-001.pdf"});
        const QStringList foreign = {"ticket-20261217-101500-002.pdf", "ticket-20261217-101500-003.pdf.part"};
        for (const QString& name : foreign) {
            QFile f(QDir(folder).filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a ticket");
        }
        printer.Print("second");
        printer.EndDoc();
        QCOMPARE(pdfFiles(folder), QStringList({"ticket-20261217-101500-001.pdf", foreign[0], foreign[1],
                                                "ticket-20261217-101500-004.pdf"}));
        for (const QString& name : foreign) {
            QFile f(QDir(folder).filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("not a ticket"));
        }
        QFile last(QDir(folder).filePath("ticket-20261217-101500-004.pdf"));
        QVERIFY(last.open(QIODevice::ReadOnly));
        QVERIFY(last.readAll().startsWith("%PDF"));
    }

    // The printer makes the next ticket's file ahead: a ticket still goes where the setting says when
    // the job is printed, the folder it left or lost holds nothing more, and a folder taken away
    // is made again.
    void qtPrinter_followsTheFolderItPrintsTo() {
        const QString first = tmp.path() + "/first", second = tmp.path() + "/second";
        os::settings().set("printer/pdf_folder", first);
        media::QtPrinter printer;
        printer.Print("one");
        printer.EndDoc();
        os::settings().set("printer/pdf_folder", second);
        printer.Print("two");
        printer.EndDoc();
        QCOMPARE(pdfFiles(first), QStringList{"ticket-20261217-101500-001.pdf"});
        QCOMPARE(pdfFiles(second), QStringList{"ticket-20261217-101500-001.pdf"});
        QVERIFY(QDir(second).removeRecursively());
        printer.Print("three");
        printer.EndDoc();
        QCOMPARE(pdfFiles(first), QStringList{"ticket-20261217-101500-001.pdf"});
        QCOMPARE(pdfFiles(second), QStringList{"ticket-20261217-101500-002.pdf"});
        QString error;
        QCOMPARE(testsupport::pdfLines(QDir(second).filePath("ticket-20261217-101500-002.pdf"), &error),
                 QStringList{"three"});
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void qtPrinter_pageIsTheRollWidthAndTheTicketLength_data() {
        QTest::addColumn<QString>("width");
        QTest::addColumn<double>("widthMm");
        QTest::newRow("default roll") << "" << 80.0;
        QTest::newRow("58 mm roll") << "58" << 58.0;
    }
    void qtPrinter_pageIsTheRollWidthAndTheTicketLength() {
        QFETCH(QString, width);
        QFETCH(double, widthMm);
        const QString folder = tmp.path() + "/width" + width;
        os::settings().set("printer/pdf_folder", folder);
        os::settings().set("printer/paper_width_mm", width);
        media::QtPrinter printer;
        printer.setFontSize(8);
        for (int lines : {3, 30}) {
            for (int i = 0; i < lines; ++i)
                printer.Print("line");
            printer.EndDoc();
        }
        const QStringList files = pdfFiles(folder);
        QCOMPARE(files.size(), 2);
        QList<QSizeF> pages;
        for (const QString& name : files) {
            QFile f(QDir(folder).filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QList<QSizeF> boxes = mediaBoxes(f.readAll());
            QCOMPARE(boxes.size(), 1);
            pages << boxes[0];
        }
        const double line = printer.TextHeight("x") / media::kTwipsPerMm;
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(qAbs(pages[i].width() - widthMm * kPointsPerMm) < 1,
                     qPrintable(QString::number(pages[i].width())));
            const double lengthMm = (i == 0 ? 3 : 30) * line + 2 * 4;
            QVERIFY2(qAbs(pages[i].height() - lengthMm * kPointsPerMm) < 1,
                     qPrintable(QString::number(pages[i].height())));
        }
    }

    // What a reader of the PDF file sees: the lines in their order, and a barcode that scans.
    void qtPrinter_pdfReadsBack() {
        const QString folder = tmp.path() + "/readback";
        os::settings().set("printer/pdf_folder", folder);
        media::QtPrinter printer;
        const QStringList lines = {"Vexomar", "ID: 1001 Barcode: 1001-00042", "Qty.:7 Amt Rs.:14.00"};
        const double sizes[] = {20, 10, 8};
        for (int i = 0; i < 3; ++i) {
            printer.setFontSize(sizes[i]);
            printer.Print(lines[i]);
        }
        printer.PaintPicture(media::code39("1001-00042"), printer.CurrentX(), printer.CurrentY());
        for (int i = 0; i < 4; ++i)
            printer.Print("");
        printer.EndDoc();
        QCOMPARE(pdfFiles(folder).size(), 1);
        const QString pdf = QDir(folder).filePath(pdfFiles(folder).value(0));
        QString error;
        const QStringList read = testsupport::pdfLines(pdf, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(read, lines);
        for (int dpi : {203, 600}) {
            const QImage page = testsupport::pdfPage(pdf, dpi, &error);
            QVERIFY2(!page.isNull(), qPrintable(error));
            QCOMPARE(testsupport::decodeCode39(page), QStringList{"1001-00042"});
        }
        // On the paper at its own size, at the left margin: the last inked row is the barcode's.
        const QImage page = testsupport::pdfPage(pdf, 600, &error).convertToFormat(QImage::Format_Grayscale8);
        QVERIFY2(!page.isNull(), qPrintable(error));
        const QRect ink = inked(page);
        const QRect bottomRow = inked(page.copy(0, ink.bottom(), page.width(), 1));
        const double dotsPerMm = 600 / 25.4;
        const QSizeF bars = sizeMm(media::code39("1001-00042"));
        const double quietMm =
            2 * media::Code39Style().quietZone * bars.width() / media::code39("1001-00042").width();
        QVERIFY2(qAbs(bottomRow.width() / dotsPerMm - (bars.width() - 2 * quietMm)) < 0.5,
                 qPrintable(QString::number(bottomRow.width() / dotsPerMm)));
        QVERIFY2(qAbs(bottomRow.left() / dotsPerMm - (4 + quietMm)) < 0.5,
                 qPrintable(QString::number(bottomRow.left() / dotsPerMm)));
    }

    void qtPrinter_unwritableFolderFails() {
        // A folder that cannot be made: its parent is a file.
        QFile blocker(tmp.path() + "/not-a-folder");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        os::settings().set("printer/pdf_folder", blocker.fileName() + "/tickets");
        media::QtPrinter printer;
        try {
            printer.Print("ID: 1001");
            QFAIL("the job was taken");
        } catch (const media::PrintError& e) {
            QCOMPARE(e.number(), media::PrintError::kPrinterError);
            QVERIFY2(e.description().contains("not-a-folder"), qPrintable(e.description()));
        }
        QVERIFY(!printer.openJob());
    }

    // The folder goes away while a ticket is being printed: the end of the document fails, nothing
    // half-written is left, and the printer works again once the folder is back.
    void qtPrinter_folderLostBeforeTheEnd() {
        const QString folder = tmp.path() + "/lost";
        os::settings().set("printer/pdf_folder", folder);
        media::QtPrinter printer;
        printer.Print("ID: 1001");
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY_THROWS_EXCEPTION(media::PrintError, printer.EndDoc());
        QVERIFY(!printer.openJob());
        QVERIFY(QFile::remove(folder));
        printer.Print("next");
        printer.EndDoc();
        QCOMPARE(pdfFiles(folder), QStringList{"ticket-20261217-101500-001.pdf"});
    }

    void qtPrinter_noPrinterAtAll() {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer; the test would print on it");
        media::QtPrinter printer;
        try {
            printer.Print("ID: 1001");
            QFAIL("the job was taken");
        } catch (const media::PrintError& e) {
            QCOMPARE(e.number(), media::PrintError::kNoPrinter);
        }
        QVERIFY(!printer.openJob());
    }
};

VX_TEST_MAIN(TestMedia)
#include "tst_media.moc"
