#pragma once

#include "platform/os/dialup.h"
#include "platform/os/singleinstance.h"
#include "platform/ui/form.h"
#include "platform/ui/ui.h"
#include "shared/protocolfields.h"

#include <memory>

namespace app {

class SoftwareUpdate;

// The start window: start-up checks, PLAY, the outlet login and the ways out of the terminal.
class StartWindow : public ui::Form {
public:
    StartWindow();
    ~StartWindow() override;

    ui::Image background{this, "background"};
    ui::SkinButton play{this, "play"};
    ui::SkinButton autoping{this, "autoping"};
    ui::SkinButton updatev{this, "updatev"};
    ui::SkinButton indexing{this, "indexing"};
    ui::SkinButton restart{this, "restart"};
    ui::SkinButton shutdown{this, "shutdown"};
    ui::SkinButton exita{this, "exita"};
    ui::Label lblwait{this, "lblwait"};
    ui::Label lbluser{this, "lbluser"};
    ui::TextBox LOGINID{this, "LOGINID"};
    ui::Label lblpass{this, "lblpass"};
    ui::TextBox PASS{this, "PASS"};
    ui::SkinButton btnlogin{this, "btnlogin"};
    ui::Label outn{this, "outn"};
    ui::TextBox outlet{this, "outlet"};
    ui::Label ac{this, "ac"};
    ui::TextBox tid{this, "tid"};
    ui::Label lblpas{this, "lblpas"};
    ui::TextBox tpass{this, "tpass"};
    ui::SkinButton ok{this, "ok"};
    ui::TextBox pwd{this, "pwd"};
    ui::TextBox winset{this, "winset"};
    ui::Label lblpwd{this, "lblpwd"};
    ui::Label msgmdm{this, "msgmdm"};
    ui::ListBox lstConnections{this, "lstConnections"};
    ui::SkinButton connect{this, "connect"};
    ui::Label constat{this, "constat"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};
    ui::Label lblp{this, "lblp"};
    ui::Label lblr{this, "lblr"};
    ui::Label Label16{this, "Label16"};
    ui::Label Label2{this, "Label2"};
    ui::Label ver{this, "ver"};

    // The terminal's identity, read at load while the PC is online.
    QString terminalid;

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    void play_Click();
    void updatev_Click();
    void indexing_Click();
    void ok_Click();
    void connect_Click();
    // The maintenance keys: the barcode rebuild (F8), clearing the identity (F9), the policy
    // editor's password box (F10).
    void barcodeRebuild();
    void clearSettings();
    void winset_KeyDown(int& KeyCode, int Shift);
    void setupField_KeyDown(int& KeyCode, int Shift);
    void setupField_KeyPress(int& KeyAscii);
    void setupField_MouseDown(ui::TextBox& box, int Button);
    // The update's progress: the percentage as text.
    void DownloadProgress(const QString& percent);
    void btnlogin_Click();
    void autoping_Click();
    void restart_Click();
    void shutdown_Click();
    void exita_Click();
    void PASS_KeyDown(int& KeyCode, int Shift);
    void PASS_KeyPress(int& KeyAscii);
    void PASS_MouseDown(int Button, int Shift, float X, float Y);
    void pwd_KeyDown(int& KeyCode, int Shift);
    void pwd_KeyPress(int& KeyAscii);
    void pwd_MouseDown(int Button, int Shift, float X, float Y);

private:
    void layoutCommands();
    void layoutLoginPanel();
    void layoutMaintenance();
    void layoutConnection();
    void layoutUpdate();
    void bindEvents();
    // True when a box that takes letters has the focus: letter hot keys then type instead.
    bool letterBoxFocused() const;
    // Tells the operator why a text cannot be what the game server holds in that field, and answers
    // true; false when it can.
    bool refused(protocolfields::Field field, const QString& text);
    // Asks for the maintenance password; true when the answer is the one the game server holds.
    // Cancel and an empty answer say nothing; a wrong one is told.
    bool maintenancePasswordGiven(const QString& prompt);
    // Whether a window other than this one (and so possibly a sale or claim) is open.
    bool otherWindowsOpen() const;
    // Puts the verified download in place of the program once the operator agrees and nothing else
    // is open: the helper is started and this program ends for it (true).
    bool installUpdate(const QString& download, const QString& version);
    void leaveToDesktop();

    std::unique_ptr<os::SingleInstance> instance_;
    std::unique_ptr<os::DialUp> dialup_;
    bool updating_ = false; // an update is on its way: another one does not start, no login is offered
    std::unique_ptr<SoftwareUpdate> update_; // the update running, for the cancel key
};

// Letters, digits, Backspace and Tab pass; any other typed character is dropped.
void letterDigitFilter(int& KeyAscii);

} // namespace app
