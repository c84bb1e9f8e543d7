#pragma once

#include <QStringList>

namespace os {

// What the PC's remote-access service does for the dial-up object: dial an entry without asking,
// hang up every dial-up connection, and tell whether a remote connection is up. The real one runs
// the installation's commands (section [dialup]); tests install a double.
class DialUpService {
public:
    virtual ~DialUpService() = default;
    // 0 when the entry was dialled, otherwise the service's error code.
    virtual int dial(const QString& entry) = 0;
    // True when every dial-up connection was asked to hang up; false when the connections could
    // not be listed or a hang-up was refused.
    virtual bool hangUpAll() = 0;
    virtual bool remoteConnected() = 0;
};

// The real service: "dialup/dial" (default "pon {entry}") and "dialup/hangup" (default "poff -a")
// run as argument lists, never through a command interpreter, and are waited for a bounded time
// ("dialup/timeout_ms", default 60000); the exit code is the result. A remote connection is up
// when a point-to-point interface ("ppp...") is up.
class CommandDialUp : public DialUpService {
public:
    int dial(const QString& entry) override;
    bool hangUpAll() override;
    bool remoteConnected() override;
};

// The service in use: the real one unless a test installed another (not owned; nullptr puts the
// real one back).
DialUpService& dialUpService();
void setDialUpService(DialUpService* service);

// The dial-up object of the start window: the PC's entries (installation setting "dialup/entries",
// names separated by ","), a dial that refuses while it has already dialled a connection that is
// still up, and the hang-up of every dial-up connection.
class DialUp {
public:
    // Results of StartDUN besides the service's error codes.
    enum DialResult { Dialled = 0, AlreadyConnected = -1 };

    QStringList entries() const;
    bool Connected() const;
    // Dialled, AlreadyConnected (this object dialled and a remote connection is up), or the
    // service's error code.
    int StartDUN(const QString& entry);
    // Hangs up every dial-up connection of the PC, not only this object's; false when that failed.
    bool netdiscon();

private:
    bool dialled_ = false;
};

} // namespace os
