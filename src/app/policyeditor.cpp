/*
 * Shows a check box for each row of editorPolicies() and writes the registry values behind them on
 * UPDATE. The constructor and update_Click walk the same table and reach each check box through
 * box(), by name. ALL only sets the other boxes; nothing reaches the registry before UPDATE.
 * REFRESH, which restarts the desktop shell, is a separate step.
 */
#include "policyeditor.h"

#include "platform/os/registry.h"
#include "platform/os/shell.h"
#include "policies.h"
#include "services.h"
#include "theme.h"

namespace app {

PolicyEditor::PolicyEditor() : Form("regmain") {
    setCaption("WINDOW SETTING");
    setBorderStyle(ui::vbFixedSingle);
    Move(4200, 1800, 6960, 7560);
    setStartUpPosition(ui::vbStartUpOwner);
    setBackColor(theme::panel);
    Label1.Move(240, 180, 6480, 540);
    Label1.setCaption("WINDOW SETTING");
    Label1.setFont(theme::font, 16, true);
    Label1.setForeColor(theme::gold);
    Label1.setAlignment(ui::vbCenter);
    Label1.setBackStyle(ui::vbTransparent);
    Shape1.Move(240, 840, 6480, 4920);
    Shape1.setBorderStyle(ui::vbBSSolid);
    Shape1.setBackStyle(ui::vbTransparent);
    Shape1.setFillStyle(ui::vbFSTransparent);
    Shape1.setBorderColor(theme::fieldLabel);
    int i = 0;
    for (const PolicyBox& p : editorPolicies()) {
        ui::CheckBox& b = box(p.name);
        // Two columns, filled row by row: i = 3 falls in column 1, row 1, at 3600, 1800. Ten
        // policies fill rows 0 to 4 and ALL takes row 5 at 480, 4680, which is just where an
        // eleventh policy would land.
        b.Move(480 + (i % 2) * 3120, 1080 + (i / 2) * 720, 2880, 480);
        b.setCaption(p.caption);
        ++i;
    }
    ALL.Move(480, 1080 + 5 * 720, 2880, 480);
    ALL.setCaption("ALL");
    for (ui::CheckBox* b : {&nr, &tm, &re, &ge, &sr, &nd, &nvd, &up, &sc, &nctp, &ALL}) {
        b->setFont(theme::font, 11, true);
        b->setForeColor(theme::white);
        b->setBackColor(theme::panel);
    }
    const struct {
        ui::CommandButton& b;
        const char* caption;
    } buttons[] = {{update, "UPDATE"}, {cmdrefresh, "REFRESH"}, {exit, "EXIT"}};
    for (int k = 0; k < 3; ++k) {
        buttons[k].b.Move(480 + k * 2160, 6120, 1800, 600);
        buttons[k].b.setCaption(buttons[k].caption);
        buttons[k].b.setFont(theme::font, 11, true);
    }
    ALL.Click = [this] { ALL_Click(); };
    update.Click = [this] { update_Click(); };
    cmdrefresh.Click = [this] { cmdrefresh_Click(); };
    exit.Click = [this] { exit_Click(); };
}

// A new policy needs a member, an entry in this list and one in each of the lists that style the
// boxes and follow ALL. A name missing here throws, which in the constructor keeps the window from
// being built.
ui::CheckBox& PolicyEditor::box(const QString& name) {
    ui::CheckBox* boxes[] = {&nr, &tm, &re, &ge, &sr, &nd, &nvd, &up, &sc, &nctp};
    for (ui::CheckBox* b : boxes)
        if (b->Name() == name) return *b;
    throw std::logic_error("no policy box " + name.toStdString());
}

// A small editor at its own place: it is not scaled to the screen.
void PolicyEditor::Form_Load() {
    // The other boxes get their ticks through ALL's click handler, so this relies on setValue
    // raising Click.
    ALL.setValue(1);
}

void PolicyEditor::ALL_Click() {
    // Any state but ticked, greyed included, clears the boxes. It works one way: changing a single
    // box leaves ALL as it is.
    const int v = ALL.Value() == 1 ? 1 : 0;
    for (ui::CheckBox* b : {&tm, &re, &ge, &sr, &nd, &nvd, &up, &sc, &nr, &nctp})
        b->setValue(v);
}

void PolicyEditor::update_Click() {
    // Every value is written, changed or not: "up" writes 28 when ticked and 91 otherwise. The
    // writes are not undone on failure, so those made before an exception stay and the later ones
    // are skipped.
    try {
        for (const PolicyBox& p : editorPolicies()) {
            // Only the ticked state locks; unticked and greyed both open.
            const bool ticked = box(p.name).Value() == 1;
            for (const PolicyValue& v : p.values)
                os::registry().writeDword(v.path, ticked ? v.on : v.off);
        }
    } catch (const std::exception& e) {
        ui::msgbox(describe(e), ui::vbOKOnly, kProduct);
        return;
    }
    ui::msgbox("Window Setting Updated", ui::vbInformation, "Vexomar Information");
}

void PolicyEditor::cmdrefresh_Click() {
    if (!os::shell().start(os::Shell::RestartShell)) {
        ui::msgbox("The desktop shell could not be restarted.", ui::vbOKOnly, kProduct);
        return;
    }
    ui::msgbox("Window Refreshed", ui::vbInformation, "Vexomar Information");
}

void PolicyEditor::exit_Click() {
    Unload();
}

} // namespace app
