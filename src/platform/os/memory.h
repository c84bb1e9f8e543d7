#pragma once

namespace os {

// Keeps memory the program frees for its next use instead of handing it back to the system at
// once. A day's copy, a long report or a full status list builds and drops a hundred megabytes of
// rows each time; handed back, every page of it faults in again on the next one, which on a
// virtual machine costs more than the work itself. Blocks up to 32 MB come from the program's heap,
// and up to 256 MB of free memory at its top stay with the program. Call once at start.
void keepFreedMemory();

} // namespace os
