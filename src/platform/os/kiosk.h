#pragma once

#include <QString>
#include <QStringList>

namespace os {

// The shell lock-down library. On this platform the terminal's own window is full screen and on
// top; the library's calls are recorded, in order, as "Name(flag)" texts, so the lock and unlock
// sequences can be checked. A flag of 0 hides or disables, -1 shows or enables.
class Kiosk {
public:
    void StartButton_Show_Hide(int flag) { record("StartButton_Show_Hide", flag); }
    void Taskbar_Show_Hide(int flag) { record("Taskbar_Show_Hide", flag); }
    void Clock_Show_Hide(int flag) { record("Clock_Show_Hide", flag); }
    void AltTab1_Enable_Disable(int flag) { record("AltTab1_Enable_Disable", flag); }
    void AltTab2_Enable_Disable(int first, int flag) {
        calls_ << QString("AltTab2_Enable_Disable(%1, %2)").arg(first).arg(flag);
    }
    void TaskManager_Enable_Disable(int flag) { record("TaskManager_Enable_Disable", flag); }
    void CtrlAltDel_Enable_Disable(int flag) { record("CtrlAltDel_Enable_Disable", flag); }
    void TaskSwitching_Enable_Disable(int flag) { record("TaskSwitching_Enable_Disable", flag); }
    void Desktop_Show_Hide(int flag) { record("Desktop_Show_Hide", flag); }
    void Keys_Enable_Disable(int flag) { record("Keys_Enable_Disable", flag); }

    const QStringList& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    void record(const char* name, int flag) { calls_ << QString("%1(%2)").arg(name).arg(flag); }
    QStringList calls_;
};

Kiosk& kiosk();

} // namespace os
