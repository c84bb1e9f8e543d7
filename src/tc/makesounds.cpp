// Writes the TC screen's press sounds, short tones of our own, as 16-bit mono wave files into the
// folder named on the command line (an installation's program folder).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <numbers>

namespace {

constexpr int kRate = 22050;

// A tone gliding from one pitch to another, fading out over its length.
struct Tone {
    double fromHz, toHz, ms;
};

QByteArray pcm(std::initializer_list<Tone> tones) {
    QByteArray out;
    for (const Tone& t : tones) {
        const int n = int(kRate * t.ms / 1000);
        double phase = 0;
        for (int i = 0; i < n; ++i) {
            const double at = double(i) / n;
            phase += 2 * std::numbers::pi * (t.fromHz + (t.toHz - t.fromHz) * at) / kRate;
            const double fade = (1 - at) * (1 - at);
            const auto v = qint16(std::lround(std::sin(phase) * fade * 9000));
            char le[2];
            qToLittleEndian(v, le);
            out.append(le, 2);
        }
    }
    return out;
}

void put32(QByteArray& b, quint32 v) {
    char le[4];
    qToLittleEndian(v, le);
    b.append(le, 4);
}
void put16(QByteArray& b, quint16 v) {
    char le[2];
    qToLittleEndian(v, le);
    b.append(le, 2);
}

bool writeWave(const QString& path, const QByteArray& data) {
    QByteArray f("RIFF");
    put32(f, quint32(36 + data.size()));
    f.append("WAVEfmt ");
    put32(f, 16);
    put16(f, 1); // PCM
    put16(f, 1); // mono
    put32(f, kRate);
    put32(f, kRate * 2);
    put16(f, 2);
    put16(f, 16);
    f.append("data");
    put32(f, quint32(data.size()));
    f.append(data);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(f) == f.size();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication qt(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vx-tc-sounds <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const struct {
        const char* name;
        QByteArray data;
    } sounds[] = {
        {"btnsound.wav", pcm({{1400, 1400, 35}})},              // number buttons, overlays, rooms
        {"select.wav", pcm({{700, 1500, 70}})},                 // chips and lucky picks
        {"cls.wav", pcm({{1200, 300, 120}})},                   // the clear
        {"popup.wav", pcm({{900, 900, 45}, {1350, 1350, 60}})}, // the double-up
    };
    for (const auto& s : sounds)
        if (!writeWave(folder + "/" + s.name, s.data)) {
            std::fprintf(stderr, "cannot write %s\n", s.name);
            return 1;
        }
    return 0;
}
