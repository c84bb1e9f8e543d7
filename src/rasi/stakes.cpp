// The stake entry of the RASI screen: every stake box's change handling (mirror, count, tab marks),
// the line boxes, the typed entry, the copy to all series, Clear and double-up, chips and pointer
// presses, and the lucky picks. Every path writes box texts only; the boxes' change handling
// mirrors and counts each write.
#include "app/session.h"
#include "app/theme.h"
#include "app/waitbox.h"
#include "rasiscreen.h"
#include "shared/bettext.h"
#include "shared/formats.h"
#include "shared/stakechips.h"
#include "shared/stakerules.h"

#include <QRandomGenerator>

namespace rasi {

using rasibets::Part;

namespace {
// Each cell a lucky pick draws takes one unit, as selqty shows.
const QString kLuckyStake = QStringLiteral("1");

bool mouseMode() {
    return app::session().mouseplay == 1;
}
} // namespace

void RasiScreen::wireStakes() {
    seqty.Change = [this](int i) { stake_Change(Part::Single, i); };
    deqty.Change = [this](int i) { stake_Change(Part::Double, i); };
    teqty.Change = [this](int i) { stake_Change(Part::Triple, i); };
    d_txt_hori.Change = [this](int i) { line_Change(rasicells::Line::DoubleRow, i); };
    d_txt_ver.Change = [this](int i) { line_Change(rasicells::Line::DoubleColumn, i); };
    t_txt_hori.Change = [this](int i) { line_Change(rasicells::Line::TripleRow, i); };
    t_txt_ver.Change = [this](int i) { line_Change(rasicells::Line::TripleColumn, i); };
    using F = rasirules::Field;
    auto moves = [this](F field) {
        return [this, field](int i, int& k, int shift) { box_KeyDown(field, i, k, shift); };
    };
    seqty.KeyDown = moves(F::Single);
    deqty.KeyDown = moves(F::Double);
    teqty.KeyDown = moves(F::Triple);
    d_txt_hori.KeyDown = moves(F::DoubleRow);
    d_txt_ver.KeyDown = moves(F::DoubleColumn);
    t_txt_hori.KeyDown = moves(F::TripleRow);
    t_txt_ver.KeyDown = moves(F::TripleColumn);

    for (ui::ControlArray<ui::TextBox>* typed :
         {&seqty, &deqty, &teqty, &d_txt_hori, &d_txt_ver, &t_txt_hori, &t_txt_ver})
        typed->KeyPress = [this, typed](int i, int& k) { stake_KeyPress((*typed)[i], k); };
    seqty.GotFocus = [this](int i) { stake_GotFocus(seqty[i]); };
    deqty.GotFocus = [this](int i) { stake_GotFocus(deqty[i]); };
    teqty.GotFocus = [this](int i) { stake_GotFocus(teqty[i]); };
    seqty.LostFocus = [this](int i) { seqty[i].setBackColor(theme::white); };
    deqty.LostFocus = [this](int i) { deqty[i].setBackColor(theme::white); };
    teqty.LostFocus = [this](int i) { teqty[i].setBackColor(theme::white); };
    // The line boxes too show the focus, and their own colour again when it leaves.
    for (ui::ControlArray<ui::TextBox>* lines : {&d_txt_hori, &d_txt_ver, &t_txt_hori, &t_txt_ver}) {
        lines->GotFocus = [this, lines](int i) { stake_GotFocus((*lines)[i]); };
        lines->LostFocus = [lines](int i) { (*lines)[i].setBackColor(theme::screenLineBox); };
    }
    teqty.KeyUp = [this](int i, int&, int) { teqty_KeyUp(i); };
    // A right press locks a stake or line box, so that its context menu pastes nothing; a left or
    // middle press opens it again.
    for (ui::ControlArray<ui::TextBox>* boxes :
         {&seqty, &deqty, &teqty, &d_txt_hori, &d_txt_ver, &t_txt_hori, &t_txt_ver})
        boxes->MouseDown = [boxes](int i, int b, int, float, float) {
            boards::StakeBox::rightLock((*boxes)[i], b);
        };

    chips.Click = [this](int i) { chips_Click(i); };
    btnsin.MouseDown = [this](int i, int b, int, float, float) { cell_MouseDown(Part::Single, i, b); };
    btndbl.MouseDown = [this](int i, int b, int, float, float) { cell_MouseDown(Part::Double, i, b); };
    btntpl.MouseDown = [this](int i, int b, int, float, float) { cell_MouseDown(Part::Triple, i, b); };
    horidbl.MouseDown = [this](int i, int b, int, float, float) { line_MouseDown(d_txt_hori[i], b); };
    verdbl.MouseDown = [this](int i, int b, int, float, float) { line_MouseDown(d_txt_ver[i], b); };
    horitpl.MouseDown = [this](int i, int b, int, float, float) { line_MouseDown(t_txt_hori[i], b); };
    vertpl.MouseDown = [this](int i, int b, int, float, float) { line_MouseDown(t_txt_ver[i], b); };
    DLP.MouseDown = [this](int i, int b, int, float, float) { DLP_MouseDown(i, b); };
    TLP.MouseDown = [this](int i, int b, int, float, float) { TLP_MouseDown(i, b); };
    lpdbl.Click = [this] { lpdbl_Click(); };
    lptpl.Click = [this](int i) { lptpl_Click(i); };
}

ui::CommandButton& RasiScreen::cellButton(Part part, int cell) {
    return part == Part::Single ? btnsin[cell] : part == Part::Double ? btndbl[cell] : btntpl[cell];
}

void RasiScreen::refuseTotal() {
    ++refused_;
    if (refused_ > 1) return;
    ui::msgbox(rasirules::limitMessage(), ui::vbExclamation, "Vexomar");
}

void RasiScreen::stake_Change(Part part, int cell) {
    ui::TextBox& box = stakeBox(part, cell);
    const rasirules::StakeReply reply = ticket_.stakeChanged({part, cell}, box.Text());
    if (reply.act == rasirules::Act::Rewrite) {
        // A negative stake stands for its size; the write runs this handler again.
        box.setText(reply.text);
        return;
    }
    if (reply.act == rasirules::Act::Undo) {
        // Beyond what the sale's fields carry: the box gets back the text it was counted with, and
        // the operator is told once per step.
        box.setText(reply.text);
        refuseTotal();
        return;
    }
    if (part == Part::Triple) {
        const int series = cell / 100;
        const QColor mark = ticket_.seriesStaked(series) ? theme::roomStaked : theme::roomEmpty;
        if (cmdtab[series].BackColor1() != mark) cmdtab[series].setBackColor1(mark);
    }
    if (mouseMode()) {
        ui::CommandButton& button = cellButton(part, cell);
        const bool empty = box.Text().isEmpty();
        button.setCaption(empty ? cells::rasicodes(part).code(cell) : box.Text());
        button.setBackColor(empty ? theme::cellName : theme::roomEmpty);
    }
    tq.setCaption(ticket_.tq());
    ta.setCaption(ticket_.ta());
}

ui::TextBox& RasiScreen::lineBox(rasicells::Line kind, int index) {
    switch (kind) {
    case rasicells::Line::DoubleRow:
        return d_txt_hori[index];
    case rasicells::Line::DoubleColumn:
        return d_txt_ver[index];
    case rasicells::Line::TripleRow:
        return t_txt_hori[index];
    case rasicells::Line::TripleColumn:
        break;
    }
    return t_txt_ver[index];
}

void RasiScreen::line_Change(rasicells::Line kind, int index) {
    ui::TextBox& line = lineBox(kind, index);
    const rasirules::LineReply reply = ticket_.lineChanged({kind, index}, line.Text());
    if (reply.act != rasirules::Act::Count) {
        line.setText(reply.text);
        if (reply.act == rasirules::Act::Undo) refuseTotal();
        return;
    }
    // Each cell of the line takes the line's amount, plus the crossing line's when that is set:
    // the text the ticket counted it with, so that its change counts nothing again.
    const Part part = rasicells::partOf(kind);
    for (const int cell : reply.cells)
        stakeBox(part, cell).setText(ticket_.text({part, cell}));
}

ui::TextBox& RasiScreen::fieldBox(const rasirules::Focus& f) {
    using F = rasirules::Field;
    switch (f.field) {
    case F::Single:
        return seqty[f.index];
    case F::Double:
        return deqty[f.index];
    case F::Triple:
        return teqty[f.index];
    case F::DoubleRow:
        return d_txt_hori[f.index];
    case F::DoubleColumn:
        return d_txt_ver[f.index];
    case F::TripleRow:
        return t_txt_hori[f.index];
    case F::TripleColumn:
        break;
    }
    return t_txt_ver[f.index];
}

void RasiScreen::box_KeyDown(rasirules::Field field, int index, int KeyCode, int Shift) {
    // Read-only from a paste key until the next key down, so nothing can be pasted in.
    fieldBox({field, index}).setLocked(rasirules::pastelock(field, KeyCode, Shift));
    const std::optional<rasirules::Focus> to = rasirules::move({field, index}, KeyCode, Shift);
    if (!to) return;
    // A move along the singles or out of a double row box leaves none of its kind marked but the
    // box it goes to.
    if (field == rasirules::Field::Single) clearcol1();
    if (field == rasirules::Field::DoubleRow) clearcollsa();
    entry_.moveTo(fieldBox(*to));
}

void RasiScreen::stake_KeyPress(ui::TextBox& box, int& KeyAscii) {
    refused_ = 0;
    entry_.keyPress(box, KeyAscii);
}

void RasiScreen::stake_GotFocus(ui::TextBox& box) {
    entry_.gotFocus(box);
}

void RasiScreen::teqty_KeyUp(int i) {
    if (seriesall.Value() != 1) return;
    const QString text = teqty[i].Text();
    if (!text.isEmpty() && teqty[i].Val() <= 0) return;
    for (const int cell : selectroom(i))
        teqty[cell].setText(text);
}

void RasiScreen::clearTriples() {
    for (int i = 0; i < rasicells::kTriples; ++i) {
        if (i < rasicells::kTripleLines) {
            if (!t_txt_ver[i].Text().isEmpty()) t_txt_ver[i].setText(QString());
            if (!t_txt_hori[i].Text().isEmpty()) t_txt_hori[i].setText(QString());
        }
        if (!teqty[i].Text().isEmpty()) teqty[i].setText(QString());
    }
}

void RasiScreen::seriesall_Click() {
    refused_ = 0;
    ui::forms().get<app::WaitBox>().Show(this);
    ui::doevents();
    if (!isLoaded()) return;
    if (seriesall.Value() == 1) {
        // For every triple number, the first series holding a stake above 0 gives its text to all.
        bool any = false;
        for (int i = 0; i < rasicells::kTriples; ++i) {
            if (teqty[i].Val() <= 0) continue;
            any = true;
            const QString text = teqty[i].Text();
            for (const int cell : selectroom(i))
                teqty[cell].setText(text);
        }
        if (!any) {
            ui::forms().unload<app::WaitBox>();
            ui::msgbox("Select at Least one room!!!", ui::vbInformation, "Vexomar");
            seriesall.setValue(0); // its click empties the triples
            return;
        }
    } else {
        clearTriples();
    }
    ui::forms().unload<app::WaitBox>();
}

void RasiScreen::btnclear_Click() {
    if (clearing_) return;
    // What already waits (a paint, a due tick) runs first, never in the midst of the clearing.
    ui::doevents();
    if (!isLoaded()) return;
    clearing_ = true;
    refused_ = 0;
    // The line boxes first, so that no line fills an emptied cell again; then every stake box.
    for (ui::ControlArray<ui::TextBox>* lines : {&d_txt_hori, &d_txt_ver, &t_txt_hori, &t_txt_ver})
        for (ui::TextBox& box : *lines)
            if (!box.Text().isEmpty()) box.setText(QString());
    for (const Part part : {Part::Single, Part::Double, Part::Triple})
        for (int i = 0; i < rasibets::cellsOf(part); ++i) {
            ui::TextBox& box = stakeBox(part, i);
            if (!box.Text().isEmpty()) box.setText(QString());
        }
    tools.claim.setText(QString());
    // Unticked as a click unticks it: its own handling, with the wait box, runs when it was ticked.
    seriesall.setValue(0);
    clearing_ = false;
}

void RasiScreen::clearcol1() {
    for (ui::TextBox& box : seqty)
        box.setBackColor(theme::white);
}

void RasiScreen::clearcollsa() {
    for (ui::TextBox& box : d_txt_hori)
        box.setBackColor(theme::screenLineBox);
}

void RasiScreen::dblup_Click() {
    refused_ = 0;
    for (int i = 0; i < rasicells::kTriples; ++i) {
        if (const std::optional<QString> t = stakechips::doubled(teqty[i].Text())) teqty[i].setText(*t);
        if (i < rasicells::kDoubles)
            if (const std::optional<QString> t = stakechips::doubled(deqty[i].Text())) deqty[i].setText(*t);
        if (i < rasicells::kSingles)
            if (const std::optional<QString> t = stakechips::doubled(seqty[i].Text())) seqty[i].setText(*t);
    }
}

void RasiScreen::chips_Click(int Index) {
    const std::optional<stakechips::Chip> chip = stakechips::chip(Index);
    if (!chip) return;
    for (ui::Image& c : chips)
        c.setBorderStyle(ui::vbBSNone);
    chip_ = chip->worth;
    selchip.setCaption(QString::number(chip_));
    chips[Index].setBorderStyle(ui::vbFixedSingle);
}

void RasiScreen::cell_MouseDown(Part part, int cell, int Button) {
    if (betlock) return;
    refused_ = 0;
    ui::TextBox& box = stakeBox(part, cell);
    const std::optional<QString> next = stakechips::pressed(box.Text(), chip_, stakechips::Button(Button));
    if (!next) return;
    box.setText(*next);
}

void RasiScreen::line_MouseDown(ui::TextBox& box, int Button) {
    if (betlock) return;
    refused_ = 0;
    const std::optional<QString> next = stakechips::pressed(box.Text(), chip_, stakechips::Button(Button));
    if (next) box.setText(*next);
}

void RasiScreen::DLP_MouseDown(int Index, int Button) {
    if (betlock || Index < 0 || Index > 6) return;
    refused_ = 0;
    for (ui::TextBox& box : deqty)
        if (!box.Text().isEmpty()) box.setText(QString());
    if (Button == 2) return;
    // Drawn whole before anything is written; no events run in the middle of a pick.
    const QList<int> picks =
        stakechips::luckypick(*QRandomGenerator::global(), 0, 120, stakechips::kLuckyPicks[Index]);
    for (const int cell : picks)
        deqty[cell].setText(kLuckyStake);
}

void RasiScreen::TLP_MouseDown(int Index, int Button) {
    if (betlock || Index < 0 || Index > 6) return;
    refused_ = 0;
    const int first = app::session().rasiseries * 100;
    for (int i = first; i < first + 100; ++i)
        if (!teqty[i].Text().isEmpty()) teqty[i].setText(QString());
    if (Button == 2) return;
    const QList<int> picks =
        stakechips::luckypick(*QRandomGenerator::global(), first, 100, stakechips::kLuckyPicks[Index]);
    for (const int cell : picks)
        teqty[cell].setText(kLuckyStake);
}

void RasiScreen::lpdbl_Click() {
    if (betlock) return;
    const int cell = int(QRandomGenerator::global()->bounded(120));
    deqty[cell].setText("1");
    deqty[cell].setBackColor(theme::stakeFocus);
    deqty[cell].SetFocus();
}

void RasiScreen::lptpl_Click(int Index) {
    if (betlock || Index < 0 || Index > 11) return;
    const int first = Index * 100;
    for (int i = first; i < first + 100; ++i)
        teqty[i].setBackColor(theme::white);
    const int cell = first + int(QRandomGenerator::global()->bounded(100));
    teqty[cell].setText("1");
    teqty[cell].setBackColor(theme::stakeFocus);
    teqty[cell].SetFocus();
}

QList<qint64> RasiScreen::quantities(Part part) const {
    QList<qint64> out;
    for (int i = 0; i < rasibets::cellsOf(part); ++i)
        out.append(bets::quantity(ticket_.text({part, i})));
    return out;
}

QList<rasibets::BoxText> RasiScreen::boxTexts(Part part) const {
    // Only the items sold: a box holding 0 is not on the ticket.
    QList<rasibets::BoxText> out;
    const QList<qint64> stakes = quantities(part);
    for (int i = 0; i < stakes.size(); ++i)
        if (stakes[i] > 0) out.append({i, fmt::plain(stakes[i])});
    return out;
}

} // namespace rasi
