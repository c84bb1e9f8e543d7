#pragma once

// Makes the card lobby known to the chooser and to the connection-lost dialog.
namespace lobby {
void registerScreens();
}
