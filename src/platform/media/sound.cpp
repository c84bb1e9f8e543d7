#include "sound.h"

#ifdef VX_HAVE_QT_MULTIMEDIA
#include <QSoundEffect>
#include <QUrl>
#endif

namespace media {

namespace {
QStringList* soundLog = nullptr;
} // namespace

void setSoundLog(QStringList* log) {
    soundLog = log;
}

void sndPlaySound(const QString& path) {
    if (soundLog) {
        soundLog->append(path);
        return;
    }
#ifdef VX_HAVE_QT_MULTIMEDIA
    // One player for the process: a new sound stops the one before.
    static QSoundEffect* effect = new QSoundEffect;
    effect->stop();
    effect->setSource(QUrl::fromLocalFile(path));
    effect->play();
#endif
}

} // namespace media
