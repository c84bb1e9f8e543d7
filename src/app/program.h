#pragma once

#include <QString>
#include <functional>

namespace app {

// Ends the program at once: every window closes without its unload handler, and the event loop is
// left with the code. Tests install a hook that records the call instead.
void endProgram(int code = 0);
void setEndProgramHook(std::function<void(int)> hook);
// True once endProgram has been called.
bool programEnding();

// Reads the installation: the settings file beside the program and the registry file it names.
void loadInstallation(const QString& programDir);

// The shell lock-down made at start and undone on every way back to the desktop.
void kiosklock();
void kioskunlock();

} // namespace app
