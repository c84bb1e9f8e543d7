#pragma once

#include "shared/catalogue.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The game screens are built in the folders above this one; they make themselves known here, so
// that the chooser can open them and the connection-lost dialog can close them.
namespace app {

// How the chooser opens a group's screen ("card", "card16", "rasi", "tc"); the function loads and
// shows it and sets what the group's screen sets.
void registerGroupScreen(const QString& group, std::function<void()> open);
// False when no screen of that group is built.
bool openGroupScreen(const QString& group);

// How the connection-lost dialog's Exit closes a game window that is loaded; lower orders first
// (the boards, then the TC screen, the RASI screen and the lobby).
void registerGameWindow(int order, std::function<void()> unloadIfLoaded);
void unloadGameWindows();

// The Print box of a group's screen: whether it is ticked. A group whose screen registered none
// reads as unticked.
void registerPrintSwitch(games::Group group, std::function<bool()> ticked);
bool printSwitch(games::Group group);

// What a screen does once the connection-lost dialog has brought the link back (the sales in
// doubt are resolved first).
void registerReconnected(const QString& group, std::function<void()> fn);
void reconnected();

// How the ticket status window repeats a ticket onto an open game screen, by the ticket's game code
// ("TC", "RASI"): the screen adds the stakes of the bet text to its boxes and answers the codes it
// left out. Nothing when no screen of that game is open to take them.
void registerRepeatReader(const QString& gtype,
                          std::function<std::optional<QStringList>(const QString&)> read);
std::optional<QStringList> repeatOnScreen(const QString& gtype, const QString& details);

} // namespace app
