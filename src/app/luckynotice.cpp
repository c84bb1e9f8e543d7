/*
 * Announces the day's winner in a small borderless window: a date, an id and a prize amount, all
 * taken from the session. The constructor lays out the labels with placeholder texts, and
 * Form_Load puts the session's values in their place. The session must therefore hold its three
 * texts before the window loads.
 */
#include "luckynotice.h"

#include "session.h"
#include "theme.h"

namespace app {

LuckyNotice::LuckyNotice() : Form("msglid") {
    setCaption("Vexomar");
    setBorderStyle(ui::vbBSNone);
    Move(4080, 3240, 7200, 4080);
    setStartUpPosition(ui::vbStartUpOwner);
    setBackColor(theme::luckyBack);
    Label1.Move(240, 240, 6720, 600);
    Label1.setCaption("LUCKY RETAILOR OF TODAY");
    Label1.setFont(theme::font, 18, true);
    Label1.setForeColor(theme::gold);
    Label1.setAlignment(ui::vbCenter);
    Label2.Move(1200, 1200, 1200, 480);
    Label2.setCaption("Date:");
    Luckydate.Move(2520, 1200, 3000, 480);
    Luckydate.setCaption("xx/xx/xxxx");
    lid.Move(1200, 1800, 4800, 600);
    lid.setCaption("xxxxxx");
    lid.setFont(theme::font, 20, true);
    lid.setAlignment(ui::vbCenter);
    Label4.Move(1200, 2640, 3240, 480);
    Label4.setCaption("You Got Prize of Rs.");
    pamt.Move(4440, 2640, 1800, 480);
    pamt.setCaption("xx");
    for (ui::Label* l : {&Label2, &Luckydate, &lid, &Label4, &pamt})
        l->setForeColor(Qt::white);
    // lid is left out here because it keeps the 20 point font given above; the colour loop
    // includes it.
    for (ui::Label* l : {&Label2, &Luckydate, &Label4, &pamt})
        l->setFont(theme::font, 13, true);
    fclose.Move(5640, 3480, 1320, 420);
    fclose.setCaption("Close(X)");
    fclose.setFont(theme::font, 11, true);
    fclose.setForeColor(theme::luckyClose);
    fclose.Click = [this] { fclose_Click(); };
}

// Loading clears luckyflag in the shared session and reads the texts once, so a later change there
// does not reach a window already loaded.
void LuckyNotice::Form_Load() {
    app::Session& s = app::session();
    s.luckyflag = false;
    Luckydate.setCaption(s.luckydate);
    lid.setCaption(s.luckyid);
    pamt.setCaption(s.luckyamt);
}

void LuckyNotice::fclose_Click() {
    Unload();
}

} // namespace app
