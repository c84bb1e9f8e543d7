// The terminal: starts the window toolkit and shows the start window.
#include "app/program.h"
#include "app/session.h"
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
    int code = 0;
    if (!app::programEnding()) { // else a start-up check ended it
        start.Show();
        code = QApplication::exec();
    }
    // The session outlives main: its connections are released while Qt's database registry still
    // exists, not after it at the program's exit.
    app::session().reset();
    return code;
}
