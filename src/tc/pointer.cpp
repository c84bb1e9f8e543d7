// The pointer side of the TC stake entry: the press sounds, the enlarged look of the chip and
// lucky pick under the pointer, and the popup of a cell's stake and possible win.
#include "app/services.h"
#include "games/tc/tcstakes.h"
#include "platform/media/sound.h"
#include "platform/ui/scaler.h"
#include "tcscreen.h"

namespace tc {

using tcbets::Part;

namespace {
constexpr double kPx = ui::TwipsPerPixel;
constexpr int kRest = 30;     // a chip or lucky pick at rest, in design pixels
constexpr int kEnlarged = 40; // under the pointer
const QString kButtonSound = QStringLiteral("btnsound.wav");
const QString kSelectSound = QStringLiteral("select.wav");
} // namespace

void TcScreen::wirePointer() {
    auto numberPress = [this](int, int, int, float, float) { pressSound(kButtonSound); };
    ns.MouseDown = numberPress;
    n.MouseDown = numberPress;
    nt.MouseDown = numberPress;
    auto hover = [this](Part part) {
        return [this, part](int i, int, int, float, float) { cell_MouseMove(part, i); };
    };
    ns.MouseMove = hover(Part::Single);
    n.MouseMove = hover(Part::Double);
    nt.MouseMove = hover(Part::Triple);
    // A release over an overlay's labels lets the next press sound, as a movement does.
    auto released = [this](int, int, int, float, float) { pointerMoved(); };
    for (const Part part : {Part::Single, Part::Double, Part::Triple}) {
        const Overlays o = overlays(part);
        o.chip.MouseMove = hover(part);
        o.number.MouseMove = hover(part);
        o.stake.MouseMove = hover(part);
        o.number.MouseUp = released;
        o.stake.MouseUp = released;
    }
    chips.MouseDown = [this](int, int, int, float, float) { pressSound(kSelectSound); };
    chips.MouseMove = [this](int i, int, int, float, float) { chips_MouseMove(i); };
    TLP.MouseMove = [this](int i, int, int, float, float) { TLP_MouseMove(i); };
    DLP.MouseMove = [this](int i, int, int, float, float) { DLP_MouseMove(i); };
    frmtab.MouseDown = [this](int, int, int, float, float) { pressSound(kButtonSound); };
    frmtab.MouseMove = [this](int, int, int, float, float) { pointerMoved(); };
    tools.clear.MouseDown = [this](int, int, float, float) { pressSound("cls.wav"); };
    tools.clear.MouseMove = [this](int, int, float, float) { pointerMoved(); };
    dblup.MouseDown = [this](int, int, float, float) { pressSound("popup.wav"); };
    dblup.MouseMove = [this](int, int, float, float) { pointerMoved(); };
    image3.MouseMove = [this](int, int, float, float) { image3_MouseMove(); };
}

void TcScreen::pressSound(const QString& wave) {
    if (!hoversnd) media::sndPlaySound(app::programFolder() + "/" + wave);
    hoversnd = true;
}

void TcScreen::cell_MouseMove(Part part, int cell) {
    pointerMoved();
    const QString stake = stakeBox(part, cell).Text();
    if (stake.isEmpty()) {
        fplayed.setVisible(false);
        return;
    }
    const ui::CommandButton& b = numberButton(part, cell);
    double left = 0, top = 0;
    switch (part) {
    case Part::Single:
        // Above the digit, over its top right corner.
        left = b.Left() + b.Width() - b.Width() / 10;
        top = b.Top() - b.Height() - b.Height() / 10;
        break;
    case Part::Double:
        left = b.Left() + b.Width() - b.Width() / 5;
        top = b.Top() - b.Height() - b.Height() / 3;
        break;
    case Part::Triple:
        // Left of the triple, its right tenth over the button's left edge: the button's place in
        // its room is counted from the grid frame's corner, the room frame's own offset (under the
        // room tabs) left out, so the popup's middle stands that much above the button's top edge.
        left = tmainfrm.Left() + b.Left() - fplayed.Width() * 90 / 100;
        top = tmainfrm.Top() + b.Top() - fplayed.Height() / 2;
        break;
    }
    fplayed.Move(left, top);
    pno.setCaption(cells::tccodes(part).code(cell));
    plamt.setCaption(stake);
    wamt.setCaption(tcstakes::possibleWin(part, stake));
    fplayed.setVisible(true);
}

void TcScreen::restSize(ui::Image& image, bool enlarged) {
    const int size = enlarged ? kEnlarged : kRest;
    const double w = size * kPx * ui::scalex, h = size * kPx * ui::scaley;
    if (image.Width() != w) image.setWidth(w);
    if (image.Height() != h) image.setHeight(h);
}

void TcScreen::chips_MouseMove(int Index) {
    for (int i = 0; i <= 8; ++i)
        restSize(chips[i], i == Index);
    pointerMoved();
}

void TcScreen::TLP_MouseMove(int Index) {
    for (int i = 0; i <= 6; ++i)
        restSize(TLP[i], i == Index);
    pointerMoved();
}

void TcScreen::DLP_MouseMove(int Index) {
    for (int i = 0; i <= 6; ++i)
        restSize(DLP[i], i == Index);
    pointerMoved();
}

void TcScreen::image3_MouseMove() {
    line.info.setCaption("Place your Chips");
    fplayed.setVisible(false);
    for (ui::Image& c : chips)
        restSize(c, false);
    for (ui::Image& p : TLP)
        restSize(p, false);
    for (ui::Image& p : DLP)
        restSize(p, false);
}

} // namespace tc
