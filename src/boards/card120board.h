#pragma once

#include "app/theme.h"
#include "gridboard.h"
#include "shared/card120rules.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace boards {

// "CARD120" at price 2: the board template in its 120-cell shape. Cells of a card (J, Q or K of a
// suit) in half A or B and row 1 to 5; row boxes at the left of each row, column boxes over both
// halves, over half B and under it; group boxes for a half, a colour, a rank and a suit; the
// lucky-pick count box; a spare box. Every stake lives in a cell: the boxes stake by writing cells,
// and every cell write recounts the ticket, a fraction kept.
class Card120Board : public GridBoard {
public:
    Card120Board();

    // The template's cells, total boxes and draw list under this board's names.
    ui::ControlArray<ui::TextBox>& card122 = cells;
    ui::TextBox& qty = total[0];
    ui::TextBox& amt = total[1];
    ui::ListBox& drawa1b1m2 = adraw;

    // Line boxes: the rows of each half, the columns of each half and of both halves.
    ui::ControlArray<ui::TextBox> carda_2allh;
    ui::ControlArray<ui::TextBox> cardb_2allh;
    ui::ControlArray<ui::TextBox> carda_2allv;
    ui::ControlArray<ui::TextBox> cardb_2allv;
    ui::ControlArray<ui::TextBox> card_2allv;
    // Group boxes. `allh` (the hearts) stands in for the template's row-box array of that name,
    // which this board leaves empty.
    ui::TextBox alla{this, "alla"};
    ui::TextBox allb{this, "allb"};
    ui::TextBox allblack{this, "allblack"};
    ui::TextBox allred{this, "allred"};
    ui::TextBox allj{this, "allj"};
    ui::TextBox allq{this, "allq"};
    ui::TextBox allk{this, "allk"};
    ui::TextBox allc{this, "allc"};
    ui::TextBox alld{this, "alld"};
    ui::TextBox alls{this, "alls"};
    ui::TextBox allh{this, "allh"};
    ui::TextBox nopick{this, "nopick"}; // the lucky pick's count
    ui::TextBox box{this, "box"};       // spare: takes any text, stakes nothing
    ui::TextBox Text1{this, "Text1"};   // beside the half-B column boxes; no events
    // The pointer buttons over the line boxes, the group boxes and the pick box. `allv` (over the
    // both-halves column boxes) stands in for the template's column-box array of that name.
    ui::ControlArray<ui::CommandButton> allha;
    ui::ControlArray<ui::CommandButton> allhb;
    ui::ControlArray<ui::CommandButton> allva;
    ui::ControlArray<ui::CommandButton> allvb;
    ui::ControlArray<ui::CommandButton> allv;
    ui::CommandButton btna{this, "btna"};
    ui::CommandButton btnb{this, "btnb"};
    ui::CommandButton btnbl{this, "btnbl"};
    ui::CommandButton btnr{this, "btnr"};
    ui::CommandButton btnj{this, "btnj"};
    ui::CommandButton btnq{this, "btnq"};
    ui::CommandButton btnk{this, "btnk"};
    ui::CommandButton btnc{this, "btnc"};
    ui::CommandButton btnd{this, "btnd"};
    ui::CommandButton btns{this, "btns"};
    ui::CommandButton btnh{this, "btnh"};
    ui::CommandButton btnl{this, "btnl"};
    ui::CommandButton btnx{this, "btnx"}; // no action
    // Captions: the cards over the columns, the rows at the left, the groups beside their boxes.
    ui::ControlArray<ui::Label> lblcard;
    ui::ControlArray<ui::Label> lblrow;
    ui::ControlArray<ui::Label> lblgroup;
    ui::Label lblchip{this, "lblchip"};
    // The half and row of each draw's result in the results panel, beside its card (" B3").
    ui::ControlArray<ui::Label> resultgpm2;
    // The frame round the win label: its caption names the amount, so the label holds it alone.
    ui::Frame wintotal{this, "Frame2"};

    // LobbyBoard
    QString betText() override { return pur_details120m2(); }
    void cleartext() override;
    qint64 quantity() const override;
    double amount() const override { return card120::price * quantity_; }
    QString saleRefusal() const override;
    QList<std::pair<QString, qint64>> stakedItems() override;
    void showResultPicture(int slot, const QString& code) override;
    QColor startColour() const override { return theme::card120Mark; }
    QString winResetText() const override { return QStringLiteral("0.00"); }
    QString winText(double total) const override;

    QString pur_details120m2() const;
    // The box of a move's target.
    ui::TextBox& boxOf(const boardmoves::Box& b);
    // The group box of a group.
    ui::TextBox& groupBox(card120::Group g);

    // The highlight resets: every cell white, or one array of line boxes back to its resting colour.
    void clearcol();
    void clearcolav();
    void clearcolava();
    void clearcolavb();
    void clearcolsb();
    void clearcollsa();

    void Form_Load() override;

    // Handlers.
    void card122_Change(int Index);
    void line_Change(card120::Line line, int Index);
    void group_Change(card120::Group g);
    void nopick_Change();
    void box_Change();
    void stake_KeyPress(ui::TextBox& b, int& KeyAscii);
    void stake_KeyDown(ui::TextBox& b, int& KeyCode, int Shift, const boardmoves::Box& from);
    void box_KeyDown(int& KeyCode, int Shift);
    void btncard_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void btnl_MouseDown(int Button, int Shift, float X, float Y);

private:
    void layout();
    void layoutGrid();
    void layoutGroups();
    void layoutWinFrame();
    void layoutClock();
    void layoutChipsAndTotals();
    void layoutResults();
    void orderTabs();
    void bind();
    void bindCells();
    void bindLines();
    void bindGroups();
    void bindStakeBox(ui::TextBox& b, const boardmoves::Box& from);
    bool locked() const;
    // Adds the chosen chip to a box (left button) or takes it off (right button).
    void chipOn(ui::TextBox& b, int Button);
    card120::LineBoxes lineTexts() const;
    ui::ControlArray<ui::TextBox>& lineArray(card120::Line line);
    QStringList cellTexts() const;
    double quantity_ = 0;      // the cells' sum, fraction kept
    QList<double> cellValues_; // each cell's number, read when its text changes
};

} // namespace boards
