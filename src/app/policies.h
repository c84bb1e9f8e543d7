#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

// The lock-down of the terminal PC: the autostart value and the policy values the first-run setup
// and the policy editor write, each under its full path as written, all REG_DWORD but the autostart.
namespace app {

// The autostart value (REG_SZ): the program folder and the program's name.
inline const QString kAutostartPath =
    QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Vexomar.exe");

struct PolicyValue {
    QString path;
    quint32 on;  // the data that locks
    quint32 off; // the data that opens (the editor's unticked box)
};

// What the first-run setup writes after the autostart value, in its order, all locked.
const std::vector<PolicyValue>& setupPolicies();

// One box of the policy editor and the values behind it, in the order UPDATE writes them.
struct PolicyBox {
    QString name, caption;
    std::vector<PolicyValue> values;
};
const std::vector<PolicyBox>& editorPolicies();

// The data of the autostart value: the program folder, a separator and the program's name
// without its extension.
QString autostartData();

} // namespace app
