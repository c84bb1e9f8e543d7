/*
 * Paints the boards' pictures with QPainter: cards, suit tiles, chips, and the backdrop, pointer
 * and star. Each public function goes through kept(), which looks in QPixmapCache under a key of
 * kind, code and size and has the matching drawn function run when nothing is found there. The
 * drawn functions share no state and take their main measures from the size asked for. They start
 * from a transparent pixmap, so the board shows wherever nothing is painted.
 */
#include "cardart.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace boards {
namespace {

// A picture is drawn once for its code and size and kept: a lobby opened again shows the same
// cards and chips, and drawing them is most of what making its boards costs.
template <class Draw> QPixmap kept(const QString& key, QSize size, Draw draw) {
    // The size is part of the key, so "card KS@40x56" and "card KS@80x112" are kept apart. A
    // drawing must depend on nothing that the key leaves out, or a picture made for one call would
    // be handed to another.
    const QString name = key + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') +
                         QString::number(size.height());
    QPixmap pm;
    if (QPixmapCache::find(name, &pm)) return pm;
    pm = draw();
    QPixmapCache::insert(name, pm);
    return pm;
}

QPixmap drawnCard(const QString& code, QSize size) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    // A code is one rank and one suit character, the ten being "TS" and not "10S". Any other
    // length gives a blank picture, which is cached like the rest.
    if (code.size() != 2) return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of 1.5 keeps the outline, which is drawn centred on the edge, inside the pixmap.
    // At 60 x 80 the card is 57 x 77, and the rank is written at int(77 * 0.2) = 15 pixels.
    const QRectF r = QRectF(pm.rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
    p.setBrush(QColor(0xFD, 0xFD, 0xF8));
    p.drawRoundedRect(r, r.width() * 0.09, r.width() * 0.09);
    const QChar suit = code[1];
    const bool red = suit == 'H' || suit == 'D';
    // A suit other than S, H or C falls through to the diamond, while the ink is red for H and D
    // alone.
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
        // The tinted panel has no outline, so the pen goes off for it and has to come back as ink
        // before the letter: text is drawn with the pen and would not show without one.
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

QPixmap drawnSuit(QChar suit, QSize size) {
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

QPixmap drawnChip(int value, QSize size) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    static const QColor colours[] = {
        QColor(0xE8, 0xE8, 0xE8), QColor(0xD3, 0x2F, 0x2F), QColor(0x1E, 0x88, 0xE5),
        QColor(0x43, 0xA0, 0x47), QColor(0x8E, 0x24, 0xAA), QColor(0xFB, 0x8C, 0x00),
        QColor(0x00, 0x83, 0x8F), QColor(0x37, 0x47, 0x4F), QColor(0xF2, 0xB9, 0x3B)};
    // The first bound that holds picks the colour: 15 fails <= 10, passes <= 20 and gets slot 4.
    // Zero and negatives land in slot 0 and all above 50 in slot 8, so the index stays within the
    // nine colours.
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
    // Three digits need smaller type to stay in the white middle: on a 40 pixel chip (38 inside)
    // 50 is written at int(12.92) = 12 pixels and 100 at int(9.88) = 9.
    f.setPixelSize(std::max(6, int(r.height() * (value >= 100 ? 0.26 : 0.34))));
    p.setFont(f);
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.drawText(r, Qt::AlignCenter, QString::number(value));
    return pm;
}

QPixmap drawnBackdrop(QSize size) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(pm.rect());
    QRadialGradient light(r.center(), std::max(r.width(), r.height()) * 0.62);
    light.setColorAt(0, QColor(0xFF, 0xF4, 0xC8, 70));
    light.setColorAt(0.55, QColor(0xFF, 0xF4, 0xC8, 18));
    light.setColorAt(1, QColor(0, 0, 0, 120));
    p.fillRect(r, light);
    // A lattice of the four suits, every other row shifted half a step.
    const double step = std::max(12.0, r.height() / 9);
    QFont f("DejaVu Sans", 10, QFont::Bold);
    f.setPixelSize(std::max(6, int(step * 0.42)));
    p.setFont(f);
    const QString suits[4] = {"\u2660", "\u2665", "\u2663", "\u2666"};
    int k = 0;
    // One step more than the size is covered both ways, so no bare strip is left at the right or
    // bottom edge. At a height of 540 the step is 60 and the rows are 0 to 9.
    for (int row = 0; row * step < r.height() + step; ++row)
        for (int col = 0; col * step < r.width() + step; ++col, ++k) {
            const double x = col * step + (row % 2 ? step / 2 : 0), y = row * step;
            // k runs on from row to row, so the suits do not start afresh with each line.
            // Remainders 1 and 3 are the heart and the diamond in suits[], which get the red tint.
            p.setPen(k % 4 == 1 || k % 4 == 3 ? QColor(0xFF, 0x60, 0x60, 34) : QColor(0, 0, 0, 40));
            p.drawText(QRectF(x - step / 2, y - step / 2, step, step), Qt::AlignCenter, suits[k % 4]);
        }
    return pm;
}

QPixmap drawnPointer(QSize size) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(pm.rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    // A drop pointing down: a round head over a tip at the bottom centre.
    const double head = r.width() / 2;
    QPainterPath drop;
    drop.moveTo(r.center().x(), r.bottom());
    drop.lineTo(r.left() + r.width() * 0.08, r.top() + head * 1.25);
    // Angles count anticlockwise from three o'clock: the arc starts at 200, low on the left, and
    // sweeps 220 clockwise over the top to -20, equally low on the right. Closing the path then
    // draws the right flank down to the tip.
    drop.arcTo(QRectF(r.left(), r.top(), r.width(), r.width()), 200, -220);
    drop.closeSubpath();
    QLinearGradient gold(r.topLeft(), r.bottomRight());
    gold.setColorAt(0, QColor(0xFF, 0xE8, 0x80));
    gold.setColorAt(1, QColor(0xC8, 0x8A, 0x10));
    p.setPen(QPen(QColor(0x40, 0x20, 0x00), 1.5));
    p.setBrush(gold);
    p.drawPath(drop);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xB0, 0x10, 0x10));
    p.drawEllipse(QPointF(r.center().x(), r.top() + head), head * 0.38, head * 0.38);
    return pm;
}

QPixmap drawnStar(QSize size) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(pm.rect()).adjusted(2, 2, -2, -2);
    const QPointF c = r.center();
    const double outer = std::min(r.width(), r.height()) / 2, inner = outer * 0.72;
    QPainterPath star;
    for (int i = 0; i < 24; ++i) {
        // Twenty-four corners 15 degrees apart, far and near in turn, make twelve points; taking
        // off a quarter turn puts the first one straight up.
        const double a = std::numbers::pi / 12 * i - std::numbers::pi / 2, d = i % 2 ? inner : outer;
        const QPointF pt(c.x() + d * std::cos(a), c.y() + d * std::sin(a));
        i == 0 ? star.moveTo(pt) : star.lineTo(pt);
    }
    star.closeSubpath();
    QRadialGradient fill(c, outer);
    fill.setColorAt(0, QColor(0xFF, 0xF0, 0x90));
    fill.setColorAt(1, QColor(0xE0, 0x90, 0x10));
    p.setPen(QPen(QColor(0x70, 0x30, 0x00), 1.5));
    p.setBrush(fill);
    p.drawPath(star);
    p.setBrush(QColor(0xB0, 0x10, 0x10));
    p.setPen(QPen(QColor(0xFF, 0xE0, 0x60), 1.5));
    p.drawEllipse(c, inner * 0.78, inner * 0.78);
    QFont f("DejaVu Sans", 8, QFont::Bold);
    f.setPixelSize(std::max(6, int(inner * 0.3)));
    p.setFont(f);
    p.setPen(QColor(0xFF, 0xF0, 0x90));
    p.drawText(QRectF(c.x() - inner, c.y() - inner * 0.5, 2 * inner, inner), Qt::AlignCenter, "JACKPOT");
    return pm;
}

} // namespace

QPixmap cardPicture(const QString& code, QSize size) {
    // The kind of picture leads the key, so a card, suit or chip of like code cannot be taken for
    // another. The lambda runs before kept() returns, so it may hold code and size by reference.
    return kept("card " + code, size, [&] { return drawnCard(code, size); });
}

QPixmap suitPicture(QChar suit, QSize size) {
    return kept(QStringLiteral("suit ") + suit, size, [&] { return drawnSuit(suit, size); });
}

QPixmap chipPicture(int value, QSize size) {
    return kept("chip " + QString::number(value), size, [&] { return drawnChip(value, size); });
}

QPixmap boardBackdrop(QSize size) {
    return kept(QStringLiteral("backdrop"), size, [&] { return drawnBackdrop(size); });
}

QPixmap wheelPointer(QSize size) {
    return kept(QStringLiteral("pointer"), size, [&] { return drawnPointer(size); });
}

QPixmap jackpotStar(QSize size) {
    return kept(QStringLiteral("star"), size, [&] { return drawnStar(size); });
}

} // namespace boards
