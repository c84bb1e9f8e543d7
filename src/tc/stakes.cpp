#include "app/session.h"
#include "app/waitbox.h"
#include "games/tc/tcstakes.h"
#include "shared/formats.h"
#include "tcscreen.h"

#include <QRandomGenerator>

// The stake entry of the TC screen: number buttons, chip overlays, chips, lucky picks, the copy to
// all rooms and the double-up. Every path writes box texts only; the boxes' change handler mirrors
// and counts each write.
namespace tc {

using tcbets::Part;

namespace {
constexpr int kCells[] = {10, 100, 1000};
int cellsOf(Part part) {
    return kCells[int(part)];
}
bool mouseMode() {
    return app::session().mouseplay != 0;
}
} // namespace

void TcScreen::wireStakes() {
    chips.Click = [this](int i) { chips_Click(i); };
    ns.Click = [this](int i) { cell_Click(Part::Single, i); };
    n.Click = [this](int i) { cell_Click(Part::Double, i); };
    nt.Click = [this](int i) { cell_Click(Part::Triple, i); };
    // A press anywhere on an overlay is the one overlay press of its cell.
    auto press = [this](Part part) {
        return [this, part](int i, int button, int, float, float) { overlay_MouseDown(part, i, button); };
    };
    for (const Part part : {Part::Single, Part::Double, Part::Triple}) {
        const Overlays o = overlays(part);
        o.chip.MouseDown = press(part);
        o.number.MouseDown = press(part);
        o.stake.MouseDown = press(part);
    }
    TLP.MouseDown = [this](int i, int button, int, float, float) { TLP_MouseDown(i, button); };
    DLP.MouseDown = [this](int i, int button, int, float, float) { DLP_MouseDown(i, button); };
    sall.Click = [this] { sall_Click(); };
    dblup.Click = [this] { dblup_Click(); };
    seqty.KeyPress = [this](int i, int& k) { stake_KeyPress(Part::Single, i, k); };
    deqty.KeyPress = [this](int i, int& k) { stake_KeyPress(Part::Double, i, k); };
    teqty.KeyPress = [this](int i, int& k) { stake_KeyPress(Part::Triple, i, k); };
    seqty.GotFocus = [this](int i) { stake_GotFocus(Part::Single, i); };
    deqty.GotFocus = [this](int i) { stake_GotFocus(Part::Double, i); };
    teqty.GotFocus = [this](int i) { stake_GotFocus(Part::Triple, i); };
    // A right press makes the box read-only, so that its menu pastes nothing; a press of another
    // button, or the next key down, makes it editable again.
    for (ui::ControlArray<ui::TextBox>* boxes : {&seqty, &deqty, &teqty})
        boxes->MouseDown = [boxes](int i, int button, int, float, float) {
            boards::StakeBox::rightLock((*boxes)[i], button);
        };
}

ui::CommandButton& TcScreen::numberButton(Part part, int cell) {
    return part == Part::Single ? ns[cell] : part == Part::Double ? n[cell] : nt[cell];
}

void TcScreen::showOverlay(Part part, int cell) {
    // A refused first stake leaves the cell empty: its button stays in view.
    if (stakeBox(part, cell).Text().isEmpty()) return;
    ui::Frame& f = overlay(part, cell);
    const ui::CommandButton& b = numberButton(part, cell);
    f.setLeft(b.Left());
    f.setTop(b.Top());
    f.setVisible(true);
    overlayLabel(part, cell).setCaption(stakeBox(part, cell).Text());
}

void TcScreen::setChip(int worth) {
    chip_ = worth;
    selqty.setCaption(QString::number(worth));
}

void TcScreen::refuseTotal() {
    if (bulk_) {
        ++refused_;
        return;
    }
    ui::msgbox(QStringLiteral("Quantity Limit Exceeded: a ticket holds at most %1.").arg(tcstakes::kMaxTotal),
               ui::vbExclamation, "Vexomar");
}

template <typename Step> void TcScreen::bulk(Step step) {
    const bool outer = !bulk_;
    if (outer) {
        bulk_ = true;
        refused_ = 0;
    }
    step();
    if (!outer) return;
    bulk_ = false;
    if (totalsDue_) showTotals();
    if (refused_ > 0) refuseTotal();
}

void TcScreen::chips_Click(int Index) {
    const std::optional<stakechips::Chip> chip = stakechips::chip(Index);
    if (!chip) return;
    for (ui::Image& c : chips)
        c.setBorderStyle(ui::vbBSNone);
    chips[Index].setBorderStyle(ui::vbFixedSingle);
    setChip(chip->worth);
    line.info.setCaption(chip->info);
}

void TcScreen::cell_Click(Part part, int cell) {
    if (betlock) return;
    ui::TextBox& box = stakeBox(part, cell);
    if (mouseMode()) {
        box.setText(stakechips::added(box.Text(), chipWorth()));
        showOverlay(part, cell);
        return;
    }
    // Keyboard mode: one box of the part open at a time, in place of its button.
    closeBoxes(part, cell, true);
    for (int k = 0; k <= 9; ++k)
        for (ui::TextBox* line : {&t_txt_hori[k], &t_txt_ver[k], &d_txt_hori[k], &d_txt_ver[k]})
            line->setVisible(false);
    numberButton(part, cell).setVisible(false);
    box.setVisible(true);
    box.SetFocus();
}

void TcScreen::openFirstBox() {
    if (mouseMode()) return;
    nt.Click(100 * app::session().curroom);
}

void TcScreen::stake_GotFocus(Part part, int cell) {
    // The boxes of the other parts close, so one stake box stands open on the screen.
    for (const Part other : {Part::Single, Part::Double, Part::Triple})
        if (other != part) closeBoxes(other, -1, false);
    entry_.gotFocus(stakeBox(part, cell));
}

void TcScreen::closeBoxes(Part part, int except, bool always) {
    // Walked on the boxes' own flags, box and button side by side: of a thousand boxes a move
    // changes one or two, and a call for each of the others would cost it more than its focus.
    ui::ControlArray<ui::TextBox>& boxes = part == Part::Single   ? seqty
                                           : part == Part::Double ? deqty
                                                                  : teqty;
    ui::ControlArray<ui::CommandButton>& buttons = part == Part::Single ? ns : part == Part::Double ? n : nt;
    auto button = buttons.begin();
    int k = 0;
    for (ui::TextBox& box : boxes) {
        ui::CommandButton& under = *button;
        ++button;
        if (k++ == except) continue;
        const bool open = box.Visible();
        if (open) box.setVisible(false);
        if ((open || always) && !under.Visible()) under.setVisible(true);
    }
}

void TcScreen::stake_KeyPress(Part part, int cell, int& KeyAscii) {
    entry_.keyPress(stakeBox(part, cell), KeyAscii);
}

void TcScreen::overlay_MouseDown(Part part, int cell, int Button) {
    if (betlock) return;
    pressSound("btnsound.wav");
    ui::TextBox& box = stakeBox(part, cell);
    const std::optional<QString> text =
        stakechips::pressed(box.Text(), chipWorth(), stakechips::Button(Button));
    if (!text) return;
    box.setText(*text);
    if (box.Text().isEmpty()) overlay(part, cell).setVisible(false);
    overlayLabel(part, cell).setCaption(box.Text());
}

void TcScreen::TLP_MouseDown(int Index, int Button) {
    if (Index < 0 || Index > 6) return;
    luckyPress(Part::Triple, 100 * app::session().curroom, stakechips::kLuckyPicks[Index], Button);
}

void TcScreen::DLP_MouseDown(int Index, int Button) {
    if (Index < 0 || Index > 6) return;
    luckyPress(Part::Double, 0, tcstakes::kDoublePicks[Index], Button);
}

void TcScreen::luckyPress(Part part, int first, int count, int Button) {
    if (betlock) return;
    pressSound("select.wav");
    bulk([&] {
        // Every press starts from an empty range: picks never pile up.
        for (int c = first; c < first + 100; ++c) {
            ui::TextBox& box = stakeBox(part, c);
            if (!box.Text().isEmpty()) box.setText(QString());
            box.setVisible(false);
            numberButton(part, c).setVisible(true);
            overlay(part, c).setVisible(false);
        }
        if (Button == int(stakechips::Button::Right)) return;
        const QList<int> picks = stakechips::luckypick(*QRandomGenerator::global(), first, 100, count);
        const QString stake = QString::number(chip_);
        for (const int c : picks) {
            stakeBox(part, c).setText(stake);
            if (mouseMode()) showOverlay(part, c);
        }
        if (!mouseMode() && !picks.isEmpty()) {
            // The last pick stands open for typing.
            stakeBox(part, picks.last()).setVisible(true);
            numberButton(part, picks.last()).setVisible(false);
        }
    });
}

void TcScreen::sall_Click() {
    if (quietUntick_) return;
    // The work runs under the wait box, which paints before it starts.
    ui::forms().get<app::WaitBox>().Show(this);
    ui::doevents();
    if (!isLoaded()) return;
    if (sall.Value() == 1) {
        // For each ending the lowest room holding a stake gives its text to all ten rooms; the
        // stakes of higher rooms on that ending give way.
        QStringList texts;
        texts.reserve(1000);
        for (ui::TextBox& box : teqty)
            texts << box.Text();
        const tcstakes::RoomCopy copy = tcstakes::copyToAllRooms(texts);
        // The whole copy or none of it: a copy the ticket cannot carry leaves every stake as it was.
        QList<stakerules::Tally::Value> values;
        for (int c = 0; c < 1000; ++c)
            if (copy.texts[c] != texts[c])
                values.append({tallyBox(Part::Triple, c), fmt::val(copy.texts[c])});
        if (!copy.any) {
            ui::msgbox("Select at Least one room!!!", ui::vbInformation, "Vexomar");
            if (!isLoaded()) return;
            sall.setValue(0); // its own click empties the triple line boxes
        } else if (!tally_.wouldFit(values)) {
            refuseTotal();
            if (!isLoaded()) return;
            quietUntick_ = true;
            sall.setValue(0);
            quietUntick_ = false;
        } else {
            bulk([&] {
                for (int c = 0; c < 1000; ++c) {
                    if (copy.texts[c] == texts[c] && fmt::val(texts[c]) <= 0) continue;
                    if (teqty[c].Text() != copy.texts[c]) teqty[c].setText(copy.texts[c]);
                    if (mouseMode()) showOverlay(Part::Triple, c);
                }
            });
        }
    } else {
        // Unticked: every triple stake and triple line box is emptied.
        bulk([&] {
            for (int i = 0; i < 1000; ++i) {
                if (i < 100) {
                    if (!t_txt_ver[i].Text().isEmpty()) t_txt_ver[i].setText(QString());
                    if (!t_txt_hori[i].Text().isEmpty()) t_txt_hori[i].setText(QString());
                }
                if (!teqty[i].Text().isEmpty()) teqty[i].setText(QString());
                if (mouseMode()) {
                    tfm[i].setVisible(false);
                    tlbl[i].setCaption(QString());
                }
            }
        });
    }
    ui::forms().unload<app::WaitBox>();
}

void TcScreen::dblup_Click() {
    // The whole double-up or none of it: the ticket must still be sellable afterwards. Counted in
    // the order it writes the boxes.
    QList<stakerules::Tally::Value> values;
    for (int i = 0; i < 1000; ++i)
        for (const Part part : {Part::Triple, Part::Double, Part::Single}) {
            if (i >= cellsOf(part)) continue;
            if (const std::optional<QString> d = stakechips::doubled(stakeBox(part, i).Text()))
                values.append({tallyBox(part, i), fmt::val(*d)});
        }
    if (!tally_.wouldFit(values)) {
        refuseTotal();
        return;
    }
    bulk([&] {
        for (int i = 0; i < 1000; ++i)
            for (const Part part : {Part::Triple, Part::Double, Part::Single}) {
                if (i >= cellsOf(part)) continue;
                ui::TextBox& box = stakeBox(part, i);
                if (const std::optional<QString> d = stakechips::doubled(box.Text())) box.setText(*d);
            }
    });
}

} // namespace tc
