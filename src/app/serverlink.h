#pragma once

namespace app {

// The windows' way to open the game server and the directory: a failure is told in a message box
// and leaves the connection closed, so the window that asked sees it closed and stops. Never throw.
// The flows below the windows open them with connectserver / reopenserver / connectipserver, which
// throw, and tell the operator through their view.
void openserver();
void openipserver();
// Open the game server or the directory only when closed, telling a failure as the two above do.
// True when the connection is open afterwards.
bool ensureServerOrTell();
bool ensureIpServerOrTell();

} // namespace app
