/*
 * Writes a shell script into a folder and starts it detached, so that it can outlive the process
 * that launched it. start() takes the text from script(), puts it in place through FreshFile, and
 * then either runs it or, when recording, only notes the call.
 */
#include "replacer.h"

#include "freshfile.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace os {

Replacer& replacer() {
    static Replacer r;
    return r;
}

// With tries = 3 the loop sleeps on passes 1, 2 and 3, sends the end signal on passes 2 and 3, and
// gives up on pass 4. The state letter is read after the last ") " of the stat line, because a
// process name may itself hold spaces and brackets.
QByteArray Replacer::script() {
    return R"sh(#!/bin/sh
# Puts a verified update in place of the terminal's program and starts it again.
# Arguments: the running program's process id, the program, the update, tries, seconds between tries.
pid=$1 program=$2 update=$3 tries=$4 pause=$5

# A process that has ended but is not yet collected by its parent counts as ended.
alive() {
    kill -0 "$1" 2>/dev/null || return 1
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)
    [ "$state" != Z ]
}

# The program ends on its own once it has started this helper; it is asked to end only when it
# has not after a pause.
n=0
while alive "$pid"; do
    n=$((n + 1))
    if [ "$n" -gt "$tries" ]; then
        rm -f "$update" "$0"
        exit 1
    fi
    [ "$n" -gt 1 ] && kill "$pid" 2>/dev/null
    sleep "$pause"
done
if ! chmod 755 "$update" || ! mv -f "$update" "$program"; then
    rm -f "$update" "$0"
    exit 2
fi
cd "$(dirname "$program")" || exit 3
nohup "$program" >/dev/null 2>&1 &
rm -f "$0"
)sh";
}

bool Replacer::start(const QString& folder, qint64 pid, const QString& program, const QString& update,
                     int tries, double pauseSeconds) {
    const QString helper = QDir(folder).filePath(helperName());
    // Written fresh and renamed into place: a link planted under the helper's name is replaced,
    // never written through.
    FreshFile f(helper);
    const QByteArray text = script();
    // The order matters: permissions are set before commit() makes the helper visible under its
    // name, and any failure returns before a process is started.
    if (!f.open() || f.device().write(text) != text.size() ||
        !f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) || !f.commit())
        return false;
    const QStringList args = {helper, QString::number(pid),   program,
                              update, QString::number(tries), QString::number(pauseSeconds)};
    if (recording_) {
        calls_ << args.mid(0, 4).join(' ');
        return true;
    }
    // The shell takes the first argument as the script, so the helper's path becomes $0, which the
    // script uses to remove itself, and the process id becomes $1.
    return QProcess::startDetached("/bin/sh", args, folder);
}

} // namespace os
