#include "cardart.h"

#include <QPainter>
#include <QPainterPath>

namespace boards {

QPixmap cardPicture(const QString& code, QSize size) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    if (code.size() != 2) return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(pm.rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
    p.setBrush(QColor(0xFD, 0xFD, 0xF8));
    p.drawRoundedRect(r, r.width() * 0.09, r.width() * 0.09);
    const QChar suit = code[1];
    const bool red = suit == 'H' || suit == 'D';
    const QString glyph = suit == 'S' ? "\u2660" : suit == 'H' ? "\u2665" : suit == 'C' ? "\u2663" : "\u2666";
    const QString rank = code[0] == 'T' ? "10" : QString(code[0]);
    const QColor ink = red ? QColor(0xC6, 0x28, 0x28) : QColor(0x14, 0x14, 0x14);
    p.setPen(ink);
    QFont f("DejaVu Sans", 10, QFont::Bold);
    f.setPixelSize(std::max(6, int(r.height() * 0.2)));
    p.setFont(f);
    const QRectF corner(r.left() + r.width() * 0.06, r.top() + r.height() * 0.03, r.width() * 0.4,
                        r.height() * 0.22);
    p.drawText(corner, Qt::AlignLeft | Qt::AlignTop, rank);
    f.setPixelSize(std::max(6, int(r.height() * 0.16)));
    p.setFont(f);
    p.drawText(corner.translated(0, r.height() * 0.19), Qt::AlignLeft | Qt::AlignTop, glyph);
    // The face: a large suit, and the rank letter over it for the court cards.
    f.setPixelSize(std::max(8, int(r.height() * 0.5)));
    p.setFont(f);
    const QRectF face = r.adjusted(r.width() * 0.2, r.height() * 0.22, -r.width() * 0.08, -r.height() * 0.06);
    if (QString("JQK").contains(code[0])) {
        p.setPen(Qt::NoPen);
        p.setBrush(red ? QColor(0xF7, 0xD9, 0xD9) : QColor(0xDD, 0xE4, 0xF0));
        p.drawRoundedRect(face, 6, 6);
        p.setPen(ink);
        p.drawText(face, Qt::AlignCenter, QString(code[0]));
        f.setPixelSize(std::max(6, int(r.height() * 0.18)));
        p.setFont(f);
        p.drawText(face.adjusted(0, 0, -4, -2), Qt::AlignRight | Qt::AlignBottom, glyph);
    } else {
        p.drawText(face, Qt::AlignCenter, glyph);
    }
    return pm;
}

QPixmap suitPicture(QChar suit, QSize size) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(pm.rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    p.setBrush(QColor(0xFD, 0xFD, 0xF8));
    p.drawRoundedRect(r, r.width() * 0.12, r.width() * 0.12);
    const bool red = suit == 'H' || suit == 'D';
    p.setPen(red ? QColor(0xC6, 0x28, 0x28) : QColor(0x14, 0x14, 0x14));
    QFont f("DejaVu Sans", 10, QFont::Bold);
    f.setPixelSize(std::max(6, int(r.height() * 0.8)));
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter,
               suit == 'S'   ? "\u2660"
               : suit == 'H' ? "\u2665"
               : suit == 'C' ? "\u2663"
                             : "\u2666");
    return pm;
}

QPixmap chipPicture(int value, QSize size) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    static const QColor colours[] = {
        QColor(0xE8, 0xE8, 0xE8), QColor(0xD3, 0x2F, 0x2F), QColor(0x1E, 0x88, 0xE5),
        QColor(0x43, 0xA0, 0x47), QColor(0x8E, 0x24, 0xAA), QColor(0xFB, 0x8C, 0x00),
        QColor(0x00, 0x83, 0x8F), QColor(0x37, 0x47, 0x4F), QColor(0xF2, 0xB9, 0x3B)};
    const int slot = value <= 1    ? 0
                     : value <= 2  ? 1
                     : value <= 5  ? 2
                     : value <= 10 ? 3
                     : value <= 20 ? 4
                     : value <= 30 ? 5
                     : value <= 40 ? 6
                     : value <= 50 ? 7
                                   : 8;
    const QRectF r = QRectF(pm.rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(Qt::white, std::max(1.0, r.width() / 14), Qt::DashLine));
    p.setBrush(colours[slot]);
    p.drawEllipse(r);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(r.adjusted(r.width() * 0.22, r.height() * 0.22, -r.width() * 0.22, -r.height() * 0.22));
    QFont f("DejaVu Sans", 8, QFont::Bold);
    f.setPixelSize(std::max(6, int(r.height() * (value >= 100 ? 0.26 : 0.34))));
    p.setFont(f);
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.drawText(r, Qt::AlignCenter, QString::number(value));
    return pm;
}

} // namespace boards
