// The software update's download run on its own, for the test that kills it half-way:
//   updatechild <program folder> <release address> <publisher key>
// Ends 0 once the release is in place, 1 when it was refused or failed, 2 on wrong arguments.
#include "app/softwareupdate.h"
#include "platform/os/settings.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication qt(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) return 2;
    os::settings().set("update/url", args[2]);
    os::settings().set("update/public_key", args[3]);
    app::SoftwareUpdate update(args[1]);
    if (update.check().outcome != app::SoftwareUpdate::Outcome::Ready) return 1;
    return update.download({}).outcome == app::SoftwareUpdate::Outcome::Ready ? 0 : 1;
}
