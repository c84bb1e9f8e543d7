#pragma once

#include <QString>
#include <QStringList>

namespace media {

// Starts a wave file and returns at once, as the classic asynchronous sndPlaySound: a later sound
// replaces one still playing. A missing or unplayable file, or a build without Qt Multimedia, plays
// nothing and changes nothing else.
void sndPlaySound(const QString& path);

// Tests: while a log is set, every path asked for is appended to it and nothing plays.
void setSoundLog(QStringList* log);

} // namespace media
