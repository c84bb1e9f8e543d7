#include "program.h"

#include "platform/media/qtprinter.h"
#include "platform/os/kiosk.h"
#include "platform/os/registry.h"
#include "platform/os/settings.h"
#include "platform/ui/form.h"

#include <QCoreApplication>

namespace app {

namespace {
std::function<void(int)>& hook() {
    static std::function<void(int)> h;
    return h;
}
} // namespace

void setEndProgramHook(std::function<void(int)> h) {
    hook() = std::move(h);
}

namespace {
bool ending = false;
}

bool programEnding() {
    return ending;
}

void endProgram(int code) {
    ending = true;
    if (hook()) {
        hook()(code);
        return;
    }
    // The end runs no window's unload: a second copy that ends at once must not undo the shell
    // lock of the copy already running. The ways out that unlock do so before they end.
    ui::forms().discardAll();
    QCoreApplication::exit(code);
}

void loadInstallation(const QString& programDir) {
    media::useQtPrinter();
    os::settings().load(programDir + "/vexomar.ini");
    os::registry().load(os::settings().value("system/registry_file", programDir + "/registry.dat"));
}

void kiosklock() {
    os::Kiosk& k = os::kiosk();
    k.StartButton_Show_Hide(0);
    k.Taskbar_Show_Hide(0);
    k.Clock_Show_Hide(0);
    k.AltTab1_Enable_Disable(0);
    k.AltTab2_Enable_Disable(0, 0);
    k.TaskManager_Enable_Disable(0);
    k.CtrlAltDel_Enable_Disable(0);
    k.TaskSwitching_Enable_Disable(0);
}

void kioskunlock() {
    os::Kiosk& k = os::kiosk();
    k.Desktop_Show_Hide(-1);
    k.StartButton_Show_Hide(-1);
    k.Taskbar_Show_Hide(-1);
    k.Clock_Show_Hide(-1);
    k.Keys_Enable_Disable(-1);
    k.AltTab1_Enable_Disable(-1);
    k.AltTab2_Enable_Disable(0, -1);
    k.TaskSwitching_Enable_Disable(-1);
    k.TaskManager_Enable_Disable(-1);
    k.CtrlAltDel_Enable_Disable(-1);
}

} // namespace app
