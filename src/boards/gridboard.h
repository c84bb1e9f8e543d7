#pragma once

#include "boardhost.h"
#include "gridspec.h"
#include "lobbyboard.h"
#include "shared/boardmoves.h"
#include "stakebox.h"

#include <QStringList>

namespace boards {

// The board template of the 12-, 16- and 20-card boards: stake cells, totals over the selected
// advance draws, the current draw and the draw list, the results strip, the key filter, focus
// colours and the right-button lock. Each board is this template with its own names and plan.
class GridBoard : public LobbyBoard {
public:
    explicit GridBoard(GridSpec spec);
    // The template board of a game whose registry row (boardentry.cpp) is all it is.
    explicit GridBoard(games::GameId id);

    // Controls, with the template's names; each board adds references under its own names.
    ui::Label lblmrp{this, "lblmrp"};
    ui::Label MRP{this, "MRP"};
    ui::Label lblwin{this, "lblwin"};
    ui::ControlArray<ui::Image> picture;
    ui::ControlArray<ui::TextBox> cells;
    ui::ControlArray<ui::CommandButton> btncard;
    ui::ControlArray<ui::TextBox> allh;
    ui::ControlArray<ui::TextBox> allv;
    ui::ControlArray<ui::CommandButton> horiall;
    ui::ControlArray<ui::CommandButton> verall;
    ui::ControlArray<ui::Image> chips;
    ui::Label selchip{this, "selchip"};
    ui::CommandButton lp{this, "lp"};
    ui::Label lblallh{this, "lblallh"};
    ui::Label lblallv{this, "lblallv"};
    ui::ListBox adraw{this, "adraw"};
    ui::Label lblqty{this, "lblqty"};
    ui::Label lblamt{this, "lblamt"};
    ui::ControlArray<ui::TextBox> total;
    ui::Label lbltq{this, "lbltq"};
    ui::Label tq{this, "tq"};
    ui::Label lblta{this, "lblta"};
    ui::Label ta{this, "ta"};
    ui::Label lblgame{this, "lblgame"};
    ui::Label game_name{this, "game_name"};
    ui::Label lbltime{this, "lbltime"};
    ui::Label CDRAW_TIME{this, "CDRAW_TIME"};
    ui::Label lbldraw{this, "lbldraw"};
    ui::Label cdrawno{this, "cdrawno"};
    ui::Label H{this, "H"};
    ui::Label sep1{this, "sep1"};
    ui::Label M{this, "M"};
    ui::Label sep2{this, "sep2"};
    ui::Label S{this, "S"};
    ui::Label totwin{this, "totwin"};
    ui::MoviePlayer c1{this, "c1"};
    ui::Frame frmfire{this, "frmfire"};
    ui::Label winqty{&frmfire, "winqty"};
    ui::Label frmres{&frmfire, "frmres"};
    ui::MoviePlayer smoke{&frmfire, "smoke"};
    ui::Label last_result{this, "last_result"};
    ui::Frame stripWindow{this, "Frame2"};
    ui::Frame strip{&stripWindow, "Frame1"};
    ui::ControlArray<ui::Image> resultcard;
    ui::ControlArray<ui::Label> resulttime;
    ui::VScrollBar VScroll{&stripWindow, "VScroll122"};

    // LobbyBoard
    int firstCell() const override { return spec_.grid().first; }
    int lastCell() const override {
        return spec_.grid().first + spec_.grid().rows * spec_.grid().columns - 1;
    }
    ui::TextBox& stakeCell(int index) override { return cells[index]; }
    int startCell() const override { return spec_.startCell; }
    QString betText() override;
    QString card_name(int index) const override;
    void cleartext() override;
    ui::ListBox* drawList() override { return &adraw; }
    qint64 quantity() const override { return quantity_; }
    double amount() const override { return double(quantity_) * mrp(); }
    ui::Label& hoursLabel() override { return H; }
    ui::Label& minutesLabel() override { return M; }
    ui::Label& secondsLabel() override { return S; }
    ui::Label& drawTimeLabel() override { return CDRAW_TIME; }
    ui::Label& drawNoLabel() override { return cdrawno; }
    ui::Label& gameNameLabel() override { return game_name; }
    ui::Label& winLabel() override { return totwin; }
    void stripToTime() override { ladder(); }
    ui::MoviePlayer* resultMovie() override { return &c1; }
    ui::Frame* winFrame() override { return &frmfire; }
    ui::Label* winQty() override { return &winqty; }
    ui::Label* winCode() override { return &frmres; }
    ui::MoviePlayer* winEffect() override { return &smoke; }
    ui::Control* winAnchor(int cell) override;
    void showResultPicture(int slot, const QString& code) override;

    // Moves the results strip to the time of day.
    void ladder();
    // The cell the lucky pick fills, chosen at random.
    int lprnd() const;
    const GridSpec& spec() const { return spec_; }

    void Form_Load() override;

    // Handlers.
    void cells_Change(int Index);
    void cells_KeyPress(int Index, int& KeyAscii);
    void cells_GotFocus(int Index);
    void cells_LostFocus(int Index);
    void cells_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void adraw_Click();
    void VScroll_Change();
    void cells_KeyDown(int Index, int& KeyCode, int Shift);
    void allh_Change(int Index);
    void allv_Change(int Index);
    void lines_KeyDown(ui::TextBox& box, int& KeyCode, int Shift, const boardmoves::Box& from);
    void chips_Click(int Index);
    void btncard_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void horiall_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void verall_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void lp_Click();

protected:
    // The stake entry of the board's boxes: its lock and its focus colour.
    const StakeBox& stakes() const { return stakes_; }

private:
    void layout();
    void layoutGrid();
    void layoutChipsAndTotals();
    void layoutClock();
    void layoutWinFrame();
    void layoutStrip();
    // Gives the controls of the board row's Tab order their places.
    void setTabOrder();
    ui::Control& tabStop(TabPart part, int index);
    bool locked() const;
    // A chip added (left button) to a box or taken from it (right button).
    void chipOn(ui::TextBox& box, int Button);
    const boardmoves::MoveTable& moves() const;
    QStringList rowTexts() const;
    QStringList columnTexts() const;
    void showResults();
    GridSpec spec_;
    // How far apart the rows of the results strip stand, when the strip stops only at a row's top
    // (the template's own strip); 0 when the board lays its strip out to its ladder itself.
    double stripRowPitch_ = 0;
    qint64 quantity_ = 0; // the stakes' sum, as the quantity box shows it
    qint64 chip_ = 1;     // the chip a button press adds
    // The stake entry of every box of the board, in the board's focus colour.
    StakeBox stakes_{[this] { return locked(); }, spec_.focus};
};

} // namespace boards
