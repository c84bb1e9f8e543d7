// Writes one picture per card code into the folder named on the command line: every card, or the
// cards of the ranks named after it ("JQK" for the court cards alone).
#include "cardart.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication qt(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: vx-card-images <folder> [ranks]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString all = "A23456789TJQK";
    const QString ranks = argc == 3 ? QString::fromLocal8Bit(argv[2]) : all;
    for (const QChar rank : ranks)
        if (!all.contains(rank)) {
            std::fprintf(stderr, "no rank '%s': the ranks are %s\n", qPrintable(QString(rank)),
                         qPrintable(all));
            return 2;
        }
    QDir().mkpath(folder);
    for (const QChar suit : QString("SHCD"))
        for (const QChar rank : ranks) {
            const QString code = QString(rank) + suit;
            if (!boards::cardPicture(code, QSize(96, 132)).save(folder + "/" + code + ".jpg", "JPG", 92)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(code));
                return 1;
            }
        }
    return 0;
}
