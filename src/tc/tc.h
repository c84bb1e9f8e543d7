#pragma once

// Makes the "TC" screen known to the chooser and to the connection-lost dialog.
namespace tc {
void registerScreens();
}
