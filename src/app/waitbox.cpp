#include "waitbox.h"

#include "theme.h"

namespace app {

WaitBox::WaitBox() : Form("frmprocess") {
    setBorderStyle(ui::vbBSNone);
    Move(5280, 4920, 4800, 1200);
    // Over the middle of the window it waits for.
    setStartUpPosition(ui::vbStartUpOwner);
    setBackColor(theme::panel);
    Label1.Move(120, 360, 4560, 480);
    Label1.setCaption("Processing Pls Wait...");
    Label1.setFont(theme::font, 14, true);
    Label1.setForeColor(Qt::white);
    Label1.setAlignment(ui::vbCenter);
}

} // namespace app
