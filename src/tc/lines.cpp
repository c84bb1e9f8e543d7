#include "app/session.h"
#include "app/theme.h"
#include "games/tc/tclines.h"
#include "shared/formats.h"
#include "tcscreen.h"

#include <cmath>

// The line bets of the TC screen: the row and column buttons and boxes of the doubles and of the
// rooms of triples. A box's text is spread over its line by one fill rule; a button's press and
// click put the chip on the line or take it off. Every fill writes cell texts only, and one that
// the ticket could not carry is refused whole.
namespace tc {

using tcbets::Part;
using tclines::Line;
using tclines::Side;

namespace {
bool mouseMode() {
    return app::session().mouseplay != 0;
}
} // namespace

void TcScreen::wireLines() {
    struct Boxes {
        ui::ControlArray<ui::TextBox>& boxes;
        Part part;
        Side side;
    };
    for (const Boxes& b :
         {Boxes{d_txt_hori, Part::Double, Side::Row}, Boxes{d_txt_ver, Part::Double, Side::Column},
          Boxes{t_txt_hori, Part::Triple, Side::Row}, Boxes{t_txt_ver, Part::Triple, Side::Column}}) {
        const Part part = b.part;
        const Side side = b.side;
        b.boxes.Change = [this, part, side](int i) { lineBox_Change(part, side, i); };
        b.boxes.GotFocus = [this, part, side](int i) { lineBox_GotFocus(part, side, i); };
        b.boxes.KeyPress = [this, part, side](int i, int& k) { lineBox_KeyPress(part, side, i, k); };
        b.boxes.KeyDown = [this, part, side](int i, int& k, int shift) {
            lineBox_KeyDown(part, side, i, k, shift);
        };
        ui::ControlArray<ui::TextBox>* boxes = &b.boxes;
        b.boxes.MouseDown = [boxes](int i, int button, int, float, float) {
            boards::StakeBox::rightLock((*boxes)[i], button);
        };
        for (ui::TextBox& box : b.boxes) {
            box.setNoPaste(true);
            box.setBackColor(theme::screenLineBox);
        }
    }
    struct Buttons {
        ui::ControlArray<ui::Image>& buttons;
        Part part;
        Side side;
    };
    for (const Buttons& b :
         {Buttons{d_hori, Part::Double, Side::Row}, Buttons{d_ver, Part::Double, Side::Column},
          Buttons{t_hori, Part::Triple, Side::Row}, Buttons{t_ver, Part::Triple, Side::Column}}) {
        const Part part = b.part;
        const Side side = b.side;
        b.buttons.MouseDown = [this, part, side](int i, int button, int, float, float) {
            line_MouseDown(part, side, i, button);
        };
        b.buttons.MouseMove = [this](int, int, int, float, float) { pointerMoved(); };
        b.buttons.Click = [this, part, side](int i) { line_Click(part, side, i); };
    }
}

ui::TextBox& TcScreen::lineBox(Part part, Side side, int box) {
    if (part == Part::Double) return side == Side::Row ? d_txt_hori[box] : d_txt_ver[box];
    return side == Side::Row ? t_txt_hori[box] : t_txt_ver[box];
}

std::optional<Line> TcScreen::buttonLine(Part part, Side side, int Index) const {
    if (Index < 0 || Index > 9) return std::nullopt;
    return Line{part, side, part == Part::Triple ? app::session().curroom : 0, Index};
}

QStringList TcScreen::lineTexts(const Line& line, Side side) {
    QStringList texts;
    const int first = tclines::firstbox(line);
    for (int k = 0; k < 10; ++k)
        texts << lineBox(line.part, side, first + k).Text();
    return texts;
}

bool TcScreen::writeFill(Part part, const QList<lineboxes::CellWrite>& writes) {
    // Counted write by write, as the cells count them: the fill is taken only when each of its
    // writes would be (a negative text counts as its size, as its cell makes it).
    QList<stakerules::Tally::Value> values;
    for (const lineboxes::CellWrite& w : writes)
        values.append({tallyBox(part, w.cell), std::fabs(fmt::val(w.text))});
    if (!tally_.wouldFit(values)) {
        refuseTotal();
        return false;
    }
    for (const lineboxes::CellWrite& w : writes)
        stakeBox(part, w.cell).setText(w.text);
    return true;
}

void TcScreen::closeStakeBoxes(Part part) {
    // A closed box gives its place back to its number button.
    const int size = part == Part::Single ? 10 : part == Part::Double ? 100 : 1000;
    for (int k = 0; k < size; ++k) {
        ui::TextBox& box = stakeBox(part, k);
        if (!box.Visible()) continue;
        box.setVisible(false);
        numberButton(part, k).setVisible(true);
    }
}

void TcScreen::lineBox_Change(Part part, Side side, int box) {
    if (restoringLine_) return;
    ui::TextBox& lb = lineBox(part, side, box);
    if (const std::optional<QString> fixed = lineboxes::absolutetext(lb.Text())) {
        // A negative amount stands for its size; the write runs this handler again.
        lb.setText(*fixed);
        return;
    }
    const std::optional<Line> line = tclines::ofbox(part, side, box);
    if (!line) return;
    const tclines::Mode mode = mouseMode() ? tclines::Mode::Mouse : tclines::Mode::Keyboard;
    const QList<lineboxes::CellWrite> writes =
        tclines::boxfill(*line, mode, lineTexts(*line, Side::Row), lineTexts(*line, Side::Column));
    if (!writeFill(part, writes)) {
        // Refused: the box gets back the amount its cells hold.
        restoringLine_ = true;
        lb.setText(lineCounted_[&lb]);
        restoringLine_ = false;
        return;
    }
    lineCounted_[&lb] = lb.Text();
    if (mode == tclines::Mode::Mouse) {
        // The column's text stands on each cell's overlay, shown while it stakes something.
        for (const lineboxes::CellWrite& w : writes) {
            overlayLabel(part, w.cell).setCaption(w.text);
            ui::Frame& f = overlay(part, w.cell);
            f.setLeft(numberButton(part, w.cell).Left());
            f.setTop(numberButton(part, w.cell).Top());
            f.setVisible(fmt::val(w.text) > 0);
        }
    }
}

void TcScreen::lineBox_GotFocus(Part part, Side side, int box) {
    // One line open on the screen: the singles close, and the triples beside a double line.
    closeStakeBoxes(Part::Single);
    if (part == Part::Double) closeStakeBoxes(Part::Triple);
    entry_.gotFocus(lineBox(part, side, box));
}

void TcScreen::lineBox_KeyPress(Part part, Side side, int box, int& KeyAscii) {
    entry_.keyPress(lineBox(part, side, box), KeyAscii);
}

void TcScreen::line_MouseDown(Part part, Side side, int Index, int Button) {
    if (betlock) return;
    pressSound(QStringLiteral("btnsound.wav"));
    lineclick = Button == ui::vbLeftButton ? 1 : 0;
    if (Button != ui::vbRightButton) return;
    // The right button takes the chip off the line, in either mode.
    const std::optional<Line> line = buttonLine(part, side, Index);
    if (!line) return;
    const QList<int> cells = tclines::cellsof(*line);
    QStringList texts;
    for (const int c : cells)
        texts << stakeBox(part, c).Text();
    const QList<lineboxes::CellWrite> writes =
        tclines::chipfill(*line, texts, chipWorth(), stakechips::Button::Right);
    if (!writeFill(part, writes)) return;
    for (const lineboxes::CellWrite& w : writes)
        if (stakeBox(part, w.cell).Text().isEmpty()) overlay(part, w.cell).setVisible(false);
}

void TcScreen::line_Click(Part part, Side side, int Index) {
    if (betlock) return;
    const std::optional<Line> line = buttonLine(part, side, Index);
    if (mouseMode()) {
        // Only the click of a left press adds the chip.
        if (lineclick != 1 || !line) return;
        const QList<int> cells = tclines::cellsof(*line);
        QStringList texts;
        for (const int c : cells)
            texts << stakeBox(part, c).Text();
        const QList<lineboxes::CellWrite> writes =
            tclines::chipfill(*line, texts, chipWorth(), stakechips::Button::Left);
        if (!writeFill(part, writes)) return;
        for (const int c : cells) {
            ui::Frame& f = overlay(part, c);
            f.setLeft(numberButton(part, c).Left());
            f.setTop(numberButton(part, c).Top());
            f.setVisible(stakeBox(part, c).Val() > 0);
        }
        return;
    }
    // Keyboard: every other box closes, and the line opens with its box, which takes the focus.
    closeStakeBoxes(Part::Double);
    closeStakeBoxes(Part::Triple);
    // A double line leaves the triple line boxes of the other rooms (10 and above) as they stand.
    for (ui::ControlArray<ui::TextBox>* boxes : {&d_txt_hori, &d_txt_ver, &t_txt_hori, &t_txt_ver}) {
        const bool tripleLines = boxes == &t_txt_hori || boxes == &t_txt_ver;
        for (ui::TextBox& b : *boxes)
            if (b.Visible() && !(part == Part::Double && tripleLines && b.Index() >= 10)) b.setVisible(false);
    }
    if (!line) return;
    for (const int c : tclines::cellsof(*line)) {
        stakeBox(part, c).setVisible(true);
        numberButton(part, c).setVisible(false);
    }
    ui::TextBox& lb = lineBox(part, side, tclines::boxof(*line));
    lb.setVisible(true);
    lb.SetFocus();
}

void TcScreen::d_hori_Click(int Index) {
    line_Click(Part::Double, Side::Row, Index);
}
void TcScreen::d_ver_Click(int Index) {
    line_Click(Part::Double, Side::Column, Index);
}
void TcScreen::t_hori_Click(int Index) {
    line_Click(Part::Triple, Side::Row, Index);
}
void TcScreen::t_ver_Click(int Index) {
    line_Click(Part::Triple, Side::Column, Index);
}

} // namespace tc
