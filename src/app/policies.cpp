/*
 * Holds the registry values that lock or open the terminal, as one flat table for the setup and
 * one table grouped by check box for the editor. Both draw on the same path constants, so a policy
 * they share is written to the same place. Each table is built on its first call and lives until
 * the program ends.
 */
#include "policies.h"

#include "services.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace app {

namespace {

const QString kExplorer =
    QStringLiteral("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer\\");
// Constants of one file are constructed in the order they are written, so kExplorer must stay
// above the paths built from it.
const QString kNoRun = kExplorer + "NoRun";
const QString kTaskMgr =
    QStringLiteral("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System\\DisableTaskMgr");
const QString kGroupEdit = QStringLiteral(
    "HKLM\\Software\\Policies\\Microsoft\\MMC\\{8FC0B734-A0E1-11D1-A7D3-0000F87571E3}\\Restrict_Run");
const QString kRestore =
    QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Microsoft\\Windows NT\\SystemRestore\\");
const QString kWriteProtect = QStringLiteral(
    "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\StorageDevicePolicies\\WriteProtect");

} // namespace

// The value that opens is not always 0: NoDriveTypeAutoRun is 28 when locked and 91 when open, so
// both numbers travel with the path.
const std::vector<PolicyValue>& setupPolicies() {
    static const std::vector<PolicyValue> values = {
        {kNoRun, 1, 0},
        {kTaskMgr, 1, 0},
        {kGroupEdit, 1, 0},
        {kRestore + "DisableConfig", 1, 0},
        {kRestore + "DisableSR", 1, 0},
        {kExplorer + "NoDrives", 4, 0},
        {kExplorer + "NoViewOnDrive", 4, 0},
        {kExplorer + "NoDriveTypeAutoRun", 28, 91},
        {kExplorer + "NoSMConfigurePrograms", 1, 0},
        {kWriteProtect, 1, 0},
    };
    return values;
}

// The first text of a row must be the name of a check box in PolicyEditor, or its box() throws.
// The list differs from the setup's: DisableRegistryTools and NoFind are only here,
// NoSMConfigurePrograms only there.
const std::vector<PolicyBox>& editorPolicies() {
    static const std::vector<PolicyBox> boxes = {
        {"nr", "Run", {{kNoRun, 1, 0}}},
        {"tm", "Taskmanager", {{kTaskMgr, 1, 0}}},
        {"re",
         "Regedit",
         {{"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System\\DisableRegistryTools", 1,
           0}}},
        {"ge", "GroupEdit", {{kGroupEdit, 1, 0}}},
        {"sr", "System Restore", {{kRestore + "DisableConfig", 1, 0}, {kRestore + "DisableSR", 1, 0}}},
        {"nd", "No Drive", {{kExplorer + "NoDrives", 4, 0}}},
        {"nvd", "NoView Drive", {{kExplorer + "NoViewOnDrive", 4, 0}}},
        {"up", "Usb Autorun", {{kExplorer + "NoDriveTypeAutoRun", 28, 91}}},
        {"sc", "Search", {{kExplorer + "NoFind", 1, 0}}},
        {"nctp", "No Copy To Usb", {{kWriteProtect, 1, 0}}},
    };
    return boxes;
}

// completeBaseName drops only the last extension, so "a.b.exe" gives "a.b".
QString autostartData() {
    return programFolder() + "/" + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace app
