#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace os {

// The replace-and-restart helper of the software update: a small shell script written into the
// program folder and started on its own. It waits for the running program to end, asking it to end
// when it has not after a pause, a bounded number of times; then it moves the verified download
// over the program, starts the new program from its folder and removes itself. When the old
// program does not end, or the download cannot be moved, it gives up, leaves the program as it was
// and removes the download and itself.
// Every path reaches the script as an argument, never as script text.
class Replacer {
public:
    // The helper's file name in the program folder.
    static QString helperName() { return QStringLiteral("update.sh"); }
    // The helper's text.
    static QByteArray script();

    // Writes the helper into `folder`, replacing any earlier one, and starts it without waiting:
    // it waits for process `pid` to end, `tries` times `pauseSeconds` apart, then puts `update` in
    // place of `program` and starts it. False when the helper could not be written or started.
    // In recording mode the helper is written but not started, and the call is kept.
    bool start(const QString& folder, qint64 pid, const QString& program, const QString& update, int tries,
               double pauseSeconds);

    void setRecording(bool on) { recording_ = on; }
    const QStringList& calls() const { return calls_; } // "<helper> <pid> <program> <update>"
    void clearCalls() { calls_.clear(); }

private:
    bool recording_ = false;
    QStringList calls_;
};

Replacer& replacer();

} // namespace os
