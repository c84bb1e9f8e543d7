/*
 * Keeps the callbacks through which the common windows reach the game screens without including
 * their headers. A screen registers its functions under a group, an order number or a game code,
 * and the calls here look them up and run them. Registration has to come first: a lookup that
 * finds nothing answers false or no value, and a round of calls simply skips what is absent.
 */
#include "screens.h"

#include <QMap>
#include <map>

namespace app {

namespace {
// A static inside a function is built on first use, so a screen may register even while another
// file's globals are still being constructed.
QMap<QString, std::function<void()>>& groupScreens() {
    static QMap<QString, std::function<void()>> screens;
    return screens;
}
// Several windows may share an order number; equal ones run in the order they were registered.
// Nothing is replaced, so registering a window twice calls it twice.
std::multimap<int, std::function<void()>>& gameWindows() {
    static std::multimap<int, std::function<void()>> windows;
    return windows;
}
} // namespace

// A second registration for the same group replaces the first.
void registerGroupScreen(const QString& group, std::function<void()> open) {
    groupScreens()[group] = std::move(open);
}

bool openGroupScreen(const QString& group) {
    const auto it = groupScreens().constFind(group);
    if (it == groupScreens().constEnd()) return false;
    it.value()();
    return true;
}

void registerGameWindow(int order, std::function<void()> unloadIfLoaded) {
    gameWindows().emplace(order, std::move(unloadIfLoaded));
}

void unloadGameWindows() {
    for (auto& [order, unload] : gameWindows())
        unload();
}

namespace {
QMap<games::Group, std::function<bool()>>& printSwitches() {
    static QMap<games::Group, std::function<bool()>> switches;
    return switches;
}
} // namespace

void registerPrintSwitch(games::Group group, std::function<bool()> ticked) {
    printSwitches().insert(group, std::move(ticked));
}

// Without a registered function the && stops before the call, so the answer is false.
bool printSwitch(games::Group group) {
    const auto it = printSwitches().constFind(group);
    return it != printSwitches().constEnd() && it.value()();
}

namespace {
QMap<QString, std::function<void()>>& reconnectedHooks() {
    static QMap<QString, std::function<void()>> hooks;
    return hooks;
}
} // namespace

void registerReconnected(const QString& group, std::function<void()> fn) {
    reconnectedHooks().insert(group, std::move(fn));
}

// The hooks run in the sorted order of their group names, "card" before "rasi", not in the order
// of registration. An exception from one keeps the later ones from running.
void reconnected() {
    for (const auto& fn : reconnectedHooks())
        fn();
}

namespace {
QMap<QString, std::function<std::optional<QStringList>(const QString&)>>& repeatReaders() {
    static QMap<QString, std::function<std::optional<QStringList>(const QString&)>> readers;
    return readers;
}
} // namespace

void registerRepeatReader(const QString& gtype,
                          std::function<std::optional<QStringList>(const QString&)> read) {
    repeatReaders()[gtype] = std::move(read);
}

// The code must match exactly, case included: "tc" does not find "TC". No value can also come from
// the reader itself, and differs from an empty list, which means that no code was left out.
std::optional<QStringList> repeatOnScreen(const QString& gtype, const QString& details) {
    const auto it = repeatReaders().constFind(gtype);
    if (it == repeatReaders().constEnd()) return std::nullopt;
    return it.value()(details);
}

} // namespace app
