#include "platform/media/movies.h"

#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace media::movies {

namespace {

// ---- helpers ----

// Fast at first, settling at the end.
double easeOut(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return 1.0 - std::pow(1.0 - x, 3);
}

double progress(const Scene& s, int timeline) {
    const int last = s.movie.timelines[timeline].frames - 1;
    return last > 0 ? double(s.frames[timeline]) / last : 1.0;
}

// A fixed spread of values in [0, 1) for the k-th particle, the same on every frame.
double scatter(unsigned k, unsigned salt) {
    unsigned h = k * 2654435761u ^ (salt * 2246822519u + 0x9E3779B9u);
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return (h & 0xFFFFFF) / double(0x1000000);
}

int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int floorMod(int a, int b) {
    return a - floorDiv(a, b) * b;
}

QColor feltEdge() {
    return QColor(0x05, 0x22, 0x16);
}

void paintFelt(QPainter& p, const QRect& r) {
    QRadialGradient g(QPointF(r.center()), std::max(r.width(), r.height()) * 0.7);
    g.setColorAt(0, QColor(0x13, 0x5C, 0x3C));
    g.setColorAt(1, feltEdge());
    p.fillRect(r, g);
}

// A bright plate with a text on it, in the middle of r.
void paintPlate(QPainter& p, const QRect& r, const QString& text) {
    if (text.isEmpty()) return;
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(std::max(8, int(r.height() * 0.3)));
    p.setFont(font);
    const QRectF box = QRectF(p.fontMetrics().boundingRect(text)).adjusted(-12, -6, 12, 6);
    const QRectF plate(QPointF(r.center()) - QPointF(box.width() / 2, box.height() / 2), box.size());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xE8, 0xB4, 0x3C), 3));
    p.setBrush(QColor(0xFD, 0xFC, 0xF7));
    p.drawRoundedRect(plate, 8, 8);
    p.setPen(QColor(0x15, 0x15, 0x1A));
    p.drawText(plate, Qt::AlignCenter, text);
}

// ---- card faces ----

// Suits drawn in a unit square.
QPainterPath heart() {
    QPainterPath h;
    h.moveTo(0.5, 0.95);
    h.cubicTo(0.05, 0.62, 0.0, 0.35, 0.12, 0.18);
    h.cubicTo(0.25, 0.0, 0.45, 0.05, 0.5, 0.25);
    h.cubicTo(0.55, 0.05, 0.75, 0.0, 0.88, 0.18);
    h.cubicTo(1.0, 0.35, 0.95, 0.62, 0.5, 0.95);
    h.closeSubpath();
    return h;
}

QPainterPath stem() {
    QPainterPath s;
    s.moveTo(0.5, 0.55);
    s.lineTo(0.67, 1.0);
    s.lineTo(0.33, 1.0);
    s.closeSubpath();
    return s;
}

QPainterPath suitPath(QChar suit) {
    QPainterPath path;
    switch (suit.unicode()) {
    case 'H':
        return heart();
    case 'D':
        path.moveTo(0.5, 0.0);
        path.lineTo(0.9, 0.5);
        path.lineTo(0.5, 1.0);
        path.lineTo(0.1, 0.5);
        path.closeSubpath();
        return path;
    case 'S':
        // A heart upside down on a stem.
        return QTransform(1, 0, 0, -0.8, 0, 0.8).map(heart()).united(stem());
    case 'C':
        path.addEllipse(QPointF(0.5, 0.26), 0.22, 0.22);
        path = path.united([] {
            QPainterPath leaves;
            leaves.addEllipse(QPointF(0.27, 0.57), 0.22, 0.22);
            leaves.addEllipse(QPointF(0.73, 0.57), 0.22, 0.22);
            return leaves;
        }());
        return path.united(stem());
    default:
        return path;
    }
}

void drawSuit(QPainter& p, QChar suit, const QRectF& box, const QColor& colour) {
    const QTransform to = QTransform::fromTranslate(box.left(), box.top()).scale(box.width(), box.height());
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(to.map(suitPath(suit)));
}

void drawBack(QPainter& p, const QRectF& box, double radius) {
    p.setPen(QPen(QColor(0x9A, 0xA0, 0xA6), 1));
    p.setBrush(QColor(0xFD, 0xFC, 0xF7));
    p.drawRoundedRect(box, radius, radius);
    const QRectF inner =
        box.adjusted(box.width() * 0.08, box.width() * 0.08, -box.width() * 0.08, -box.width() * 0.08);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8C, 0x1C, 0x2B));
    p.drawRoundedRect(inner, radius / 2, radius / 2);
    // A lattice of thin diagonals.
    p.save();
    p.setClipRect(inner);
    p.setPen(QPen(QColor(0xD9, 0x8A, 0x93), 1));
    const double step = std::max(4.0, inner.width() / 6);
    for (double d = -inner.height(); d < inner.width(); d += step) {
        p.drawLine(QPointF(inner.left() + d, inner.top()),
                   QPointF(inner.left() + d + inner.height(), inner.bottom()));
        p.drawLine(QPointF(inner.right() - d, inner.top()),
                   QPointF(inner.right() - d - inner.height(), inner.bottom()));
    }
    p.restore();
}

QImage renderFace(const QString& code, QSize size) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    // A one-pixel edge centred half a pixel in covers the outer pixels fully.
    const QRectF box(0.5, 0.5, w - 1, h - 1);
    const double radius = w * 0.08;
    if (code.isEmpty()) {
        drawBack(p, box, radius);
        return img;
    }
    p.setPen(QPen(QColor(0x9A, 0xA0, 0xA6), 1));
    p.setBrush(QColor(0xFD, 0xFC, 0xF7));
    p.drawRoundedRect(box, radius, radius);

    const QChar suit = code.back();
    const bool hasSuit = code.size() > 1 && QStringLiteral("SHCD").contains(suit);
    QString rank = hasSuit ? code.left(code.size() - 1) : code;
    if (rank == QLatin1String("T")) rank = QStringLiteral("10");
    const bool red = hasSuit && (suit == QLatin1Char('H') || suit == QLatin1Char('D'));
    const QColor ink = red ? QColor(0xD0, 0x10, 0x24) : QColor(0x15, 0x15, 0x1A);

    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(std::max(6, int(h * 0.15)));
    // The corner index, then the same turned about the middle for the opposite corner.
    for (int corner = 0; corner < 2; ++corner) {
        p.save();
        if (corner == 1) {
            p.translate(w, h);
            p.rotate(180);
        }
        p.setFont(font);
        p.setPen(ink);
        p.drawText(QRectF(w * 0.02, h * 0.03, w * 0.3, h * 0.17), Qt::AlignHCenter | Qt::AlignVCenter, rank);
        if (hasSuit) drawSuit(p, suit, QRectF(w * 0.09, h * 0.2, w * 0.16, w * 0.16), ink);
        p.restore();
    }

    // The middle: a large suit; the court cards carry their letter on a pale panel.
    const bool court = rank == QLatin1String("K") || rank == QLatin1String("Q") || rank == QLatin1String("J");
    if (court || !hasSuit) {
        const QRectF panel(w * 0.27, h * 0.2, w * 0.46, h * 0.6);
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(0xF6, 0xE7, 0xB8));
        p.drawRoundedRect(panel, w * 0.04, w * 0.04);
        QFont big = font;
        big.setPixelSize(std::max(8, int(h * 0.26)));
        p.setFont(big);
        p.setPen(ink);
        p.drawText(QRectF(panel.left(), panel.top(), panel.width(), panel.height() * 0.6), Qt::AlignCenter,
                   rank);
        const double s = panel.width() * 0.5;
        if (hasSuit)
            drawSuit(p, suit, QRectF(panel.center().x() - s / 2, panel.top() + panel.height() * 0.58, s, s),
                     ink);
    } else {
        const double s = w * 0.5;
        drawSuit(p, suit, QRectF((w - s) / 2, (h - s) / 2, s, s), ink);
    }
    return img;
}

// ---- card reels ----

// Cards the reel travels from its first frame to its last: it ends this many places on.
constexpr int reelTravel = 40;

struct ReelLayout {
    int cw, ch, gap, pitch, top, left;
    int pad; // the band the reel runs in reaches this far above and below the cards
};

ReelLayout reelLayout(QSize s) {
    int ch = qRound(s.height() * 0.76);
    int cw = qRound(ch * 0.7);
    // Small enough that the cards either side of the middle one show: the reel reads as a reel
    // also in a narrow or square area.
    const int widest = int(s.width() / 2.6 / (1 + 1 / 6.0));
    if (cw > widest) {
        cw = widest;
        ch = qRound(cw / 0.7);
    }
    cw = std::max(cw, 4);
    ch = std::max(ch, 6);
    const int gap = std::max(8, cw / 6);
    const int top = (s.height() - ch) / 2;
    return {cw, ch, gap, cw + gap, top, (s.width() - cw) / 2, std::min(top, std::max(6, int(ch * 0.16)))};
}

QStringList deck(const Movie& m) {
    QStringList cards;
    for (QChar rank : m.ranks)
        for (QChar suit : QStringLiteral("SHCD"))
            cards << QString(rank) + suit;
    return cards;
}

double reelPosition(const Movie& m, int frame) {
    const int last = m.timelines[0].frames - 1;
    return last > 0 ? reelTravel * easeOut(double(frame) / last) : reelTravel;
}

// The card at place i of the strip; the reel comes to rest on place reelTravel, which holds the
// drawn card. The rest follow in deck order around it, so no card shows twice side by side.
QString stripCard(const QStringList& cards, int i, const QString& result) {
    const int n = int(cards.size());
    const int at = int(cards.indexOf(result));
    if (at >= 0) return cards[floorMod(at + i - reelTravel, n)];
    if (i == reelTravel) return result; // off the deck, or unset (the card's back)
    return cards[floorMod(i - reelTravel, n)];
}

void paintReel(QPainter& p, const QRect& r, const Scene& s) {
    paintFelt(p, r);
    const ReelLayout L = reelLayout(r.size());
    const QColor gold(0xF2, 0xC1, 0x4E);
    // The band the reel runs in, darker than the felt and edged in gold.
    const QRect band(r.left(), r.top() + L.top - L.pad, r.width(), L.ch + 2 * L.pad);
    p.fillRect(band, QColor(0, 0, 0, 60));
    QColor rail = gold;
    rail.setAlpha(170);
    p.fillRect(QRect(band.left(), band.top(), band.width(), 1), rail);
    p.fillRect(QRect(band.left(), band.bottom(), band.width(), 1), rail);
    const QStringList cards = deck(s.movie);
    const int offset = qRound(reelPosition(s.movie, s.frames[0]) * L.pitch);
    const int first = floorDiv(offset - L.left - L.cw, L.pitch);
    const int last = floorDiv(offset + r.width() - L.left, L.pitch) + 1;
    const QSize size(L.cw, L.ch);
    for (int i = first; i <= last; ++i) {
        const int x = r.left() + L.left + i * L.pitch - offset;
        p.drawImage(QPoint(x, r.top() + L.top), cardFace(stripCard(cards, i, s.result), size));
    }
    p.setRenderHint(QPainter::Antialiasing);
    // The reel runs out of sight into the felt at both ends.
    const int fade = std::min(r.width() / 4, L.left - L.gap);
    if (fade > 0) {
        QColor clear = feltEdge();
        clear.setAlpha(0);
        QLinearGradient left(r.left(), 0, r.left() + fade, 0);
        left.setColorAt(0, feltEdge());
        left.setColorAt(1, clear);
        p.fillRect(QRect(r.left(), r.top(), fade, r.height()), left);
        QLinearGradient right(r.right() + 1, 0, r.right() + 1 - fade, 0);
        right.setColorAt(0, feltEdge());
        right.setColorAt(1, clear);
        p.fillRect(QRect(r.right() + 1 - fade, r.top(), fade, r.height()), right);
    }
    // Pointers at the resting place, in the band above and below, clear of the card.
    if (L.pad >= 6) {
        const double cx = r.left() + L.left + L.cw / 2.0;
        const double tip = std::max(2.0, L.pad * 0.2), th = L.pad * 0.55, tw = th * 1.4;
        p.setPen(Qt::NoPen);
        p.setBrush(gold);
        const double topTip = r.top() + L.top - tip, bottomTip = r.top() + L.top + L.ch + tip;
        p.drawPolygon(QPolygonF{{cx, topTip}, {cx - tw / 2, topTip - th}, {cx + tw / 2, topTip - th}});
        p.drawPolygon(
            QPolygonF{{cx, bottomTip}, {cx - tw / 2, bottomTip + th}, {cx + tw / 2, bottomTip + th}});
    }
    // At rest: a gold ring around the drawn card, leaving a line of felt between.
    if (s.atEnd(0)) {
        p.setPen(QPen(gold, 3));
        p.setBrush(Qt::NoBrush);
        const QRectF card(r.left() + L.left, r.top() + L.top, L.cw, L.ch);
        p.drawRoundedRect(card.adjusted(-4, -4, 4, 4), L.cw * 0.1, L.cw * 0.1);
    }
}

// ---- win effect ----

void paintFire(QPainter& p, const QRect& r, const Scene& s) {
    // Nothing on the first and the last frame: the effect comes out of nothing and leaves nothing.
    const int f = s.frames[0], last = s.movie.timelines[0].frames - 1;
    if (f <= 0 || f >= last) return;
    const double t = progress(s, 0);
    const double side = std::min(r.width(), r.height());
    const QPointF c(r.left() + r.width() / 2.0, r.top() + r.height() / 2.0);
    // Bright for most of the run, then gone quickly.
    const double fade = 1.0 - t * t;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    // Flames: tongues rising from a bed below the middle, tallest half-way, flickering.
    constexpr int tongues = 9;
    const double bed = c.y() + side * 0.38;
    for (int k = 0; k < tongues; ++k) {
        const double x = c.x() + side * 0.62 * ((k + 0.5) / tongues - 0.5);
        const double edge = 1.0 - std::abs((k + 0.5) / tongues - 0.5) * 1.2; // lower at the sides
        const double flicker = 0.8 + 0.2 * std::sin(f * 1.9 + k * 2.3);
        const double height = side * 0.55 * std::sin(std::numbers::pi * t) * edge * flicker;
        const double half = side * 0.06;
        if (height < 2) continue;
        const double sway = side * 0.04 * std::sin(f * 0.9 + k);
        QPainterPath tongue;
        tongue.moveTo(x - half, bed);
        tongue.cubicTo(x - half, bed - height * 0.45, x + sway - half * 0.2, bed - height * 0.7, x + sway,
                       bed - height);
        tongue.cubicTo(x + sway + half * 0.2, bed - height * 0.7, x + half, bed - height * 0.45, x + half,
                       bed);
        tongue.closeSubpath();
        QLinearGradient heat(x, bed, x, bed - height);
        heat.setColorAt(0, QColor(255, 245, 190, int(240 * fade)));
        heat.setColorAt(0.35, QColor(255, 190, 40, int(230 * fade)));
        heat.setColorAt(0.75, QColor(240, 80, 20, int(190 * fade)));
        heat.setColorAt(1, QColor(200, 30, 10, 0));
        p.setBrush(heat);
        p.drawPath(tongue);
    }

    // A flash in the middle, gone within the first half.
    const double flashFade = std::max(0.0, 1.0 - t * 2);
    if (flashFade > 0) {
        const double flash = std::max(1.0, side * 0.3 * easeOut(t * 4));
        QRadialGradient glow(c, flash);
        glow.setColorAt(0, QColor(255, 255, 235, int(250 * flashFade)));
        glow.setColorAt(0.5, QColor(255, 200, 60, int(180 * flashFade)));
        glow.setColorAt(1, QColor(255, 120, 0, 0));
        p.setBrush(glow);
        p.drawEllipse(c, flash, flash);
    }

    // Sparks thrown out of the flash, falling as they cool from yellow to red.
    constexpr int sparks = 48;
    const auto at = [&](int k, double time) {
        const double angle = 2 * std::numbers::pi * k / sparks + (scatter(k, 1) - 0.5) * 0.25;
        const double dist = side * (0.2 + 0.26 * scatter(k, 2)) * easeOut(time);
        const double drop = side * 0.2 * time * time;
        return c + QPointF(std::cos(angle) * dist, std::sin(angle) * dist + drop);
    };
    for (int k = 0; k < sparks; ++k) {
        const double hue = std::max(0.0, 52 - 48 * t + 8 * scatter(k, 3)) / 360.0;
        const QColor colour =
            QColor::fromHsvF(float(hue), float(0.9 - 0.4 * scatter(k, 4) * (1 - t)), 1.0f, float(fade));
        const double radius = side * 0.024 * (1 - 0.6 * t) + 0.8;
        QColor trail = colour;
        trail.setAlphaF(float(fade * 0.5));
        p.setPen(QPen(trail, radius, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at(k, std::max(0.0, t - 0.1)), at(k, t));
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(at(k, t), radius, radius);
    }
}

// ---- plain movies: those without an animation of their own yet ----

// Felt with one turning wheel per timeline of the draw; the drawn code on a plate once they rest.
void paintWheels(QPainter& p, const QRect& r, const Scene& s) {
    paintFelt(p, r);
    std::vector<int> wheels;
    for (int i = 0; i < int(s.movie.timelines.size()); ++i)
        if (s.movie.timelines[i].draw) wheels.push_back(i);
    if (wheels.empty()) return;
    p.setRenderHint(QPainter::Antialiasing);
    const int n = int(wheels.size());
    const double radius = std::min(r.height() * 0.38, r.width() / (2.0 * n) * 0.8);
    bool resting = true, ended = false;
    for (int k = 0; k < n; ++k) {
        const int i = wheels[k];
        resting = resting && !s.playing[i];
        ended = ended || s.atEnd(i);
        const QPointF c(r.left() + r.width() * (k + 0.5) / n, r.top() + r.height() / 2.0);
        const double turn = 1080 * easeOut(progress(s, i)) + 37 * k;
        p.save();
        p.translate(c);
        p.rotate(turn);
        constexpr int sectors = 12;
        for (int j = 0; j < sectors; ++j) {
            p.setPen(Qt::NoPen);
            p.setBrush(j % 2 ? QColor(0xC8, 0x1E, 0x2E) : QColor(0x1A, 0x1A, 0x20));
            p.drawPie(QRectF(-radius, -radius, 2 * radius, 2 * radius), j * 16 * 360 / sectors,
                      16 * 360 / sectors);
        }
        p.setPen(QPen(QColor(0xF2, 0xC1, 0x4E), std::max(2.0, radius * 0.06)));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(0, 0), radius, radius);
        p.setBrush(QColor(0xF2, 0xC1, 0x4E));
        p.drawEllipse(QPointF(0, 0), radius * 0.15, radius * 0.15);
        p.restore();
    }
    if (resting && ended) paintPlate(p, r, s.result);
}

// A caption that swells in and fades away, over what is behind it.
void paintBanner(QPainter& p, const QRect& r, const Scene& s) {
    const QString& text = s.movie.caption;
    const int f = s.frames[0], last = s.movie.timelines[0].frames - 1;
    if (text.isEmpty() || f <= 0 || f >= last) return;
    const double t = progress(s, 0);
    const double alpha = std::min({1.0, t * 5, (1 - t) * 5});
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(std::max(8, int(r.height() * (0.2 + 0.1 * easeOut(t * 2)))));
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(r.center().x() - box.center().x(), r.center().y() - box.center().y());
    p.setPen(QPen(QColor(0x30, 0x10, 0x00, int(255 * alpha)), std::max(2.0, font.pixelSize() * 0.06)));
    p.setBrush(QColor(0xF2, 0xC1, 0x4E, int(255 * alpha)));
    p.drawPath(path);
}

// ---- the table ----

Timeline mainDraw(int frames, QStringList more = {}) {
    return {QStringList{QStringLiteral("_root")} + more, frames, true};
}
Timeline mainOnly(int frames, QStringList more = {}) {
    return {QStringList{QStringLiteral("_root")} + more, frames, false};
}
Timeline clipDraw(const QString& target, int frames) {
    return {QStringList{target}, frames, true};
}

const std::vector<Movie>& table() {
    static const std::vector<Movie> movies = [] {
        const QStringList rcard{QStringLiteral("_root.rcard")};
        const int reel = 75, wheel = 100, effect = 30;
        const Timeline w1 = clipDraw(QStringLiteral("_root.wheel1"), wheel);
        const Timeline w2 = clipDraw(QStringLiteral("_root.wheel2"), wheel);
        const Timeline w3 = clipDraw(QStringLiteral("_root.wheel3"), wheel);
        const Timeline tct = clipDraw(QStringLiteral("_root.tctwheel"), wheel);
        const QString zigzag = QStringLiteral("_root.tzigzag.allstop");
        std::vector<Movie> m;
        // Result reels of the card boards.
        m.push_back({"card12", {mainDraw(reel, rcard)}, "_root.rcard.allstopc12", paintReel, "KQJ", {}});
        m.push_back({"card20", {mainDraw(reel, rcard)}, "_root.rcard.allstopc20", paintReel, "AKQJT", {}});
        m.push_back(
            {"card52", {mainDraw(reel, rcard)}, "_root.rcard.allstopc52", paintReel, "A23456789TJQK", {}});
        m.push_back({"card120", {mainDraw(reel, rcard)}, "_root.resgp.allstopc120", paintWheels, {}, {}});
        // Wheels of the CARD16 board and of the TC and RASI screens.
        m.push_back({"card16m2", {mainOnly(1), w1, w2, w3}, zigzag, paintWheels, {}, {}});
        m.push_back({"circletc", {mainOnly(1), w1, w2, w3, tct}, zigzag, paintWheels, {}, {}});
        m.push_back({"circlerasi", {mainOnly(1), w1, w2, w3, tct}, zigzag, paintWheels, {}, {}});
        // Effects.
        m.push_back({"fire", {mainOnly(effect)}, {}, paintFire, {}, {}});
        m.push_back({"smoke", {mainOnly(effect)}, {}, paintFire, {}, {}});
        m.push_back({"nomore", {mainOnly(50)}, {}, paintBanner, {}, "NO MORE BETS"});
        m.push_back({"win", {mainOnly(50)}, {}, paintBanner, {}, "WIN"});
        m.push_back({"jackpot", {mainOnly(75)}, {}, paintBanner, {}, "JACKPOT"});
        // Long enough for the screens that stop it once it passes frame 156.
        m.push_back({"coinf", {mainOnly(200, {QStringLiteral("_root.coinfall")})}, {}, paintBanner, {}, {}});
        return m;
    }();
    return movies;
}

} // namespace

const Movie* find(const QString& file) {
    const qsizetype slash = std::max(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\')));
    QString base = file.mid(slash + 1).trimmed().toLower();
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) base.truncate(dot);
    for (const Movie& m : table())
        if (m.name == base) return &m;
    return nullptr;
}

const Movie& empty() {
    static const Movie none{{}, {mainOnly(1)}, {}, nullptr, {}, {}};
    return none;
}

QString reelCard(const Movie& movie, int frame, const QString& result) {
    if (movie.ranks.isEmpty()) return {};
    return stripCard(deck(movie), qRound(reelPosition(movie, frame)), result);
}

QImage cardFace(const QString& code, QSize size) {
    if (size.width() < 1 || size.height() < 1) return {};
    // Reels draw the same few cards on every frame.
    static QHash<QString, QImage> cache;
    const QString key = code + QLatin1Char('/') + QString::number(size.width()) + QLatin1Char('x') +
                        QString::number(size.height());
    if (const auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    if (cache.size() > 400) cache.clear();
    const QImage face = renderFace(code, size);
    cache.insert(key, face);
    return face;
}

} // namespace media::movies
