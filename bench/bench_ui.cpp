// The UI kit on the biggest screens: loading and scaling a form of 7,000 controls, showing it, and a
// stake write whose Change recounts the whole ticket. The floors, from the same run: the widgets on
// view made bare, as a plain Qt program makes them, shown, painted and closed (barewindow.h); and the
// same stake writes on 1,332 plain line edits, each recounting every one (barestakes.h).
#include "barestakes.h"
#include "barewindow.h"
#include "benchutil.h"
#include "platform/ui/ui.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kCells = 1000;
bool g_allRooms = false; // every room on view, stacked, as a screen is before its first room switch

// A screen as big as the triple-chance one: 1,000 stake cells in ten room frames, each cell with its
// button, an overlay label, a chip image, a name label, an outline and a win mark: 7,000 controls.
class bigscreen : public ui::Form {
public:
    bigscreen() : Form("bigscreen") {
        Move(0, 0, 15360, 11520);
        for (int k = 0; k < 10; ++k) {
            rooms[k].Move(150, 1500, 9000, 6600);
            rooms[k].setVisible(g_allRooms || k == 0);
        }
        for (int i = 0; i < kCells; ++i) {
            const double x = 60 + 890 * (i % 10), y = 300 + 620 * ((i % 100) / 10);
            stake[i].Move(x, y, 420, 285);
            stake[i].setFont("Arial", 9, true);
            stake[i].setMaxLength(3);
            stake[i].setNoPaste(true);
            button[i].Move(x + 430, y, 420, 285);
            button[i].setCaption(QString::number(i));
            overlay[i].Move(x, y, 420, 285);
            overlay[i].setBackStyle(ui::vbTransparent);
            chip[i].Move(x + 430, y, 285, 285);
            chip[i].setStretch(true);
            name[i].Move(x, y + 290, 850, 240);
            name[i].setCaption(QString("%1").arg(i, 3, 10, QChar('0')));
            outline[i].Move(x - 30, y - 30, 910, 590);
            win[i].Move(x, y, 850, 285);
            win[i].setVisible(false);
        }
        stake.Change = [this](int Index) { ++changes, lastIndex = Index; };
        stake.KeyPress = [](int, int& KeyAscii) {
            if (KeyAscii != 8 && (KeyAscii < '0' || KeyAscii > '9')) KeyAscii = 0;
        };
        button.Click = [this](int Index) { stake[Index].setText(QString::number(stake[Index].Val() + 1)); };
    }
    void Form_Load() override { ui::scaleform(*this); }

    ui::ControlArray<ui::Frame> rooms{this, "rooms", 0, 9};
    // Each room frame holds the cells of its hundred.
    ui::Container* room(int i) { return &rooms[i / 100]; }
    ui::ControlArray<ui::TextBox> stake{[this](int i) { return room(i); }, "stake", 0, kCells - 1};
    ui::ControlArray<ui::CommandButton> button{[this](int i) { return room(i); }, "button", 0, kCells - 1};
    ui::ControlArray<ui::Label> overlay{[this](int i) { return room(i); }, "overlay", 0, kCells - 1};
    ui::ControlArray<ui::Image> chip{[this](int i) { return room(i); }, "chip", 0, kCells - 1};
    ui::ControlArray<ui::Label> name{[this](int i) { return room(i); }, "name", 0, kCells - 1};
    ui::ControlArray<ui::Shape> outline{[this](int i) { return room(i); }, "outline", 0, kCells - 1};
    ui::ControlArray<ui::Label> win{[this](int i) { return room(i); }, "win", 0, kCells - 1};
    int changes = 0, lastIndex = -1;
};

// The whole ticket of a screen: 1,332 stake boxes whose every change recounts all of them.
class ticket : public ui::Form {
public:
    ticket() : Form("ticket") {
        Move(0, 0, 15360, 11520);
        for (int i = 0; i < kBoxes; ++i)
            box[i].Move(60 + 420 * (i % 36), 60 + 300 * (i / 36), 400, 285);
        qty.Move(60, 11200, 1500, 285);
        box.Change = [this](int) { recount(); };
    }
    void recount() {
        double total = 0;
        for (const ui::TextBox& b : box)
            total += b.Val();
        qty.setCaption(QString::number(total));
        last = total;
    }
    static constexpr int kBoxes = 1332;
    ui::ControlArray<ui::TextBox> box{this, "box", 0, kBoxes - 1};
    ui::Label qty{this, "qty"};
    double last = 0;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::setScreenSizeForTest(1280, 1024);

    // (a) Load and scale a 7,000-control form; then its first show, which makes the widgets of the
    // controls on view: one room of ten, or all of them. The whole (load, show, paint and close)
    // against the same widgets made bare.
    int controls = 0;
    std::vector<double> load;
    const auto openAndClose = [&] {
        QElapsedTimer clock;
        clock.start();
        bigscreen& f = ui::forms().get<bigscreen>();
        load.push_back(clock.nsecsElapsed() / 1000.0);
        controls = int(f.Controls().size());
        f.Show();
        ui::doevents();
        ui::forms().unloadAll();
    };
    for (const bool all : {false, true}) {
        g_allRooms = all;
        bigscreen& f = ui::forms().get<bigscreen>();
        f.Show();
        ui::doevents();
        bench::BareWindows bare(ui::forms().list());
        ui::forms().unloadAll();
        const auto [whole, floor] = bench::medianPairMicros(7, openAndClose, [&] {
            bare.open();
            bare.close();
        });
        if (!all) std::printf("form of %d controls, scaled to 1280 x 1024\n", controls);
        char what[96];
        std::snprintf(what, sizeof what, "load, show, paint and close, %s (median)",
                      all ? "all rooms on view" : "one room on view");
        char floorWhat[96];
        std::snprintf(floorWhat, sizeof floorWhat, "its %d widgets bare, shown, painted, closed",
                      bare.widgets());
        bench::reportAgainstFloor(what, whole, floorWhat, floor, 2.0, 300000);
    }
    bench::report("  of which the load and scale of 7,000 controls (median)", median(load), 300000);

    // (b) 1,200 values copied into the stake boxes, each write recounting all 1,332 boxes.
    ticket& t = ui::forms().get<ticket>();
    t.Show();
    ui::doevents();
    int round = 0;
    bench::BareStakes bare(ticket::kBoxes, bench::BareStakes::Count::Afresh);
    const auto [copy, copyFloor] = bench::medianPairMicros(
        21,
        [&] {
            ++round;
            for (int i = 0; i < 1200; ++i)
                t.box[i].setText(QString::number((i + round) % 10 + 1));
        },
        [&] {
            for (int i = 0; i < 1200; ++i)
                bare[i].setText(QString::number((i + round) % 10 + 1));
        });
    if (t.last <= 0 || bare.total() <= 0) std::abort();
    bench::reportAgainstFloor("copy 1,200 stakes, each write recounting 1,332 boxes", copy,
                              "the same on 1,332 line edits, each write recounting, bare", copyFloor, 2.0,
                              50000);
    std::printf("  per write and recount: %.2f us\n", copy / 1200);
    ui::forms().unloadAll();
    return 0;
}
