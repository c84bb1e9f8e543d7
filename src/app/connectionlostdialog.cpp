/*
 * Tells the user that the link to the game server is gone and offers two ways on. The constructor
 * lays out the controls and wires both buttons. Reconnecting replaces the session's server
 * connection and then hands over to the screens through app::reconnected(), while exiting closes
 * the game windows and returns to the start window.
 */
#include "connectionlostdialog.h"

#include "groupchooser.h"
#include "theme.h"

#include "art.h"
#include "screens.h"
#include "serverlink.h"
#include "services.h"
#include "session.h"
#include "startwindow.h"

namespace app {

ConnectionLostDialog::ConnectionLostDialog() : Form("conlost") {
    setCaption("Vexomar");
    setBorderStyle(ui::vbFixedSingle);
    Move(3480, 3600, 8400, 4200);
    setStartUpPosition(ui::vbStartUpOwner);
    setBackColor(theme::dialogBack);
    Image1.Move(240, 360, 1440, 1440);
    Image1.setStretch(true);
    Image1.setPicture(art::warningIcon(QSize(96, 96)));
    const struct {
        ui::Label& l;
        const char* text;
        int top;
        QColor colour;
    } labels[] = {
        {Label1, "Error:Connection Lost With Server Due to Your Network Down!!! ", 360, theme::alert},
        {Label2, "Click \"Reconnect\" For Reconnection", 1140, Qt::white},
        {Label3, "Click \"Exit\" For Exit From Game", 1680, Qt::white},
        {Label4, "Trying To Connect...", 2280, theme::gold},
    };
    for (const auto& l : labels) {
        l.l.Move(1920, l.top, 6240, 660);
        l.l.setCaption(l.text);
        l.l.setFont(theme::font, 12, true);
        l.l.setForeColor(l.colour);
    }
    Label4.setVisible(false);
    Recon.Move(1920, 3060, 2400, 615);
    Recon.setCaption("Re-Connect");
    Recon.setFont(theme::font, 12, true);
    eg.Move(4800, 3060, 2400, 615);
    eg.setCaption("Exit");
    eg.setFont(theme::font, 12, true);
    Recon.Click = [this] { Recon_Click(); };
    eg.Click = [this] { eg_Click(); };
}

void ConnectionLostDialog::Recon_Click() {
    try {
        app::Session& s = app::session();
        if (s.serverdb().isOpen()) {
            // The old connection can still count as open after the network failed, so it is closed
            // and dropped before openserver() runs.
            s.serverdb().close();
            s.dropServerdb();
        }
        Label4.setVisible(true);
        // Lets the label paint before openserver(), which runs inside this same handler.
        ui::doevents();
        app::openserver(); // reports its own failure
        Label4.setVisible(false);
        // The connection itself tells whether openserver() worked. The answer is kept in a local,
        // and no member is used after Unload().
        const bool back = s.serverdb().isOpen();
        Unload();
        // The screens settle what the lost link left open: the sales in doubt first.
        if (back) app::reconnected();
    } catch (const std::exception&) {
        // Also reached when app::reconnected() throws, and by then the dialog is already unloaded.
        ui::msgbox("Check Internet Connection!!!", ui::vbInformation, app::kProduct);
    }
}

void ConnectionLostDialog::eg_Click() {
    app::unloadGameWindows();
    // A screen's unload shows the chooser again: back to the start window, it goes too.
    ui::forms().unload<GroupChooser>();
    Unload();
    ui::forms().get<StartWindow>().Show();
}

} // namespace app
