// The terminal: starts the window toolkit and shows the start window.
#include "app/program.h"
#include "app/startwindow.h"
#include "lobby/lobby.h"
#include "platform/os/memory.h"
#include "rasi/rasi.h"
#include "tc/tc.h"

#include <QApplication>

int main(int argc, char** argv) {
    os::keepFreedMemory();
    QApplication qt(argc, argv);
    QApplication::setApplicationName("Vexomar");
    app::loadInstallation(QCoreApplication::applicationDirPath());
    lobby::registerScreens();
    tc::registerScreens();
    rasi::registerScreens();
    app::StartWindow& start = ui::forms().get<app::StartWindow>();
    if (app::programEnding()) return 0; // a start-up check ended it
    start.Show();
    return QApplication::exec();
}
