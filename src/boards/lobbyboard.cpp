/*
 * Carries the behaviour that the boards share, working on whatever cells, labels and draw list a
 * derived board hands over through its virtual methods. Loading reads the day's results, sets the
 * draw state from the clock, and then fills the labels and the draw list from that state. Stakes
 * have no store of their own here: adding, doubling and listing them all read the text of the
 * cells, and the first two write it back. Keys and the entry lock are passed to the host, when
 * there is one.
 */
#include "lobbyboard.h"

#include "app/services.h"
#include "app/session.h"
#include "boardhost.h"
#include "platform/os/clock.h"
#include "platform/ui/dialogs.h"
#include "shared/bettext.h"
#include "shared/formats.h"

#include <limits>

namespace boards {

// The base form is built before game_ is bound, so the window comes from its own lookup by id.
// game_ is a reference, so the catalogue row must outlive the board.
LobbyBoard::LobbyBoard(games::GameId id) : Form(games::game(id).window), game_(games::game(id)) {}

QString LobbyBoard::winText(double total) const {
    return "Total Win:" + fmt::number(total);
}

void LobbyBoard::showDraw() {
    const draws::Draw& d = draw_.current();
    drawTimeLabel().setCaption(fmt::time12(d.time));
    drawNoLabel().setCaption(fmt::plain(d.number));
    gameNameLabel().setCaption(draws::drawname(game_.plan, d.number));
}

void LobbyBoard::fillDrawList() {
    ui::ListBox* list = drawList();
    if (!list) return;
    list->Clear();
    for (const QString& item : draw_.advanceList(game_.plan))
        list->AddItem(item);
    // An empty list has no row 0 to select.
    if (list->ListCount() > 0) list->setSelected(0, true);
}

QStringList LobbyBoard::addStakes(const QString& betText) {
    const bets::Placement p = bets::placement(game_.codes(), game_.gtype, betText);
    for (const bets::Stake& s : p.stakes) {
        ui::TextBox& cell = stakeCell(s.cell);
        // The cell is read afresh for each stake, so stakes on the same cell add up: a cell
        // showing 3 that gets a stake of 2 is written as 5.
        const qint64 held = bets::quantity(cell.Text());
        // A sum past what the count holds stays at its top rather than wrapping round.
        const qint64 top = std::numeric_limits<qint64>::max();
        cell.setText(fmt::plain(held > top - s.quantity ? top : held + s.quantity));
    }
    return p.skipped;
}

void LobbyBoard::doubleStakes() {
    for (int i = firstCell(); i <= lastCell(); ++i) {
        ui::TextBox& cell = stakeCell(i);
        const double v = fmt::val(cell.Text());
        // Empty and zero cells are not written, so their change handling does not run.
        if (v > 0) cell.setText(fmt::plain(qint64(v) * 2));
    }
}

void LobbyBoard::clearBoxes() {
    // The copy boxes first: the cells then empty one by one, not each into every ticked series.
    for (ui::CheckBox* box : checkBoxes())
        box->setValue(0);
    for (ui::TextBox* box : textBoxes())
        box->setText(QString());
}

std::vector<ui::CheckBox*> LobbyBoard::checkBoxes() {
    std::vector<ui::CheckBox*> out;
    for (ui::Control* c : Controls())
        if (auto* b = dynamic_cast<ui::CheckBox*>(c)) out.push_back(b);
    return out;
}

std::vector<ui::TextBox*> LobbyBoard::textBoxes() {
    std::vector<ui::TextBox*> out;
    for (ui::Control* c : Controls())
        if (auto* t = dynamic_cast<ui::TextBox*>(c)) out.push_back(t);
    return out;
}

void LobbyBoard::focusStartCell() {
    const int start = startCell();
    // A start index outside the cell range leaves the focus where it is.
    if (start >= firstCell() && start <= lastCell()) stakeCell(start).SetFocus();
}

QList<std::pair<QString, qint64>> LobbyBoard::stakedItems() {
    QList<std::pair<QString, qint64>> items;
    // The quantity is parsed as addStakes parses it, and cells that come to 0 or less are left
    // out.
    for (int i = firstCell(); i <= lastCell(); ++i)
        if (const qint64 q = bets::quantity(stakeCell(i).Text()); q > 0) items.append({card_name(i), q});
    return items;
}

void LobbyBoard::Form_KeyDown(int& KeyCode, int Shift) {
    if (BoardHost* h = host()) h->Form_KeyDown(KeyCode, Shift);
}

void LobbyBoard::loadBoard(const std::function<void()>& readResults,
                           std::initializer_list<ui::ControlArray<ui::CommandButton>*> mouseButtons) {
    ui::scaleform(*this);
    try {
        readResults();
    } catch (const std::exception& e) {
        localResultsFailed(e);
    }
    // readResults may have recorded the last result in draw_, and the next line replaces that
    // whole state. The value is taken out first and put back afterwards, or it would be lost.
    // showDraw and fillDrawList must follow, since both read the new state.
    const std::optional<QTime> lastResult = draw_.lastResult();
    draw_ = draws::DrawState::at(game_.plan, os::Clock::time());
    if (lastResult) draw_.setLastResult(*lastResult);
    showDraw();
    fillDrawList();
    if (ui::ListBox* list = drawList(); list && app::session().autobuyclaim == 1) list->setEnabled(false);
    if (app::session().mouseplay == 0)
        for (ui::ControlArray<ui::CommandButton>* buttons : mouseButtons)
            for (ui::CommandButton& b : *buttons)
                b.setVisible(false);
}

QStringList LobbyBoard::textsOf(const ui::ControlArray<ui::TextBox>& boxes) {
    QStringList t;
    t.reserve(boxes.Count());
    for (const ui::TextBox& b : boxes)
        t << b.Text();
    return t;
}

db::Recordset LobbyBoard::todaysResults() {
    return app::session().localdb().execute(
        "select * from result_details where RDATE = ? and GAME_TYPE = ? and GMAE_MRP = ? order by DRAW_NO",
        {os::Clock::today(), gtype(), QString::number(mrp())});
}

bool LobbyBoard::entryLocked(bool always) const {
    const BoardHost* h = host();
    // Without a host the board counts as unlocked, even with always set.
    return (always || app::session().autobuyclaim == 1) && h && h->entryLocked(*this);
}

void LobbyBoard::localResultsFailed(const std::exception& e) {
    ui::msgbox("Today's " + gtype() + " results at " + game_.priceText() +
                   " could not be read from the local file: " + app::describe(e),
               ui::vbExclamation, "Vexomar");
}

} // namespace boards
