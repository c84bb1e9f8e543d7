#include "platform/ui/grid.h"

#include "platform/ui/form.h"
#include "platform/ui/internal.h"
#include "platform/ui/look.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>

namespace ui {

namespace detail {

// The grid's widget: draws the cells of the kit object and turns clicks and arrow keys into
// selections. The fixed rows and columns stay; the scroll bars move by whole rows and columns.
class GridView : public QAbstractScrollArea {
public:
    GridView(Grid* g, QWidget* parent) : QAbstractScrollArea(parent), g_(g) {
        setFrameShape(QFrame::Box);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        viewport()->setMouseTracking(true);
        // Every pixel of a paint is the grid's own: no background fill before it.
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void refresh() {
        updateBars();
        viewport()->update();
    }

    // The cell at a point of the viewport; -1 where there is none.
    std::pair<int, int> hit(QPoint pos) const {
        return {hitLine(pos.y(), g_->rows_, g_->fixedRows_, g_->topRow_, true),
                hitLine(pos.x(), g_->cols_, g_->fixedCols_, g_->leftCol_, false)};
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(viewport());
        const QRect area = viewport()->rect();
        const QRect dirty = e->rect();
        // Only the cells the paint asks for: a frame shown over the grid repaints the cells under
        // it, not the whole page. They make one block of whole rows and columns.
        std::vector<Line> cols, rows;
        const int right = span(lines(g_->cols_, g_->fixedCols_, g_->leftCol_, area.width(), false), false,
                               dirty.left(), dirty.right(), cols);
        const int bottom = span(lines(g_->rows_, g_->fixedRows_, g_->topRow_, area.height(), true), true,
                                dirty.top(), dirty.bottom(), rows);
        // The page past the last column and row is the form's; the cells cover the rest.
        const QColor page = look::formBack();
        p.fillRect(dirty.intersected(QRect(QPoint(right, dirty.top()), dirty.bottomRight())), page);
        p.fillRect(dirty.intersected(QRect(QPoint(dirty.left(), bottom), QPoint(right - 1, dirty.bottom()))),
                   page);
        if (cols.empty() || rows.empty()) return;
        // What is measured and laid out holds for one font on one kind of screen.
        const QFont font = g_->qfont();
        const qreal scale = viewport()->devicePixelRatioF() * viewport()->logicalDpiY();
        if (faces_.empty() || !(font == laidFont_) || scale != laidScale_) {
            laid_.clear();
            faces_.clear();
            faces_.emplace_back(font);
            faces_.emplace_back(boldOf(font));
            laidFont_ = font;
            laidScale_ = scale;
        }
        Ink ink;
        std::vector<Colours> colours(cols.size());
        for (const Line& row : rows) {
            // A row's backgrounds in runs of one colour, then its texts.
            for (size_t i = 0; i < cols.size(); ++i)
                colours[i] = coloursOf(row.index, cols[i].index);
            for (size_t i = 0; i < cols.size();) {
                size_t end = i + 1;
                while (end < cols.size() && colours[end].back == colours[i].back)
                    ++end;
                p.fillRect(
                    QRect(cols[i].at, row.at, cols[end - 1].at + cols[end - 1].size - cols[i].at, row.size),
                    colours[i].back);
                i = end;
            }
            for (size_t i = 0; i < cols.size(); ++i)
                drawCell(p, ink, QRect(cols[i].at, row.at, cols[i].size, row.size), row.index, cols[i].index,
                         colours[i]);
        }
        // The grid lines last, each the length of the block: every cell's right and bottom edge.
        const int top = rows.front().at, left = cols.front().at;
        const int lastX = cols.back().at + cols.back().size - 1,
                  lastY = rows.back().at + rows.back().size - 1;
        std::vector<QLine> edges;
        edges.reserve(cols.size() + rows.size());
        for (const Line& c : cols)
            edges.emplace_back(c.at + c.size - 1, top, c.at + c.size - 1, lastY);
        for (const Line& r : rows)
            edges.emplace_back(left, r.at + r.size - 1, lastX, r.at + r.size - 1);
        p.setPen(g_->gridColor_);
        p.drawLines(edges.data(), int(edges.size()));
    }

    void resizeEvent(QResizeEvent* e) override {
        QAbstractScrollArea::resizeEvent(e);
        updateBars();
    }

    void scrollContentsBy(int, int) override {
        g_->topRow_ = g_->fixedRows_ + verticalScrollBar()->value();
        g_->leftCol_ = g_->fixedCols_ + horizontalScrollBar()->value();
        viewport()->update();
    }

    void mousePressEvent(QMouseEvent* e) override {
        const auto [r, c] = hit(e->position().toPoint());
        track(r, c);
        // A press anywhere on a row picks it, its fixed cells (a head column) included, before the
        // Click that the release fires: a command run after the click acts on the row pressed,
        // never on the one picked before. A press on a head row or outside the cells picks nothing.
        pressed_ = e->button() == Qt::LeftButton && r >= g_->fixedRows_ && c >= 0;
        wholeRows_ = pressed_ && c < g_->fixedCols_;
        if (wholeRows_)
            g_->selectRow(r);
        else if (pressed_)
            g_->selectAt(r, c);
        e->accept();
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        const auto [r, c] = hit(e->position().toPoint());
        track(r, c);
        if (pressed_ && (e->buttons() & Qt::LeftButton) && r >= g_->fixedRows_) {
            // A drag stretches the selection to the row (and, selecting freely from a cell, the
            // cell) under it.
            g_->rowSel_ = r;
            if (g_->selectionMode_ == 0 && !wholeRows_ && c >= g_->fixedCols_) g_->colSel_ = c;
            viewport()->update();
        }
        e->accept();
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        e->accept();
        if (e->button() != Qt::LeftButton) return;
        const bool inside = viewport()->rect().contains(e->position().toPoint());
        pressed_ = false;
        if (!inside || !g_->form().isLoaded()) return;
        Dispatch d(&g_->form());
        g_->Click();
    }

    void keyPressEvent(QKeyEvent* e) override {
        int r = g_->row_, c = g_->col_;
        const int page = std::max(1, viewport()->height() / std::max(1, g_->rowPixels(g_->fixedRows_)) - 1);
        switch (e->key()) {
        case Qt::Key_Up:
            --r;
            break;
        case Qt::Key_Down:
            ++r;
            break;
        case Qt::Key_PageUp:
            r -= page;
            break;
        case Qt::Key_PageDown:
            r += page;
            break;
        case Qt::Key_Home:
            r = g_->fixedRows_;
            break;
        case Qt::Key_End:
            r = g_->rows_ - 1;
            break;
        case Qt::Key_Left:
            --c;
            break;
        case Qt::Key_Right:
            ++c;
            break;
        default:
            e->ignore();
            return;
        }
        r = std::clamp(r, g_->fixedRows_, std::max(g_->fixedRows_, g_->rows_ - 1));
        c = std::clamp(c, g_->fixedCols_, std::max(g_->fixedCols_, g_->cols_ - 1));
        if (r < g_->rows_ && c < g_->cols_) g_->selectAt(r, c);
        if (r < g_->topRow_) verticalScrollBar()->setValue(r - g_->fixedRows_);
        while (r >= g_->topRow_ && !rowVisible(r) &&
               verticalScrollBar()->value() < verticalScrollBar()->maximum())
            verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);
        e->accept();
    }

private:
    // The fixed lines, then the scrolling ones from the first on view, as many as fit.
    std::vector<int> lines(int count, int fixed, int first, int room, bool rows) const {
        std::vector<int> out;
        int used = 0;
        for (int i = 0; i < std::min(fixed, count) && used < room; ++i) {
            out.push_back(i);
            used += rows ? g_->rowPixels(i) : g_->colPixels(i);
        }
        for (int i = std::max(first, fixed); i < count && used < room; ++i) {
            out.push_back(i);
            used += rows ? g_->rowPixels(i) : g_->colPixels(i);
        }
        return out;
    }

    // A row or column on view: its index, where it starts and its size in pixels.
    struct Line {
        int index, at, size;
    };
    // Those of the lines on view that reach into [from, to]; returns where the lines on view end.
    int span(const std::vector<int>& shown, bool rows, int from, int to, std::vector<Line>& out) const {
        int at = 0;
        for (int i : shown) {
            const int size = rows ? g_->rowPixels(i) : g_->colPixels(i);
            if (size > 0 && at <= to && at + size > from) out.push_back({i, at, size});
            at += size;
        }
        return at;
    }

    int hitLine(int at, int count, int fixed, int first, bool rows) const {
        if (at < 0) return -1;
        int edge = 0;
        // The lines up to the one that reaches past the point, not the rest of a long list.
        for (int i : lines(count, fixed, first, at + 1, rows)) {
            edge += rows ? g_->rowPixels(i) : g_->colPixels(i);
            if (at < edge) return i;
        }
        return -1;
    }

    bool rowVisible(int r) const {
        int y = 0;
        for (int i = 0; i < g_->fixedRows_; ++i)
            y += g_->rowPixels(i);
        for (int i = g_->topRow_; i <= r && i < g_->rows_; ++i)
            y += g_->rowPixels(i);
        return y <= viewport()->height();
    }

    void track(int r, int c) {
        g_->mouseRow_ = r;
        g_->mouseCol_ = c;
    }

    // How far the scrolling lines can move before the last one would leave the page.
    static int maxFirst(int count, int fixed, int room, const std::function<int(int)>& size) {
        for (int i = 0; i < fixed && i < count; ++i)
            room -= size(i);
        int fit = 0;
        for (int i = count - 1; i >= fixed && room - size(i) >= 0; --i) {
            room -= size(i);
            ++fit;
        }
        return std::max(0, count - fixed - fit);
    }

    void updateBars() {
        const int vmax = maxFirst(g_->rows_, g_->fixedRows_, viewport()->height(),
                                  [this](int i) { return g_->rowPixels(i); });
        const int hmax = maxFirst(g_->cols_, g_->fixedCols_, viewport()->width(),
                                  [this](int i) { return g_->colPixels(i); });
        verticalScrollBar()->setRange(0, vmax);
        verticalScrollBar()->setPageStep(std::max(1, g_->rows_ - g_->fixedRows_ - vmax));
        horizontalScrollBar()->setRange(0, hmax);
        horizontalScrollBar()->setPageStep(std::max(1, g_->cols_ - g_->fixedCols_ - hmax));
        verticalScrollBar()->setValue(g_->topRow_ - g_->fixedRows_);
        horizontalScrollBar()->setValue(g_->leftCol_ - g_->fixedCols_);
    }

    bool highlighted(int r, int c) const {
        if (r < g_->fixedRows_ || c < g_->fixedCols_) return false;
        const int r0 = std::min(g_->row_, g_->rowSel_), r1 = std::max(g_->row_, g_->rowSel_);
        const int c0 = std::min(g_->col_, g_->colSel_), c1 = std::max(g_->col_, g_->colSel_);
        switch (g_->selectionMode_) {
        case 1:
            return r >= r0 && r <= r1;
        case 2:
            return c >= c0 && c <= c1;
        default:
            // A single current cell shows its focus mark only; a range shows highlighted.
            return r >= r0 && r <= r1 && c >= c0 && c <= c1 && (r0 != r1 || c0 != c1);
        }
    }

    // A font and its metrics, with the advances of its plain characters as they are measured.
    struct Measure {
        explicit Measure(const QFont& f) : font(f), metrics(f), exact(f) { advance.fill(-1); }
        // Whether a text fits a width. Measured whole, a text is laid out (shaped) first, which
        // costs more than drawing it: a text of plain characters whose own advances add up well
        // inside the width fits, and one whose advances add up well past it does not.
        bool fits(QStringView text, int width) {
            qreal sum = 0;
            for (const QChar ch : text) {
                const char16_t u = ch.unicode();
                if (u < 32 || u >= 127) return exact.horizontalAdvance(text.toString()) <= width;
                if (advance[u] < 0) advance[u] = metrics.horizontalAdvance(ch);
                sum += advance[u];
            }
            if (sum * 1.125 + 2 <= width) return true;
            if (sum * 0.875 - 2 > width) return false;
            return exact.horizontalAdvance(text.toString()) <= width;
        }
        QFont font;
        QFontMetricsF metrics;
        QFontMetrics exact;
        std::array<qreal, 127> advance; // by character code; below 0 until measured
    };

    // The grid's font, plain or bold, with the sizes a text too wide for its cell is tried in:
    // kept while the grid's font and screen stay, so that each size finds its font and glyphs once
    // rather than once a cell or a paint.
    struct Face {
        explicit Face(const QFont& f) : whole(f) {}
        struct Step {
            Measure measure;
            double points;
        };
        // The size half a point smaller than the step before, from the face's own.
        Step& step(size_t i) {
            while (steps.size() <= i) {
                const double points = (steps.empty() ? whole.font.pointSizeF() : steps.back().points) - 0.5;
                QFont f = whole.font;
                f.setPointSizeF(points);
                steps.push_back({Measure(f), points});
            }
            return steps[i];
        }
        Measure whole;
        std::deque<Step> steps;
    };
    static QFont boldOf(QFont f) {
        f.setBold(true);
        return f;
    }

    // The painter's text colour and font, once a cell has set them: set again only as they change.
    struct Ink {
        QColor pen;
        QFont font;
        bool fontSet = false;
        void use(QPainter& p, const QFont& f) {
            if (fontSet && font == f) return;
            p.setFont(f);
            font = f;
            fontSet = true;
        }
    };

    struct Colours {
        QColor back, fore;
        bool fixed = false;
    };
    Colours coloursOf(int r, int c) const {
        Colours k;
        k.fixed = r < g_->fixedRows_ || c < g_->fixedCols_;
        if (k.fixed) {
            k.back = g_->CellBackColor(r, c);
            k.fore = g_->CellForeColor(r, c);
            if (!k.back.isValid()) k.back = g_->backFixed_;
            if (!k.fore.isValid()) k.fore = g_->foreFixed_;
        } else if (highlighted(r, c)) {
            k.back = g_->backSel_;
            k.fore = g_->foreSel_;
        } else {
            k.back = g_->CellBackColor(r, c);
            k.fore = g_->CellForeColor(r, c);
            if (!k.back.isValid()) k.back = g_->BackColor();
            if (!k.fore.isValid()) k.fore = g_->ForeColor();
        }
        return k;
    }

    // A cell's text and focus mark, over its background.
    void drawCell(QPainter& p, Ink& ink, const QRect& rect, int r, int c, const Colours& k) {
        const QStringView text = g_->textView(r, c);
        if (!text.isEmpty()) {
            Face& face = faces_[g_->CellFontBold(r, c) ? 1 : 0];
            if (ink.pen != k.fore) {
                p.setPen(k.fore);
                ink.pen = k.fore;
            }
            int align = g_->CellAlignment(r, c);
            if (align == flexAlignGeneral) {
                bool number = false;
                (void)text.trimmed().toDouble(&number);
                align = number ? flexAlignRightCenter : flexAlignLeftCenter;
            }
            Qt::Alignment h = align <= 2 ? Qt::AlignLeft : align <= 5 ? Qt::AlignHCenter : Qt::AlignRight;
            const Qt::Alignment v = align % 3 == 0   ? Qt::AlignTop
                                    : align % 3 == 1 ? Qt::AlignVCenter
                                                     : Qt::AlignBottom;
            const QRect room = rect.adjusted(3, 1, -3, -1);
            Laid& laid = fitted(face, text, room, h | v);
            // A text seen for the first time is drawn as it is: most are not painted again (a list
            // opened once, a row scrolled past). Seen again, its glyphs are kept for the paints after.
            if (laid.stage == Laid::Stage::Drawn) layOut(p, ink, laid, room);
            if (laid.stage == Laid::Stage::Fitted) laid.stage = Laid::Stage::Drawn;
            if (laid.glyphs.isEmpty()) {
                ink.use(p, laid.font);
                p.drawText(room, laid.flags, laid.shown);
            } else {
                if (laid.clip) {
                    p.save();
                    p.setClipRect(room, Qt::IntersectClip);
                }
                const QPointF at = room.topLeft() + laid.at;
                for (const QGlyphRun& run : laid.glyphs)
                    p.drawGlyphRun(at, run);
                if (laid.clip) p.restore();
            }
        }
        if (r == g_->row_ && c == g_->col_ && g_->hasFocus() && !k.fixed) {
            p.setPen(QPen(look::textOn(k.back), 1, Qt::DotLine));
            ink.pen = QColor();
            p.drawRect(rect.adjusted(1, 1, -2, -2));
        }
    }

    static bool fits(const QFont& f, const QString& text, int width) {
        return QFontMetrics(f).horizontalAdvance(text) <= width;
    }

    // How a text is drawn in its room: the font and what of it is shown, and, for a plain line of
    // text, its glyphs and where they go, as drawText puts them.
    struct Laid {
        QFont font;
        QString shown;
        int flags = 0;
        QList<QGlyphRun> glyphs; // empty: drawn with drawText
        QPointF at;              // from the room's corner
        bool clip = false;       // the glyphs reach out of the room
        // Fitted to its room; drawn once with drawText; laid out (its glyphs made if it has any).
        enum class Stage { Fitted, Drawn, Laid } stage = Stage::Fitted;
    };
    struct LaidKey {
        QString text;
        QSize room;
        int flags;
        bool bold;
        bool operator==(const LaidKey&) const = default;
        friend size_t qHash(const LaidKey& k, size_t seed) {
            return qHashMulti(seed, k.text, k.room.width(), k.room.height(), k.flags, k.bold);
        }
    };
    // How a text is fitted to its room, worked out on its first sight and kept.
    Laid& fitted(Face& face, QStringView text, const QRect& room, Qt::Alignment flags) {
        LaidKey key{text.toString(), room.size(), int(flags), face.whole.font.bold()};
        if (const auto known = laid_.find(key); known != laid_.end()) return *known;
        if (laid_.size() >= 8192) laid_.clear();
        Laid l{face.whole.font, key.text, int(flags), {}, {}};
        if (!face.whole.fits(text, room.width())) {
            // A text wider than its cell is drawn smaller, down to two thirds of the grid's size;
            // still too wide, it is drawn from its start and ends in "…" where it is cut (its tool
            // tip holds it whole), never cut off at both ends.
            QFont& f = l.font;
            const double size = f.pointSizeF();
            bool fit = false;
            for (size_t i = 0; !fit && size > 0 && face.step(i).points >= size * 2 / 3; ++i) {
                f = face.step(i).measure.font;
                fit = face.step(i).measure.fits(l.shown, room.width());
            }
            if (!fit) {
                l.shown = QFontMetrics(f).elidedText(l.shown, Qt::ElideRight, room.width());
                l.flags = int((flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft);
            }
        }
        return *laid_.insert(key, std::move(l));
    }

    // Makes the glyphs of a fitted text that is a plain line, where drawText puts them.
    void layOut(QPainter& p, Ink& ink, Laid& l, const QRect& room) {
        l.stage = Laid::Stage::Laid;
        // Plain characters, and the "…" that ends a text cut to its cell.
        const auto plain = [](QChar ch) {
            return (ch.unicode() >= 32 && ch.unicode() < 127) || ch.unicode() == 0x2026;
        };
        // Lines under or through a text are drawn by drawText.
        const bool marked = l.font.underline() || l.font.strikeOut() || l.font.overline();
        if (!marked && !l.shown.isEmpty() && std::all_of(l.shown.cbegin(), l.shown.cend(), plain) &&
            l.shown.front() != u' ' && l.shown.back() != u' ') {
            // One line at the left of a layout as wide as it likes, placed in the room as drawText
            // places it.
            ink.use(p, l.font);
            QTextLayout layout(l.shown, p.font());
            QTextOption option;
            option.setAlignment(Qt::AlignLeft);
            option.setTextDirection(Qt::LeftToRight);
            layout.setTextOption(option);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setLineWidth(0x01000000);
            line.setPosition(QPointF(0, 0));
            layout.endLayout();
            const qreal height = line.ascent() + line.descent();
            const qreal width = line.naturalTextWidth();
            const Qt::Alignment a(l.flags);
            const QRectF r(room);
            const qreal y = a & Qt::AlignBottom    ? r.height() - height
                            : a & Qt::AlignVCenter ? (r.height() - height) / 2
                                                   : 0;
            const qreal x = a & Qt::AlignRight     ? r.width() - width
                            : a & Qt::AlignHCenter ? (r.width() - width) / 2
                                                   : 0;
            if (layout.lineCount() == 1) {
                // Reaching out of the room, it is cut at the room's edge, as drawText cuts it.
                l.clip = !r.contains(QRectF(r.x() + x, r.y() + y, width, height));
                const qreal advance = line.horizontalAdvance();
                const qreal drawX = a & Qt::AlignRight     ? r.width() - advance
                                    : a & Qt::AlignHCenter ? (r.width() - advance) / 2
                                                           : 0;
                l.at = QPointF(drawX, y);
                l.glyphs = layout.glyphRuns();
            }
        }
    }

    // The whole text of a cell drawn cut, as the pointer rests on it.
    bool viewportEvent(QEvent* e) override {
        if (e->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(e);
            const auto [r, c] = hit(help->pos());
            const QString text = g_->TextMatrix(r, c);
            QFont f = g_->qfont();
            if (g_->CellFontBold(r, c)) f.setBold(true);
            if (g_->valid(r, c) && !fits(f, text, g_->colPixels(c) - 6))
                QToolTip::showText(help->globalPos(), text, viewport());
            else
                QToolTip::hideText();
            return true;
        }
        return QAbstractScrollArea::viewportEvent(e);
    }

    Grid* g_;
    // Each way of measuring a text lays it out, which costs more than drawing it: how a text is
    // fitted to a width is worked out once and kept while the grid's font stays. A list refilled
    // or scrolled shows mostly the texts it showed before.
    QHash<LaidKey, Laid> laid_;
    std::deque<Face> faces_; // plain, bold
    QFont laidFont_;
    qreal laidScale_ = 0;
    bool pressed_ = false;
    bool wholeRows_ = false; // the press was on a head column: the drag picks whole rows
};

} // namespace detail

namespace {

detail::GridView* view(QWidget* w) {
    return static_cast<detail::GridView*>(w);
}

} // namespace

Grid::Grid(Container* parent, const QString& name)
    : Control(parent, name), columns_(size_t(cols_)), rowHeight_(rows_, -1), colWidth_(cols_, -1),
      colAlign_(cols_, flexAlignGeneral), backFixed_(look::headerBack()), foreFixed_(look::text()),
      backSel_(look::selectionBack()), foreSel_(look::selectionText()), gridColor_(look::gridLine()) {
    for (Column& k : columns_)
        k.cells.resize(size_t(rows_));
}

void Grid::scaleBy(float sx, float sy, float) {
    Move(Left() * sx, Top() * sy, Width() * sx, Height() * sy);
}

QColor Grid::defaultBackColor() const {
    return look::boxBack();
}

QColor Grid::defaultForeColor() const {
    return look::text();
}

QWidget* Grid::createWidget(QWidget* parent) {
    auto* v = new detail::GridView(this, parent);
    attachPart(v->viewport());
    return v;
}

void Grid::changed() {
    if (w_ && redraw_) view(w_)->refresh();
}

int Grid::rowPixels(int row) const {
    if (row >= 0 && row < int(rowHeight_.size()) && rowHeight_[row] >= 0)
        return int(rowHeight_[row] / TwipsPerPixel + 0.5);
    if (defaultRowPx_ < 0) defaultRowPx_ = QFontMetrics(qfont()).height() + 4;
    return defaultRowPx_;
}

int Grid::colPixels(int col) const {
    const double twips =
        col >= 0 && col < int(colWidth_.size()) && colWidth_[col] >= 0 ? colWidth_[col] : 960.0;
    return int(twips / TwipsPerPixel + 0.5);
}

// ---- cells ----

namespace {

// A format of one cell: `none` past the end of its list, which grows only for a value set.
template <class T> T formatOf(const std::vector<T>& list, int row, const T& none) {
    return size_t(row) < list.size() ? list[size_t(row)] : none;
}

template <class T> void setFormat(std::vector<T>& list, int row, const T& value, const T& none) {
    if (size_t(row) >= list.size()) {
        if (value == none) return;
        list.resize(size_t(row) + 1, none);
    }
    list[size_t(row)] = value;
}

template <class T> void insertFormat(std::vector<T>& list, int row, const T& none) {
    if (size_t(row) < list.size()) list.insert(list.begin() + row, none);
}

template <class T> void eraseFormat(std::vector<T>& list, int row) {
    if (size_t(row) < list.size()) list.erase(list.begin() + row);
}

template <class T> void cutFormat(std::vector<T>& list, int rows) {
    if (list.size() > size_t(rows)) list.resize(size_t(rows));
}

} // namespace

QStringView Grid::textView(int row, int col) const {
    if (!valid(row, col)) return {};
    const Column& k = columns_[size_t(col)];
    const Stretch s = k.cells[size_t(row)];
    return s.size ? QStringView(k.chars.data() + s.at, qsizetype(s.size)) : QStringView();
}

void Grid::write(int row, int col, QStringView text) {
    Column& k = columns_[size_t(col)];
    Stretch& s = k.cells[size_t(row)];
    k.unused += s.size;
    s = {};
    if (!text.isEmpty()) {
        constexpr size_t most = std::numeric_limits<quint32>::max();
        if (k.chars.size() + size_t(text.size()) > most) {
            pack(k);
            if (k.chars.size() + size_t(text.size()) > most) throw std::length_error("grid column too long");
        }
        s.at = quint32(k.chars.size());
        s.size = quint32(text.size());
        k.chars.insert(k.chars.end(), text.utf16(), text.utf16() + text.size());
    }
    settle(k);
}

void Grid::settle(Column& k) {
    if (k.unused == 0) return;
    if (k.unused == k.chars.size()) {
        k.chars.clear(); // nothing left to keep: the block's room stays for the next fill
        k.unused = 0;
    } else if (k.unused > 1024 && k.unused > k.chars.size() / 2) {
        pack(k);
    }
}

void Grid::pack(Column& k) {
    std::vector<char16_t> kept;
    kept.reserve(k.chars.size() - k.unused);
    for (Stretch& s : k.cells) {
        if (!s.size) continue;
        const auto from = k.chars.begin() + ptrdiff_t(s.at);
        s.at = quint32(kept.size());
        kept.insert(kept.end(), from, from + ptrdiff_t(s.size));
    }
    // Copied back rather than swapped: the block keeps its room for the next fill.
    k.chars.assign(kept.begin(), kept.end());
    k.unused = 0;
}

// ---- shape ----

void Grid::setRows(int rows) {
    rows = std::max(rows, std::max(fixedRows_, 0));
    for (Column& k : columns_) {
        for (size_t r = size_t(rows); r < k.cells.size(); ++r)
            k.unused += k.cells[r].size;
        k.cells.resize(size_t(rows));
        cutFormat(k.fore, rows);
        cutFormat(k.back, rows);
        cutFormat(k.bold, rows);
        cutFormat(k.align, rows);
        settle(k);
    }
    rowHeight_.resize(rows, -1);
    rows_ = rows;
    const int last = std::max(0, rows_ - 1);
    row_ = std::min(row_, last);
    rowSel_ = std::min(rowSel_, last);
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, last));
    changed();
}

void Grid::setCols(int cols) {
    cols = std::max(cols, std::max(fixedCols_, 0));
    columns_.resize(size_t(cols));
    for (Column& k : columns_)
        k.cells.resize(size_t(rows_));
    colWidth_.resize(cols, -1);
    colAlign_.resize(cols, flexAlignGeneral);
    cols_ = cols;
    const int last = std::max(0, cols_ - 1);
    col_ = std::min(col_, last);
    colSel_ = std::min(colSel_, last);
    leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, last));
    changed();
}

void Grid::setFixedRows(int rows) {
    fixedRows_ = std::clamp(rows, 0, rows_);
    if (row_ < fixedRows_ && fixedRows_ < rows_) row_ = rowSel_ = fixedRows_;
    topRow_ = std::max(topRow_, fixedRows_);
    changed();
}

void Grid::setFixedCols(int cols) {
    fixedCols_ = std::clamp(cols, 0, cols_);
    if (col_ < fixedCols_ && fixedCols_ < cols_) col_ = colSel_ = fixedCols_;
    leftCol_ = std::max(leftCol_, fixedCols_);
    changed();
}

QString Grid::TextMatrix(int row, int col) const {
    return textView(row, col).toString();
}

void Grid::setTextMatrix(int row, int col, const QString& text) {
    if (valid(row, col)) {
        write(row, col, text);
        changed();
    }
}

void Grid::setTextMatrix(int row, int col, QString&& text) {
    setTextMatrix(row, col, std::as_const(text));
}

void Grid::AddItem(const QString& tabbed, int index) {
    if (index < 0 || index > rows_) index = rows_;
    for (Column& k : columns_) {
        k.cells.insert(k.cells.begin() + index, Stretch{});
        insertFormat(k.fore, index, QColor());
        insertFormat(k.back, index, QColor());
        insertFormat(k.bold, index, char(0));
        insertFormat(k.align, index, static_cast<signed char>(-1));
    }
    rowHeight_.insert(rowHeight_.begin() + index, -1);
    ++rows_;
    const QStringList parts = tabbed.split(u'\t');
    for (int c = 0; c < std::min(cols_, int(parts.size())); ++c)
        write(index, c, parts[c]);
    changed();
}

void Grid::RemoveItem(int index) {
    if (index < fixedRows_ || index >= rows_) return;
    for (Column& k : columns_) {
        k.unused += k.cells[size_t(index)].size;
        k.cells.erase(k.cells.begin() + index);
        eraseFormat(k.fore, index);
        eraseFormat(k.back, index);
        eraseFormat(k.bold, index);
        eraseFormat(k.align, index);
        settle(k);
    }
    rowHeight_.erase(rowHeight_.begin() + index);
    --rows_;
    const int last = std::max(0, rows_ - 1);
    row_ = std::min(row_, last);
    rowSel_ = std::min(rowSel_, last);
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, last));
    changed();
}

void Grid::Clear() {
    for (Column& k : columns_) {
        k.chars.clear();
        k.unused = 0;
        std::fill(k.cells.begin(), k.cells.end(), Stretch{});
        k.fore.clear();
        k.back.clear();
        k.bold.clear();
        k.align.clear();
    }
    changed();
}

// ---- current cell and selection ----

void Grid::setRow(int row) {
    if (row < 0 || row >= rows_) return;
    row_ = rowSel_ = row;
    colSel_ = col_;
    changed();
}

void Grid::setCol(int col) {
    if (col < 0 || col >= cols_) return;
    col_ = colSel_ = col;
    rowSel_ = row_;
    changed();
}

void Grid::setRowSel(int row) {
    if (row < 0 || row >= rows_) return;
    rowSel_ = row;
    changed();
}

void Grid::setColSel(int col) {
    if (col < 0 || col >= cols_) return;
    colSel_ = col;
    changed();
}

void Grid::selectAt(int row, int col) {
    row_ = rowSel_ = row;
    col_ = colSel_ = col;
    if (selectionMode_ == 1) {
        col_ = fixedCols_ < cols_ ? fixedCols_ : 0;
        colSel_ = cols_ - 1;
    } else if (selectionMode_ == 2) {
        row_ = fixedRows_ < rows_ ? fixedRows_ : 0;
        rowSel_ = rows_ - 1;
    }
    if (w_) view(w_)->viewport()->update();
}

void Grid::selectRow(int row) {
    row_ = rowSel_ = row;
    col_ = fixedCols_ < cols_ ? fixedCols_ : 0;
    colSel_ = cols_ - 1;
    if (w_) view(w_)->viewport()->update();
}

void Grid::setSelectionMode(GridSelection mode) {
    selectionMode_ = std::clamp(int(mode), 0, 2);
    changed();
}

void Grid::setFillStyle(GridFill style) {
    fillStyle_ = style == 1 ? 1 : 0;
}

template <class F> void Grid::forTargets(F f) {
    if (fillStyle_ == 0) {
        if (valid(row_, col_)) f(row_, col_);
    } else {
        for (int r = std::min(row_, rowSel_); r <= std::max(row_, rowSel_); ++r)
            for (int c = std::min(col_, colSel_); c <= std::max(col_, colSel_); ++c)
                if (valid(r, c)) f(r, c);
    }
    changed();
}

void Grid::setText(const QString& text) {
    forTargets([&](int r, int c) { write(r, c, text); });
}

void Grid::setCellFontBold(bool on) {
    forTargets([&](int r, int c) { setFormat(columns_[size_t(c)].bold, r, char(on), char(0)); });
}

void Grid::setCellForeColor(const QColor& color) {
    forTargets([&](int r, int c) { setFormat(columns_[size_t(c)].fore, r, color, QColor()); });
}

void Grid::setCellBackColor(const QColor& color) {
    forTargets([&](int r, int c) { setFormat(columns_[size_t(c)].back, r, color, QColor()); });
}

void Grid::setCellAlignment(int alignment) {
    forTargets([&](int r, int c) {
        setFormat(columns_[size_t(c)].align, r, static_cast<signed char>(alignment),
                  static_cast<signed char>(-1));
    });
}

bool Grid::CellFontBold(int row, int col) const {
    return valid(row, col) && formatOf(columns_[size_t(col)].bold, row, char(0));
}

void Grid::setCellFontBold(int row, int col, bool on) {
    if (valid(row, col)) {
        setFormat(columns_[size_t(col)].bold, row, char(on), char(0));
        changed();
    }
}

QColor Grid::CellForeColor(int row, int col) const {
    return valid(row, col) ? formatOf(columns_[size_t(col)].fore, row, QColor()) : QColor();
}

void Grid::setCellForeColor(int row, int col, const QColor& color) {
    if (valid(row, col)) {
        setFormat(columns_[size_t(col)].fore, row, color, QColor());
        changed();
    }
}

QColor Grid::CellBackColor(int row, int col) const {
    return valid(row, col) ? formatOf(columns_[size_t(col)].back, row, QColor()) : QColor();
}

void Grid::setCellBackColor(int row, int col, const QColor& color) {
    if (valid(row, col)) {
        setFormat(columns_[size_t(col)].back, row, color, QColor());
        changed();
    }
}

int Grid::CellAlignment(int row, int col) const {
    if (!valid(row, col)) return flexAlignGeneral;
    const signed char a = formatOf(columns_[size_t(col)].align, row, static_cast<signed char>(-1));
    return a >= 0 ? a : colAlign_[col];
}

void Grid::setCellAlignment(int row, int col, int alignment) {
    if (valid(row, col)) {
        setFormat(columns_[size_t(col)].align, row, static_cast<signed char>(alignment),
                  static_cast<signed char>(-1));
        changed();
    }
}

// ---- sizes and view ----

double Grid::ColWidth(int col) const {
    return col >= 0 && col < cols_ && colWidth_[col] >= 0 ? colWidth_[col] : 960.0;
}

void Grid::setColWidth(int col, double twips) {
    if (col < 0 || col >= cols_) return;
    colWidth_[col] = std::max(0.0, twips);
    changed();
}

double Grid::RowHeight(int row) const {
    return rowPixels(row) * TwipsPerPixel;
}

void Grid::setRowHeight(int row, double twips) {
    if (row < 0 || row >= rows_) return;
    rowHeight_[row] = std::max(0.0, twips);
    changed();
}

int Grid::ColAlignment(int col) const {
    return col >= 0 && col < cols_ ? colAlign_[col] : flexAlignGeneral;
}

void Grid::setColAlignment(int col, int alignment) {
    if (col < 0 || col >= cols_) return;
    colAlign_[col] = alignment;
    changed();
}

void Grid::setRedraw(bool on) {
    redraw_ = on;
    changed();
}

void Grid::setTopRow(int row) {
    topRow_ = std::clamp(row, fixedRows_, std::max(fixedRows_, rows_ - 1));
    changed();
}

void Grid::setLeftCol(int col) {
    leftCol_ = std::clamp(col, fixedCols_, std::max(fixedCols_, cols_ - 1));
    changed();
}

void Grid::setBackColorFixed(const QColor& c) {
    backFixed_ = c;
    changed();
}
void Grid::setForeColorFixed(const QColor& c) {
    foreFixed_ = c;
    changed();
}
void Grid::setBackColorSel(const QColor& c) {
    backSel_ = c;
    changed();
}
void Grid::setForeColorSel(const QColor& c) {
    foreSel_ = c;
    changed();
}
void Grid::setGridColor(const QColor& c) {
    gridColor_ = c;
    changed();
}

} // namespace ui
