#pragma once

#include "lobbyboard.h"
#include "shared/boardmoves.h"
#include "shared/digitroll.h"
#include "shared/digitrules.h"
#include "stakebox.h"

#include <array>

namespace boards {

// "DIGIT" at price 1: the numbers 00 to 99 of the five series A to E, one series on view at a
// time. Each series is ten rows of ten stake cells with a row line box at the end of each row and
// a column line box under each column; a number button lies over each cell and a line button over
// each line box for the Mouse mode. A change of a cell is copied to the same number of every
// series ticked for copying. Today's result rolls on five labels, one per series, instead of a
// movie.
class DigitBoard : public LobbyBoard {
public:
    DigitBoard();

    // The series frames lie on one place inside `digitback`; only the series on view is visible.
    ui::Frame digitback{this, "digitback"};
    ui::ControlArray<ui::Frame> Frame6{&digitback, "Frame6", 0, 4};
    // The stake cells (series x 100 + number), the row line boxes (series x 10 + row) and the
    // column line boxes (series x 10 + column), each in its series' frame.
    ui::ControlArray<ui::TextBox> card122;
    ui::ControlArray<ui::TextBox> carda_2allh;
    ui::ControlArray<ui::TextBox> carda_2allv;
    // The Mouse mode's buttons over the cells and line boxes.
    ui::ControlArray<ui::CommandButton> btncard;
    ui::ControlArray<ui::CommandButton> allhori;
    ui::ControlArray<ui::CommandButton> allver;
    // Captions: 0 the heading, 1 "LP", 2 "T. AMT:", 3 "SERIES  A", 4 "TIME :-", 5 "T. QTY:",
    // 6 " QTY", 7 " AMT", 8 and 9 the countdown's ":", 10 "GAME :-", 11 to 15 the result's series
    // letters, 16 to 19 "SERIES  B" to "SERIES  E".
    ui::ControlArray<ui::Label> Label18;
    // The series' captions: for series s, s x 120 + the number above each cell, s x 120 + 100 + r
    // "r0-r9" above each row box, s x 120 + 110 + r the tens digit at the left of each row.
    ui::ControlArray<ui::Label> Lnumber;
    // 0 "Today Result", 1 the prize, 2 "MRP:-".
    ui::ControlArray<ui::Label> Label1{this, "Label1", 0, 2};
    // Today's result: one label per series and the draw's time.
    ui::Label ra{this, "ra"}, rb{this, "rb"}, rc{this, "rc"}, rd{this, "rd"}, re{this, "re"};
    ui::Label rtime{this, "rtime"};
    ui::Label totwin{this, "totwin"};
    // The series pages and their copy boxes, and "ALL SERIES".
    ui::CommandButton btna{this, "btna"}, btnb{this, "btnb"}, btnc{this, "btnc"}, btnd{this, "btnd"},
        btne{this, "btne"};
    ui::CheckBox sa{this, "sa"}, sb{this, "sb"}, sc{this, "sc"}, sd{this, "sd"}, se{this, "se"};
    ui::CheckBox SALL{this, "SALL"};
    ui::ControlArray<ui::Image> chips{this, "chips", 0, 8};
    ui::Label selchip{this, "selchip"};
    // The draw and its countdown.
    ui::Label digit_cdrawtime{this, "digit_cdrawtime"};
    ui::Label lbld{this, "lbld"};
    ui::Label cdrawno{this, "cdrawno"};
    ui::Label digith{this, "digith"}, digitm{this, "digitm"}, digits{this, "digits"};
    ui::Label digit_gamename{this, "digit_gamename"};
    ui::Label last_result{this, "last_result"};
    ui::Label card1210_mrp{this, "card1210_mrp"};
    ui::ListBox adraw_digcm2{this, "adraw_digcm2"};
    ui::Label tq{this, "tq"}, ta{this, "ta"};
    // The lucky-pick count and the ticket of one draw: the last text boxes of the board.
    ui::TextBox nopick{this, "nopick"};
    ui::TextBox qty{this, "qty"};
    ui::TextBox amt{this, "amt"};

    // The series on view, 0 to 4 for A to E.
    int digitseries = 0;

    // LobbyBoard
    int firstCell() const override { return 0; }
    int lastCell() const override { return digit::cellCount - 1; }
    ui::TextBox& stakeCell(int index) override { return card122[index]; }
    // The first cell of the series on view, painted yellow by the lobby's Clear.
    int startCell() const override { return digitseries * digit::numbersPerSeries; }
    QColor startColour() const override { return QColor(255, 255, 0); }
    QString betText() override { return doubledigit(); }
    QString card_name(int index) const override;
    void cleartext() override;
    // Unticks the copy boxes and empties the board as cleartext does.
    void clearBoxes() override;
    ui::ListBox* drawList() override { return &adraw_digcm2; }
    qint64 quantity() const override { return quantity_; }
    double amount() const override { return double(quantity_) * mrp(); }
    ui::Label& hoursLabel() override { return digith; }
    ui::Label& minutesLabel() override { return digitm; }
    ui::Label& secondsLabel() override { return digits; }
    ui::Label& drawTimeLabel() override { return digit_cdrawtime; }
    ui::Label& drawNoLabel() override { return cdrawno; }
    ui::Label& gameNameLabel() override { return digit_gamename; }
    ui::Label& winLabel() override { return totwin; }
    void startRoll(const QString& code, const QTime& drawTime) override;
    bool rollTick() override;
    bool rolling() const override { return rolling_; }
    // A repeated ticket goes on as it was sold: nothing is copied and no copy box stays ticked.
    QStringList addStakes(const QString& betText) override;
    // Double writes the cells with the copying held back.
    void doubleStakes() override;

    // The bet text: "A05 * 2,C17 * 10".
    QString doubledigit() const;
    // The result label of a series.
    ui::Label& resultLabel(int series);
    // The copy box of a series.
    ui::CheckBox& copyBox(int series);
    ui::CommandButton& seriesButton(int series);

    void Form_Load() override;

    // Handlers.
    void card122_Change(int Index);
    void carda_2allh_Change(int Index);
    void carda_2allv_Change(int Index);
    void nopick_Change();
    void adraw_digcm2_Click();
    void SALL_Click();
    void showSeries(int series);
    void chips_Click(int Index);
    void btncard_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void allhori_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void allver_MouseDown(int Index, int Button, int Shift, float X, float Y);

    // The text the board refuses an entry with that would take a series or the ticket past what
    // its fields hold.
    static QString limitText();

private:
    void layout();
    void layoutSeries(int series);
    void layoutPanel();
    void layoutSeriesControls();
    void showToday();
    // The paste lock and the arrow-key moves of a stake box.
    void keyDown(ui::TextBox& box, int& KeyCode, int Shift, const boardmoves::Box& from);
    bool locked() const;
    void recount();
    digit::Ticks ticks() const;
    QStringList cellTexts() const;
    QStringList rowTexts() const;
    QStringList columnTexts() const;
    // The board after the cell writes, each copied to the ticked series: whether its fields hold it.
    bool takes(const QList<lineboxes::CellWrite>& writes, bool copies) const;
    // An entry refused: the box gets its earlier text back, with nothing set off, and one message.
    void refuse(ui::TextBox& box, const QString& earlier);
    void lineChange(ui::TextBox& box, QString& held, const QList<lineboxes::CellWrite>& writes);
    void chipOn(ui::TextBox& box, int Button);

    std::array<QString, digit::cellCount> heldCells_; // each cell's text as its last change left it
    std::array<QString, digit::boxCount> heldRows_, heldColumns_;
    QString heldPick_;
    int checked_ = 0;          // writes of an entry whose result was checked: not checked again one by one
    int copiesHeld_ = 0;       // writes that go on as they are, copied to no series
    bool puttingBack_ = false; // a refused entry's box gets its text back
    // The whole board is being emptied: the line boxes empty without filling their lines (their
    // cells empty too) and the ticket is counted once at the end.
    bool emptying_ = false;
    qint64 quantity_ = 0;
    qint64 chip_ = 1;
    digit::Roll roll_;
    bool rolling_ = false;
    // The stake entry of every box of the board: green under the focus.
    StakeBox stakes_{[this] { return locked(); }, QColor(0, 255, 0)};
};

} // namespace boards
