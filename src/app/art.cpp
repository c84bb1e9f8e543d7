/*
 * Paints the pictures the windows show, each drawn with QPainter to the pixel size asked for. The
 * public functions go through `once`, which runs a painter the first time a name and size are
 * asked for and hands out the kept pixmap after that. The start window's background takes its
 * places from `startLayout`, which measures the same fans and the same font that the painter then
 * draws with, so the layout a caller reads matches the paint. The small helpers at the top leave
 * their own font, pen or brush set on the painter, except `card`, so each later step sets what it
 * needs.
 */
#include "art.h"
#include "theme.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <array>
#include <cmath>
#include <functional>

namespace art {

namespace {

// Draws the word twice in the same rectangle, first a half-transparent black copy moved 3 pixels
// right and down, then the gold one over it, so the shadow must come first. The gold is a gradient
// used as the pen's brush, and it runs over the height of `r`, not of the letters.
void brand(QPainter& p, const QRect& r, int pixelSize) {
    QFont f(theme::font, 10, QFont::Black);
    f.setPixelSize(pixelSize);
    f.setLetterSpacing(QFont::PercentageSpacing, 112);
    p.setFont(f);
    p.setPen(QColor(0, 0, 0, 120));
    p.drawText(r.translated(3, 3), Qt::AlignCenter, "VEXOMAR");
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0xFF, 0xE3, 0x8A));
    g.setColorAt(1, theme::gold);
    p.setPen(QPen(QBrush(g), 1));
    p.drawText(r, Qt::AlignCenter, "VEXOMAR");
}

// Moves the origin to the card's centre before turning, so the card turns about its own middle and
// `c` is centred on 0,0. The save and restore keep that turn from adding up over the next cards.
// The rank is centred in the top 70% of the height and the suit in the bottom 65%: on a card 100
// high their centres lie at 35 and 67.5.
void card(QPainter& p, QRectF r, const QString& rank, const QString& suit, bool red, double angle) {
    p.save();
    p.translate(r.center());
    p.rotate(angle);
    const QRectF c(-r.width() / 2, -r.height() / 2, r.width(), r.height());
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.5));
    p.setBrush(QColor(0xFD, 0xFD, 0xF8));
    p.drawRoundedRect(c, r.width() * 0.1, r.width() * 0.1);
    QFont f(theme::font, 10, QFont::Bold);
    f.setPixelSize(int(r.height() * 0.34));
    p.setFont(f);
    p.setPen(red ? QColor(0xC6, 0x28, 0x28) : QColor(0x12, 0x12, 0x12));
    p.drawText(c.adjusted(0, 0, 0, -c.height() * 0.3), Qt::AlignCenter, rank);
    f.setPixelSize(int(r.height() * 0.3));
    p.setFont(f);
    p.drawText(c.adjusted(0, c.height() * 0.35, 0, 0), Qt::AlignCenter, suit);
    p.restore();
}

// The outline is a ninetieth of the width in whole pixels but at least 2: a tile 212 wide gets 2.
// The rectangle is drawn 2 pixels in from the edge because half of the pen falls outside it and
// would otherwise be cut off by the pixmap.
void tileFrame(QPainter& p, const QRect& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(theme::gold, std::max(2, r.width() / 90)));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), r.width() / 12.0, r.width() / 12.0);
}

// Letters are a ninth of the height, never under 10 pixels, and stand a fourteenth above the
// bottom edge: on a tile 180 high that is 20 pixel letters raised by 12.
void caption(QPainter& p, const QRect& r, const QString& text) {
    QFont f(theme::font, 10, QFont::Bold);
    f.setPixelSize(std::max(10, r.height() / 9));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(r.adjusted(0, 0, 0, -r.height() / 14), Qt::AlignHCenter | Qt::AlignBottom, text);
}

} // namespace

namespace {

// The cards of each fan: where each is laid before its turn, and its turn in degrees.
struct FanCard {
    // The upright rectangle in the picture's pixels; the turn is made about its centre, clockwise
    // when positive.
    QRectF r;
    double angle;
};
// Card 0 is the outermost of its fan and each next one moves inwards by 0.28 of a card's width, so
// the later cards overlap the earlier. The right fan mirrors the left: the turns run -20, -8, 4,
// 16 on the left and 20, 8, -4, -16 on the right. At 1024x768 a card is 107.5 by 153.6 and the
// step about 30 pixels.
std::array<FanCard, 4> fan(QSize size, bool left) {
    const double ch = size.height() * 0.2, cw = ch * 0.7;
    std::array<FanCard, 4> cards;
    for (int i = 0; i < 4; ++i)
        cards[size_t(i)] =
            left ? FanCard{QRectF(size.width() * 0.025 + i * cw * 0.28, size.height() * 0.1, cw, ch),
                           -20.0 + i * 12}
                 : FanCard{QRectF(size.width() * 0.975 - cw - i * cw * 0.28, size.height() * 0.1, cw, ch),
                           20.0 - i * 12};
    return cards;
}

// Joins the upright bounding boxes of the turned cards. It starts from a null rectangle, which Qt
// leaves out of a union, so the picture's corner at 0,0 is not drawn in.
QRectF covered(const std::array<FanCard, 4>& cards) {
    QRectF all;
    for (const FanCard& c : cards) {
        // The same move and turn, in the same order, as `card` gives the painter; if one changes,
        // the other must too, or the subtitle is placed by a fan that is not the one painted.
        QTransform t;
        t.translate(c.r.center().x(), c.r.center().y());
        t.rotate(c.angle);
        // The pen's width lies half outside the outline.
        all |= t.mapRect(QRectF(-c.r.width() / 2, -c.r.height() / 2, c.r.width(), c.r.height()))
                   .adjusted(-1, -1, 1, 1);
    }
    return all;
}

// Used both to measure the subtitle and to draw it, so the rectangle fits the text. The size is a
// 36th of the height, 21 pixels at 768, and never under 8.
QFont subtitleFont(QSize size) {
    QFont f(theme::font, 10, QFont::Bold);
    f.setPixelSize(std::max(8, size.height() / 36));
    f.setLetterSpacing(QFont::PercentageSpacing, 115);
    return f;
}

} // namespace

// Works from the top down, as each part hangs on the one before: the fans give the subtitle's top,
// the subtitle gives the panel's top. The panel's bottom and the divider are plain shares of the
// height, 583.68 and 645.12 at 768.
StartLayout startLayout(QSize size) {
    StartLayout l;
    l.leftFan = covered(fan(size, true));
    l.rightFan = covered(fan(size, false));
    // The subtitle sits under the fans, between them and the panel, so no card hides a letter.
    const QFontMetrics m(subtitleFont(size));
    const QRect text = m.boundingRect(startSubtitle);
    // Rounded up from the lower of the two fans, then 2 pixels more, so the text starts on a whole
    // row clear of both.
    const int top = int(std::ceil(std::max(l.leftFan.bottom(), l.rightFan.bottom()))) + 2;
    l.subtitle = QRect((size.width() - text.width()) / 2, top, text.width(), m.height());
    // Made with no height at first; setting the bottom afterwards moves only that edge and keeps
    // the top under the subtitle.
    l.panel = QRectF(size.width() * 0.3, l.subtitle.bottom() + size.height() * 0.02, size.width() * 0.4, 0);
    l.panel.setBottom(size.height() * 0.76);
    l.divider = size.height() * 0.84;
    return l;
}

namespace {
// Paints from back to front. A new pixmap's pixels are undefined, so the gradient over the whole
// of it has to come first; the glow, the panel and the band are partly transparent and blend with
// what is already there.
QPixmap paintStartBackground(QSize size) {
    const StartLayout l = startLayout(size);
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, theme::band);
    g.setColorAt(1, theme::windowBack);
    p.fillRect(pm.rect(), g);
    // Soft light behind the brand.
    QRadialGradient glow(size.width() / 2.0, size.height() * 0.22, size.width() * 0.45);
    // Both stops have the same colour and differ only in alpha, so the light fades without
    // changing its tint. Past the radius the last stop goes on, fully transparent, and the rest of
    // the picture is left as it was.
    glow.setColorAt(0, QColor(0x2A, 0x6F, 0xB8, 150));
    glow.setColorAt(1, QColor(0x2A, 0x6F, 0xB8, 0));
    p.fillRect(pm.rect(), glow);
    // A fan of cards on each side.
    const char* ranks[] = {"K", "Q", "J", "A"};
    // Paired with `ranks` by index, black and red by turns, so an odd index means a red card in
    // the calls below.
    const char* suits[] = {"\u2660", "\u2665", "\u2663", "\u2666"};
    const std::array<FanCard, 4> left = fan(size, true), right = fan(size, false);
    for (size_t i = 0; i < 4; ++i) {
        card(p, left[i].r, ranks[i], suits[i], i % 2, left[i].angle);
        // The right fan takes the pairs backwards because its card 0 is the rightmost. Both fans
        // then read K, Q, J, A from left to right, with the ace on top on the left and the king on
        // top on the right.
        card(p, right[i].r, ranks[3 - i], suits[3 - i], (3 - i) % 2, right[i].angle);
    }
    brand(p, QRect(0, int(size.height() * 0.07), size.width(), int(size.height() * 0.2)), size.height() / 9);
    p.setFont(subtitleFont(size));
    p.setPen(theme::fieldLabel);
    p.drawText(l.subtitle, Qt::AlignCenter, startSubtitle);
    // Panel behind the login fields.
    p.setPen(QPen(QColor(0x3C, 0x6E, 0xA8), 2));
    p.setBrush(QColor(0x0E, 0x2A, 0x52, 210));
    p.drawRoundedRect(l.panel, 14, 14);
    // Band behind the command buttons.
    p.fillRect(QRectF(0, l.divider, size.width(), size.height() - l.divider), QColor(0x04, 0x0B, 0x1A, 200));
    p.setPen(QPen(theme::gold, 2));
    p.drawLine(QPointF(0, l.divider), QPointF(size.width(), l.divider));
    return pm;
}
} // namespace

namespace {
QPixmap paintChooserBackground(QSize size) {
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(0x10, 0x2B, 0x55));
    g.setColorAt(1, theme::windowBack);
    p.fillRect(pm.rect(), g);
    p.setPen(QPen(QColor(255, 255, 255, 18), 1));
    // Each line climbs at 45 degrees from the bottom edge to the top, moving right by the full
    // height. Starting at minus the height, where the line just touches the top left corner,
    // leaves no bare wedge on the left. At 1024x768 this makes 75 lines.
    for (int x = -size.height(); x < size.width(); x += 24)
        p.drawLine(x, size.height(), x + size.height(), 0);
    brand(p, QRect(0, int(size.height() * 0.02), size.width(), int(size.height() * 0.14)),
          size.height() / 12);
    QFont f(theme::font, 10, QFont::Bold);
    f.setPixelSize(size.height() / 32);
    p.setFont(f);
    p.setPen(theme::fieldLabel);
    p.drawText(QRect(0, int(size.height() * 0.15), size.width(), size.height() / 16), Qt::AlignCenter,
               "CHOOSE YOUR GAME");
    return pm;
}
} // namespace

namespace {
// Cleared to transparent first, as the rounded frame leaves the corners unpainted. A group that
// matches none of the three names gets the last branch, the one "tc" relies on, so a misspelt name
// still yields a tile.
QPixmap paintGroupTile(const QString& group, QSize size) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r = pm.rect();
    const double w = r.width(), h = r.height();
    if (group == "card") {
        tileFrame(p, r, QColor(0x1B, 0x7A, 0x3E), QColor(0x0B, 0x3D, 0x1E));
        const char* ranks[] = {"K", "Q", "J"};
        const char* suits[] = {"\u2660", "\u2665", "\u2666"};
        for (int i = 0; i < 3; ++i)
            card(p, QRectF(w * 0.28 + i * w * 0.15, h * 0.16, w * 0.22, h * 0.42), ranks[i], suits[i], i > 0,
                 -15 + i * 15);
        caption(p, r, "CARD GAMES");
    } else if (group == "card16") {
        tileFrame(p, r, theme::restartBack, QColor(0x45, 0x0E, 0x14));
        const QPointF c(w / 2, h * 0.4);
        const double rad = std::min(w, h) * 0.27;
        for (int i = 0; i < 16; ++i) {
            QPainterPath slice;
            slice.moveTo(c);
            // Angles run counter-clockwise from three o'clock, and 16 slices of 22.5 degrees fill
            // the circle. The number is even, so the two colours alternate all the way round and
            // the last slice differs from the first.
            slice.arcTo(QRectF(c.x() - rad, c.y() - rad, 2 * rad, 2 * rad), i * 22.5, 22.5);
            slice.closeSubpath();
            p.setPen(QPen(QColor(0x33, 0x10, 0x10), 1));
            p.setBrush(i % 2 ? QColor(0xFD, 0xF6, 0xE3) : theme::gold);
            p.drawPath(slice);
        }
        // Drawn after the slices to cover the point where they meet.
        p.setBrush(theme::restartBack);
        p.drawEllipse(c, rad * 0.25, rad * 0.25);
        caption(p, r, "CARD16 JACKPOT");
    } else if (group == "rasi") {
        tileFrame(p, r, QColor(0x5B, 0x2C, 0x8F), QColor(0x2A, 0x12, 0x47));
        QFont f(theme::font, 10, QFont::Black);
        f.setPixelSize(int(h * 0.13));
        p.setFont(f);
        const QString letters = "ABCDEFGHIJKL";
        for (int i = 0; i < 12; ++i) {
            // Two rows of six: `i % 6` is the column and the whole-number `i / 6` the row, divided
            // before the height comes in. For i = 7, the letter H, that is column 1, row 1, so on
            // a 212x180 tile the cell starts at 55.12, 64.8.
            const QRectF cell(w * 0.14 + (i % 6) * w * 0.12, h * 0.14 + (i / 6) * h * 0.22, w * 0.1,
                              h * 0.18);
            p.setPen(Qt::NoPen);
            p.setBrush(i % 3 == 0 ? theme::gold : QColor(0xEE, 0xE6, 0xFA));
            p.drawRoundedRect(cell, 4, 4);
            p.setPen(QColor(0x2A, 0x12, 0x47));
            p.drawText(cell, Qt::AlignCenter, letters.mid(i, 1));
        }
        caption(p, r, "RASI");
    } else {
        tileFrame(p, r, QColor(0x0F, 0x5E, 0x8C), QColor(0x07, 0x2C, 0x45));
        QFont f(theme::font, 10, QFont::Black);
        f.setPixelSize(int(h * 0.26));
        p.setFont(f);
        for (int i = 0; i < 3; ++i) {
            // Both sides come from the width, so the ball stays round on a tile that is not
            // square.
            const QRectF ball(w * 0.18 + i * w * 0.22, h * 0.16, w * 0.2, w * 0.2);
            // The white centre sits a fifth of the ball up and left of the middle, which makes it
            // look lit from that side.
            QRadialGradient g(ball.center() - QPointF(ball.width() / 5, ball.height() / 5),
                              ball.width() / 1.4);
            g.setColorAt(0, Qt::white);
            g.setColorAt(1, theme::gold);
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(ball);
            // The ball is filled without an outline, and text drawn with no pen would not show, so
            // the pen is set again for each digit.
            p.setPen(QColor(0x07, 0x2C, 0x45));
            p.drawText(ball, Qt::AlignCenter, "7");
        }
        caption(p, r, "TRIPLE CHANCE");
    }
    return pm;
}
} // namespace

namespace {
QPixmap paintExitTile(QSize size) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    tileFrame(p, pm.rect(), QColor(0xB0, 0x2A, 0x2A), QColor(0x5E, 0x10, 0x10));
    QFont f(theme::font, 10, QFont::Black);
    f.setPixelSize(size.height() / 3);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(pm.rect(), Qt::AlignCenter, "EXIT");
    return pm;
}
} // namespace

namespace {
QPixmap paintWarningIcon(QSize size) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    QPainterPath tri;
    tri.moveTo(w / 2, h * 0.06);
    tri.lineTo(w * 0.96, h * 0.92);
    tri.lineTo(w * 0.04, h * 0.92);
    tri.closeSubpath();
    p.setPen(QPen(QColor(0x5E, 0x3A, 0x00), 3));
    p.setBrush(theme::gold);
    p.drawPath(tri);
    QFont f(theme::font, 10, QFont::Black);
    f.setPixelSize(int(h * 0.55));
    p.setFont(f);
    p.setPen(QColor(0x30, 0x20, 0x00));
    p.drawText(QRectF(0, h * 0.2, w, h * 0.72), Qt::AlignCenter, "!");
    return pm;
}
} // namespace

// A picture is the same at the same size all the run long: painted once, then shared (a copy of a
// pixmap shares its pixels), so a window made again does not paint its pictures again. Kept here,
// not in Qt's pixmap cache, whose bound (10 MB) two backdrops at two sizes already pass: evicted,
// they were painted anew at every login.
namespace {
// The key joins name and size, such as "start:1024x768", so a name must stand for one picture
// only: a second painter under the same name and size would get the first one's pixels. Entries
// are never dropped, so each new size adds one for the rest of the run. The map has no lock; like
// pixmaps themselves, it belongs to the GUI thread.
QPixmap once(const QString& name, QSize size, const std::function<QPixmap()>& paint) {
    static QHash<QString, QPixmap> kept;
    const QString key = QStringLiteral("%1:%2x%3").arg(name).arg(size.width()).arg(size.height());
    const auto it = kept.constFind(key);
    if (it != kept.constEnd()) return *it;
    return *kept.insert(key, paint());
}
} // namespace

QPixmap startBackground(QSize size) {
    return once(QStringLiteral("start"), size, [&] { return paintStartBackground(size); });
}

QPixmap chooserBackground(QSize size) {
    return once(QStringLiteral("chooser"), size, [&] { return paintChooserBackground(size); });
}

// The group is part of the name, as in "tile-card:212x180", and the prefix keeps it apart from the
// names of the other pictures.
QPixmap groupTile(const QString& group, QSize size) {
    return once("tile-" + group, size, [&] { return paintGroupTile(group, size); });
}

QPixmap exitTile(QSize size) {
    return once(QStringLiteral("exit"), size, [&] { return paintExitTile(size); });
}

QPixmap warningIcon(QSize size) {
    return once(QStringLiteral("warning"), size, [&] { return paintWarningIcon(size); });
}

} // namespace art
