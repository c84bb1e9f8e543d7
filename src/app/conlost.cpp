/*
 * Builds two small dialogs. The first tells the operator that the connection is lost and offers to
 * reconnect or to go back to login; the second shows the day's lucky retailer from values held in
 * the session. Both take what they work on from the shared session, and neither returns a result
 * to whoever opened it.
 */
#include "conlost.h"
#include "theme.h"

#include "art.h"
#include "login.h"
#include "screens.h"
#include "services.h"
#include "session.h"

conlost::conlost() : Form("conlost") {
    setCaption("Vexomar");
    setBorderStyle(1);
    Move(3480, 3600, 8400, 4200);
    setBackColor(theme::dialogBack);
    Image1.Move(240, 360, 1440, 1440);
    Image1.setStretch(true);
    // 96 pixels is the image's 1440 units at 15 to a pixel, so at the design size the icon is not
    // scaled.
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
    // Shown only while a reconnection is being tried.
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

// Closes and drops an open connection first, so that the new one does not start on top of it. If
// an exception comes before the unload, the window stays up after the message and the operator can
// press again.
void conlost::Recon_Click() {
    try {
        app::Session& s = app::session();
        if (s.serverdb().isOpen()) {
            s.serverdb().close();
            s.dropServerdb();
        }
        Label4.setVisible(true);
        // Opening the server holds up the thread, so the label has to be painted before the call.
        ui::doevents();
        app::openserver(); // reports its own failure
        Label4.setVisible(false);
        Unload();
    } catch (const std::exception&) {
        ui::msgbox("Check Internet Connection!!!", ui::vbInformation, app::kProduct);
    }
}

// Clears away the game windows before this one, then brings up login.
void conlost::eg_Click() {
    app::unloadGameWindows();
    Unload();
    ui::forms().get<login>().Show();
}

// The captions made of x are placeholders that `Form_Load` overwrites; they show where the
// session's values go.
msglid::msglid() : Form("msglid") {
    setCaption("Vexomar");
    setBorderStyle(0);
    Move(4080, 3240, 7200, 4080);
    setBackColor(theme::luckyBack);
    Label1.Move(240, 240, 6720, 600);
    Label1.setCaption("LUCKY RETAILOR OF TODAY");
    Label1.setFont(theme::font, 18, true);
    Label1.setForeColor(theme::gold);
    Label1.setAlignment(2);
    Label2.Move(1200, 1200, 1200, 480);
    Label2.setCaption("Date:");
    Luckydate.Move(2520, 1200, 3000, 480);
    Luckydate.setCaption("xx/xx/xxxx");
    lid.Move(1200, 1800, 4800, 600);
    lid.setCaption("xxxxxx");
    lid.setFont(theme::font, 20, true);
    lid.setAlignment(2);
    Label4.Move(1200, 2640, 3240, 480);
    Label4.setCaption("You Got Prize of Rs.");
    pamt.Move(4440, 2640, 1800, 480);
    pamt.setCaption("xx");
    for (ui::Label* l : {&Label2, &Luckydate, &lid, &Label4, &pamt})
        l->setForeColor(Qt::white);
    // `lid` is left out here because it has its own larger font, which this loop would undo.
    for (ui::Label* l : {&Label2, &Luckydate, &Label4, &pamt})
        l->setFont(theme::font, 13, true);
    fclose.Move(5640, 3480, 1320, 420);
    fclose.setCaption("Close(X)");
    fclose.setFont(theme::font, 11, true);
    fclose.setForeColor(theme::luckyClose);
    fclose.Click = [this] { fclose_Click(); };
}

// Copies the values once, so the session's date, id and amount must be set before the window
// loads; later changes do not reach it. The flag is lowered at load and not at closing, so it is
// already down while the notice is on view.
void msglid::Form_Load() {
    app::Session& s = app::session();
    s.luckyflag = false;
    Luckydate.setCaption(s.luckydate);
    lid.setCaption(s.luckyid);
    pamt.setCaption(s.luckyamt);
}

void msglid::fclose_Click() {
    Unload();
}
