/*
 * Lays out a borderless wait notice entirely in its constructor, with no handler or timer here
 * that would close it.
 */
#include "loadingbox.h"
#include "theme.h"

namespace app {

LoadingBox::LoadingBox() : Form("frmload") {
    setBorderStyle(ui::vbBSNone);
    Move(5280, 4560, 4800, 2160);
    // Over the middle of the window that is loading the next.
    setStartUpPosition(ui::vbStartUpOwner);
    setBackColor(theme::panel);
    // Leaves 120 on every side: 120 + 4560 + 120 is the form's 4800 width, 120 + 1920 + 120 its
    // 2160 height.
    Shape1.Move(120, 120, 4560, 1920);
    Shape1.setBorderColor(theme::gold);
    Shape1.setBorderWidth(2);
    Label2.Move(240, 360, 4320, 480);
    Label2.setCaption("Welcome");
    Label2.setFont(theme::font, 14, true);
    Label2.setForeColor(theme::gold);
    Label2.setAlignment(ui::vbCenter);
    Label1.Move(240, 1080, 4320, 480);
    Label1.setCaption("Loading Pls Wait....");
    Label1.setFont(theme::font, 14, true);
    Label1.setForeColor(Qt::white);
    Label1.setAlignment(ui::vbCenter);
}

} // namespace app
