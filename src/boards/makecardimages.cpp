// Writes one picture per card code into the folder named on the command line.
#include "cardart.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication qt(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vx-card-images <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    for (const QChar suit : QString("SHCD"))
        for (const QChar rank : QString("A23456789TJQK")) {
            const QString code = QString(rank) + suit;
            if (!boards::cardPicture(code, QSize(96, 132)).save(folder + "/" + code + ".jpg", "JPG", 92)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(code));
                return 1;
            }
        }
    return 0;
}
