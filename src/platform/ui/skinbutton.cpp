/*
 * Paints and runs two clickable controls: a push button with a drawn or picture face, and a strip
 * of tabs. The button sits on a Qt button widget, which supplies the pressed and hover states and
 * the clicked signal, while Enter is handled in typeKey. The tab strip has a plain canvas, so it
 * finds the tab itself: tabRect lays out the cells for both paint and TabAt, and clickAt selects
 * the hit tab before it fires the events. Colours left unset are resolved when they are read, not
 * when they are stored.
 */
#include "platform/ui/skinbutton.h"

#include "platform/ui/form.h"
#include "platform/ui/internal.h"
#include "platform/ui/look.h"

#include <QKeyEvent>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace ui {

// ---- SkinButton ----

SkinButton::SkinButton(Container* parent, const QString& name) : Control(parent, name) {
    setFontBold(true);
}

QColor SkinButton::defaultBackColor() const {
    return look::skinFace();
}

QWidget* SkinButton::createWidget(QWidget* parent) {
    auto* b = new detail::ButtonCanvas(this, parent);
    // Clicks that arrive while the form is not loaded are dropped before any handler runs.
    QObject::connect(b, &QAbstractButton::clicked, [this] {
        if (!form().isLoaded()) return;
        detail::Dispatch d(&form());
        Control::Click();
    });
    return b;
}

void SkinButton::setCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    repaint();
}

void SkinButton::setPicture(const QPixmap& picture) {
    picture_ = picture;
    repaint();
}

void SkinButton::setTakesFocus(bool on) {
    if (on == takesFocus_) return;
    takesFocus_ = on;
    // Before the widget exists only the flag is kept, and canFocus reports it.
    if (w_) w_->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

// Enter (13) clicks at once and is not handed to the base class; other keys take the usual path.
void SkinButton::typeKey(QWidget* w, QKeyEvent* e, int ascii, int typed) {
    if (ascii == 13) {
        Control::Click();
        return;
    }
    Control::typeKey(w, e, ascii, typed);
}

void SkinButton::paint(QPainter& p, const QRect& r) {
    auto* b = static_cast<QAbstractButton*>(w_);
    const bool enabled = b->isEnabled();
    const QColor face = BackColor();
    if (!picture_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The dimming applies to the picture only; opacity goes back to 1 so that the caption is
        // drawn at full strength.
        if (!enabled) p.setOpacity(0.45);
        p.drawPixmap(r, picture_);
        p.setOpacity(1);
        if (b->isDown()) p.fillRect(r, QColor(0, 0, 0, 50));
    } else {
        // Half the height is the largest radius that still gives round ends: a 16-pixel button
        // gets 8, a 40-pixel one stops at 10.
        const int radius = std::min(r.height() / 2, 10);
        look::drawFace(p, r, face, b->isDown(), b->underMouse(), hasFocus(), enabled, radius);
        // A lighter upper half gives the face its sheen.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The sheen is fainter when the button is pressed or disabled, which makes the face look
        // flatter.
        p.setBrush(QColor(255, 255, 255, enabled && !b->isDown() ? 38 : 16));
        // The bottom edge moves up by half the height, so on a 40-pixel button the sheen runs from
        // 1.5 to 20.
        const QRectF top = QRectF(r).adjusted(1.5, 1.5, -1.5, -r.height() / 2.0);
        p.drawRoundedRect(top, radius - 1, radius - 1);
        p.restore();
    }
    QRect area = r.adjusted(4, 2, -4, -2);
    // The caption drops one pixel with the press.
    if (b->isDown()) area.translate(0, 1);
    // Disabled wins over a ForeColor that was set, and only without one is a colour chosen to suit
    // the face.
    p.setPen(!enabled ? look::disabledText() : foreColorSet() ? ForeColor() : look::textOn(face));
    p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, caption_);
}

// ---- TabButton ----

TabButton::TabButton(Container* parent, const QString& name) : Control(parent, name), tabs_(1) {
    setFontBold(true);
    Click.setForm(&form());
}

QWidget* TabButton::createWidget(QWidget* parent) {
    return new detail::Canvas(this, parent);
}

// At least one tab is kept, so tabRect can divide by the count. Tabs that remain keep their
// captions and colours. A selection that falls off the end is cleared: with tab 4 selected,
// cutting to 3 tabs gives -1.
void TabButton::setTabs(int count) {
    tabs_.resize(size_t(std::max(1, count)));
    if (selected_ >= int(tabs_.size())) selected_ = -1;
    repaint();
}

// An empty list still leaves one tab, with the caption it had.
void TabButton::setTabs(const QStringList& captions) {
    setTabs(int(captions.size()));
    for (int i = 0; i < int(captions.size()); ++i)
        tabs_[i].caption = captions[i];
    repaint();
}

QString TabButton::TabCaption(int tab) const {
    return valid(tab) ? tabs_[tab].caption : QString();
}

void TabButton::setTabCaption(int tab, const QString& caption) {
    if (!valid(tab)) return;
    tabs_[tab].caption = caption;
    repaint();
}

// Selecting from code fires no Click, and an index out of range clears the selection.
void TabButton::setSelectedTab(int tab) {
    selected_ = valid(tab) ? tab : -1;
    repaint();
}

void TabButton::setVertical(bool on) {
    if (on == vertical_) return;
    vertical_ = on;
    repaint();
}

QColor TabButton::BackColor1(int tab) const {
    return valid(tab) && tabs_[tab].back.isValid() ? tabs_[tab].back : look::tabFace();
}

void TabButton::setBackColor1(int tab, const QColor& c) {
    if (!valid(tab)) return;
    tabs_[tab].back = c;
    repaint();
}

void TabButton::setBackColor1(const QColor& c) {
    for (Tab& t : tabs_)
        t.back = c;
    repaint();
}

QColor TabButton::MarkerColor(int tab) const {
    return valid(tab) ? tabs_[tab].marker : QColor();
}

void TabButton::setMarkerColor(int tab, const QColor& c) {
    if (!valid(tab)) return;
    tabs_[tab].marker = c;
    repaint();
}

void TabButton::setMarkerColor(const QColor& c) {
    for (Tab& t : tabs_)
        t.marker = c;
    repaint();
}

// The tab's own colour comes first, then the control's ForeColor if set, then one that suits the
// tab's base colour.
QColor TabButton::TabForeColor(int tab) const {
    if (valid(tab) && tabs_[tab].fore.isValid()) return tabs_[tab].fore;
    return foreColorSet() ? ForeColor() : look::textOn(BackColor1(tab));
}

void TabButton::setTabForeColor(int tab, const QColor& c) {
    if (!valid(tab)) return;
    tabs_[tab].fore = c;
    repaint();
}

void TabButton::setTabForeColor(const QColor& c) {
    for (Tab& t : tabs_)
        t.fore = c;
    repaint();
}

// Multiplying before dividing spreads the rounding, so the cells fill the strip exactly. Three
// tabs in 100 pixels start at 0, 33 and 66; the first two lose the gap and are 31 wide, and the
// last is 34.
QRect TabButton::tabRect(int tab, const QRect& r) const {
    const int n = int(tabs_.size());
    const int gap = 2;
    if (vertical_) {
        const int y0 = r.top() + r.height() * tab / n, y1 = r.top() + r.height() * (tab + 1) / n;
        return QRect(r.left(), y0, r.width(), y1 - y0 - (tab + 1 < n ? gap : 0));
    }
    const int x0 = r.left() + r.width() * tab / n, x1 = r.left() + r.width() * (tab + 1) / n;
    return QRect(x0, r.top(), x1 - x0 - (tab + 1 < n ? gap : 0), r.height());
}

// Using the same tabRect as paint keeps hits in line with what is drawn; a point in a gap belongs
// to no tab.
int TabButton::TabAt(float x, float y) const {
    const QRect all(0, 0, int(std::lround(Width() / TwipsPerPixel)),
                    int(std::lround(Height() / TwipsPerPixel)));
    const QPoint at(int(x / TwipsPerPixel), int(y / TwipsPerPixel));
    for (int i = 0; i < int(tabs_.size()); ++i)
        if (tabRect(i, all).contains(at)) return i;
    return -1;
}

void TabButton::clickAt(const QPointF& local) {
    const int tab = TabAt(float(local.x() * TwipsPerPixel), float(local.y() * TwipsPerPixel));
    if (tab < 0) return;
    // The selection is stored before the event, so a Click handler already reads the new
    // SelectedTab.
    selected_ = tab;
    repaint();
    Click(tab);
    // A handler of Click(tab) may have unloaded the form, in which case the second event is
    // skipped.
    if (!form().isLoaded()) return;
    Control::Click();
}

void TabButton::paint(QPainter& p, const QRect& r) {
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < int(tabs_.size()); ++i) {
        const QRect t = tabRect(i, r);
        const bool on = i == selected_;
        const QColor base = Enabled() ? BackColor1(i) : look::disabledFace();
        // The tab on view stands out a shade lighter, joined to the page under it.
        const QColor fill = on ? look::shade(base, 18) : base;
        QPainterPath path;
        // The radius is at most a quarter of the shorter side, so a tab 16 pixels high gets 4
        // instead of 6.
        const double radius = std::min(6.0, std::min(t.width(), t.height()) / 4.0);
        path.addRoundedRect(QRectF(t).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        p.fillPath(path, fill);
        p.setPen(QPen(look::shade(fill, -28), on ? 2 : 1));
        p.drawPath(path);
        if (tabs_[i].marker.isValid() && tabs_[i].marker.alpha() > 0) {
            // The band is an eighth of the tab's thickness but at least 3 pixels: 40 gives 5,
            // while 20 would give 2 and is raised to 3. It lies along the left edge of stacked
            // tabs and the bottom of those side by side, and is filled before the caption so that
            // the text stays on top.
            const int band = std::max(3, (vertical_ ? t.width() : t.height()) / 8);
            const QRect m = vertical_ ? QRect(t.left() + 2, t.top() + 3, band, t.height() - 6)
                                      : QRect(t.left() + 3, t.bottom() - band - 1, t.width() - 6, band);
            p.fillRect(m, tabs_[i].marker);
        }
        p.setPen(Enabled() ? TabForeColor(i) : look::disabledText());
        p.drawText(t.adjusted(3, 1, -3, -1), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                   tabs_[i].caption);
    }
}

} // namespace ui
