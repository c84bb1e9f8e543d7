#pragma once

#include <QMap>
#include <QString>

namespace os {

// The installation settings: a plain INI file beside the program ("vexomar.ini"), readable by the
// terminal's user only. Values are taken byte for byte after the first "=" (no escapes), so
// passwords and Windows paths read back exactly as the installer wrote them.
// The start window's update and dial-up read [update] (url: the release's address, its signed
// manifest beside it with ".manifest" added and the manifest's signature with ".manifest.sig";
// public_key: the publisher's Ed25519 public key, base64 of its DER form as `scripts/sign-release
// pubkey` prints it, none meaning no update is installed; max_bytes: the largest release taken;
// timeout_ms of a stalled transfer; deadline_ms of the whole update; tries and pause_ms of the
// replace-and-restart helper) and [dialup] (entries; the dial and hangup commands; timeout_ms).
// [server] command_timeout bounds one call to the game server or the directory, in seconds.
class Settings {
public:
    // Reads the file; a missing file leaves every value at its default.
    void load(const QString& path);
    void clear() { values_.clear(); }
    const QString& path() const { return path_; }

    // "section/key"; `fallback` when not set.
    QString value(const QString& key, const QString& fallback = {}) const;
    int intValue(const QString& key, int fallback) const;
    void set(const QString& key, const QString& value) { values_[key.toLower()] = value; }
    // The keys of one section, as written.
    QMap<QString, QString> section(const QString& name) const;

private:
    QString path_;
    QMap<QString, QString> values_; // "section/key" in lower case -> value
    QMap<QString, QString> keyCase_;
};

// The process's settings, loaded once by the program (or by a test).
Settings& settings();

} // namespace os
