#pragma once

// Makes the "RASI" screen known to the chooser, the connection-lost dialog and the Print switch.
namespace rasi {
void registerScreens();
}
