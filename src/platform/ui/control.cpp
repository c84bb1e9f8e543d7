#include "platform/ui/control.h"

#include "platform/ui/form.h"
#include "platform/ui/internal.h"
#include "platform/ui/look.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace ui {

namespace detail {

Kit& kit() {
    static Kit k;
    return k;
}

namespace {

const char* const kControlProperty = "_vx_control";

// One filter for every widget of the kit: input goes to the control first.
class Hub : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::FocusIn:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            break;
        default:
            return false;
        }
        auto* c = reinterpret_cast<Control*>(o->property(kControlProperty).value<quintptr>());
        if (!c || Access::dying(c)) return false;
        Dispatch d(&c->form());
        return Access::onEvent(c, static_cast<QWidget*>(o), e);
    }
};

Hub* hub() {
    static Hub* h = new Hub;
    return h;
}

bool eat(QEvent* e) {
    e->accept();
    return true;
}

// The Qt key that types the character a handler put into KeyAscii.
Qt::Key keyForAscii(int ascii) {
    switch (ascii) {
    case 8:
        return Qt::Key_Backspace;
    case 9:
        return Qt::Key_Tab;
    case 13:
        return Qt::Key_Return;
    case 27:
        return Qt::Key_Escape;
    default:
        break;
    }
    if (ascii >= 'a' && ascii <= 'z') return Qt::Key(Qt::Key_A + (ascii - 'a'));
    if (ascii >= 0x20 && ascii < 0x7f) return Qt::Key(ascii);
    return Qt::Key_unknown;
}

} // namespace

void attach(QWidget* w, Control* c) {
    w->setProperty(kControlProperty, QVariant::fromValue(quintptr(c)));
    w->installEventFilter(hub());
    w->setMouseTracking(true);
}

int mouseButton(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton:
        return vbLeftButton;
    case Qt::RightButton:
        return vbRightButton;
    case Qt::MiddleButton:
        return vbMiddleButton;
    default:
        return 0;
    }
}

int mouseButtons(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? vbLeftButton : 0) | (b & Qt::RightButton ? vbRightButton : 0) |
           (b & Qt::MiddleButton ? vbMiddleButton : 0);
}

int shiftOf(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? vbShiftMask : 0) | (m & Qt::ControlModifier ? vbCtrlMask : 0) |
           (m & Qt::AltModifier ? vbAltMask : 0);
}

double leadingNumber(const QString& text) {
    // Collect sign, digits, one point and an exponent, skipping blanks as the classic Val does,
    // and stop at the first other character.
    QByteArray num;
    num.reserve(text.size());
    int i = 0;
    const int n = int(text.size());
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    while (i < n && blank(text[i]))
        ++i;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) num += char(text[i++].unicode());
    bool digits = false, point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (blank(c)) continue;
        if (c >= u'0' && c <= u'9') {
            num += char(c.unicode());
            digits = true;
        } else if (c == u'.' && !point) {
            num += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        QByteArray exp = "e";
        int j = i + 1;
        if (j < n && (text[j] == u'-' || text[j] == u'+')) exp += char(text[j++].unicode());
        bool expDigits = false;
        for (; j < n && text[j] >= u'0' && text[j] <= u'9'; ++j) {
            exp += char(text[j].unicode());
            expDigits = true;
        }
        if (expDigits) num += exp;
    }
    return std::strtod(num.constData(), nullptr);
}

void Access::moveFocus(Control* to) {
    Kit& k = kit();
    Control* from = k.focus;
    if (from == to) return;
    const unsigned move = ++k.focusMoves;
    // While LostFocus runs the focus counts as the new control's (as the active control reads),
    // but that control has not had it: a move made inside LostFocus takes nothing from it.
    const bool fromHadIt = from && from != k.arriving;
    k.focus = to;
    k.arriving = to;
    if (to) to->form_->active_ = to;
    // Controls the kit paints show the focus themselves.
    if (from) from->repaint();
    if (to) to->repaint();
    if (fromHadIt && from->form_->isLoaded()) from->LostFocus();
    // A LostFocus handler that moved the focus elsewhere has run that move's own events.
    if (k.focusMoves != move) return;
    k.arriving = nullptr;
    if (k.focus != to || !to) return;
    if (!to->canTakeFocusNow()) {
        // LostFocus took away what the control needs to hold the focus: nothing holds it now.
        k.focus = nullptr;
        to->form_->active_ = nullptr;
        to->repaint();
        if (to->form_->window_) to->form_->window_->setFocus(Qt::OtherFocusReason);
        return;
    }
    to->GotFocus();
}

void Access::focusControl(Control* c) {
    Kit& k = kit();
    bringToFront(c->form_);
    c->materialize();
    moveFocus(c);
    if (k.focus != c || !c->w_) return;
    c->w_->setFocus(Qt::OtherFocusReason);
    QWidget* window = c->w_->window();
    if (!window->isActiveWindow()) window->activateWindow();
}

void Access::focusForm(Form* f) {
    bringToFront(f);
    f->active_ = nullptr;
    moveFocus(nullptr);
    if (f->window_) f->window_->setFocus(Qt::OtherFocusReason);
}

void Access::bringToFront(Form* f) {
    Kit& k = kit();
    k.active = f;
    auto it = std::find(k.recent.begin(), k.recent.end(), f);
    if (it == k.recent.begin() && it != k.recent.end()) return;
    if (it != k.recent.end()) k.recent.erase(it);
    k.recent.insert(k.recent.begin(), f);
}

void Access::activateNext(Form* leaving) {
    Kit& k = kit();
    if (k.active != leaving) return;
    k.active = nullptr;
    const auto usable = [leaving](Form* f) { return f && f != leaving && f->isLoaded() && f->visible_; };
    Form* next = usable(leaving->owner_) ? leaving->owner_ : nullptr;
    for (auto it = k.recent.begin(); !next && it != k.recent.end(); ++it)
        if (usable(*it)) next = *it;
    if (next)
        next->activate();
    else
        moveFocus(nullptr);
}

void Access::forget(Form* f) {
    Kit& k = kit();
    k.recent.erase(std::remove(k.recent.begin(), k.recent.end(), f), k.recent.end());
    // Windows it owned stand alone from now on, so Qt does not take them down with its window;
    // those opened from it are no longer kept in front of it.
    QWindow* gone = f->window_ ? f->window_->windowHandle() : nullptr;
    for (Form* other : forms().list()) {
        if (other->openedFrom_ == f) other->openedFrom_ = nullptr;
        QWindow* w = other->window_ ? other->window_->windowHandle() : nullptr;
        if (w && gone && other->owner_ != f && w->transientParent() == gone) w->setTransientParent(nullptr);
    }
    for (Form* other : k.recent) {
        if (other->owner_ != f) continue;
        other->owner_ = nullptr;
        if (other->window_ && other->window_->parentWidget())
            other->window_->setParent(nullptr,
                                      (other->window_->windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
    }
    if (k.active == f) k.active = nullptr;
    if (k.focus && k.focus->form_ == f) k.focus = nullptr;
    if (k.arriving && k.arriving->form_ == f) k.arriving = nullptr;
    if (k.clickFocus && k.clickFocus->form_ == f) k.clickFocus = nullptr;
}

} // namespace detail

using detail::Access;
using detail::eat;
using detail::keyForAscii;
using detail::kit;

Control* activeControl() {
    return kit().focus;
}

Control::Control(Container* parent, const QString& name)
    : form_(parent->form_), parent_(parent), name_(name), fontName_(look::fontName()),
      fontSize_(look::fontSize) {
    slot_ = int(parent->children_.size());
    parent->children_.push_back(this);
    form_->controls_.push_back(this);
    form_->tabOrder_.push_back(this);
    for (Event<>* e : {&Click, &DblClick, &Change, &GotFocus, &LostFocus})
        e->setForm(form_);
    KeyDown.setForm(form_);
    KeyUp.setForm(form_);
    KeyPress.setForm(form_);
    for (Event<int, int, float, float>* e : {&MouseDown, &MouseUp, &MouseMove})
        e->setForm(form_);
}

Control::~Control() {
    if (kit().focus == this) kit().focus = nullptr;
    if (kit().arriving == this) kit().arriving = nullptr;
    if (kit().clickFocus == this) kit().clickFocus = nullptr;
    // A form being destroyed has taken its widgets down already.
    if (form_->dying_) return;
    if (form_->active_ == this) form_->active_ = nullptr;
    const auto drop = [this](std::vector<Control*>& v) {
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    };
    drop(parent_->children_);
    drop(form_->controls_);
    drop(form_->tabOrder_);
    delete w_;
}

void Control::setContainer(Container* container) {
    if (!container || container == parent_ || container->form_ != form_) return;
    if (Control* c = container->asControl(); c && c->isInside(this)) return;
    auto& old = parent_->children_;
    old.erase(std::find(old.begin(), old.end(), this));
    parent_->topWidgetSlot_ = -1;
    for (int i = 0; i < int(old.size()); ++i) {
        old[i]->slot_ = i;
        if (old[i]->w_) parent_->topWidgetSlot_ = i;
    }
    parent_ = container;
    slot_ = int(container->children_.size());
    container->children_.push_back(this);
    if (w_) {
        w_->setParent(container->surface());
        container->topWidgetSlot_ = slot_;
        applyGeometry();
        w_->setVisible(visible_);
    }
}

// ---- geometry ----

QRect Control::pixelRect() const {
    const auto px = [](double twips) { return int(std::lround(twips / TwipsPerPixel)); };
    const int x0 = px(left_), y0 = px(top_);
    int x1 = px(left_ + width_), y1 = px(top_ + height_);
    // A control that lies inside its container in twips lies inside it in pixels too: the
    // container's size is rounded from its own edges, which may come a pixel short of an edge of
    // the control rounded here (a scaled layout whose parts add up to the whole).
    constexpr double kSlack = 1e-6;
    const Control* holder = parent_->asControl();
    const double roomWidth = holder ? holder->width_ : form_->width_;
    const double roomHeight = holder ? holder->height_ : form_->height_;
    const QSize room = holder ? holder->pixelRect().size()
                              : QSize(px(form_->left_ + form_->width_) - px(form_->left_),
                                      px(form_->top_ + form_->height_) - px(form_->top_));
    if (left_ + width_ <= roomWidth + kSlack) x1 = std::min(x1, std::max(x0, room.width()));
    if (top_ + height_ <= roomHeight + kSlack) y1 = std::min(y1, std::max(y0, room.height()));
    return QRect(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void Control::applyGeometry() {
    if (!w_) return;
    const QSize before = w_->size();
    w_->setGeometry(pixelRect());
    // The controls inside a frame whose size changed are fitted to it again.
    if (Container* inner = asContainer(); inner && w_->size() != before)
        for (Control* c : inner->children_)
            c->applyGeometry();
}

void Control::Move(double left, double top, double width, double height) {
    // Negative sizes are refused, as the classic toolkit refuses them.
    if (!(width >= 0) || !(height >= 0)) return;
    // A write of the place the control has already touches nothing.
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    applyGeometry();
    geometryChanged();
}

void Control::scaleBy(float sx, float sy, float fontscale) {
    if (movable()) Move(left_ * sx, top_ * sy, width_ * sx, height_ * sy);
    if (hasFont()) setFontSize(fontscale * float(fontSize_) - 2.0f);
}

// ---- visibility, enabling, focus ----

bool Control::shownInContainer() const {
    for (const Control* c = this; c; c = c->parent_->asControl())
        if (!c->visible_) return false;
    return true;
}

bool Control::enabledInContainer() const {
    for (const Control* c = this; c; c = c->parent_->asControl())
        if (!c->enabled_) return false;
    return form_->enabled_;
}

bool Control::canTakeFocusNow() const {
    return canFocus() && form_->isLoaded() && form_->visible_ && shownInContainer() && enabledInContainer();
}

bool Control::isInside(const Control* ancestor) const {
    for (const Control* c = this; c; c = c->parent_->asControl())
        if (c == ancestor) return true;
    return false;
}

void Control::releaseFocusInside() {
    Control* f = kit().focus;
    if (!f || !f->isInside(this)) return;
    // The focus goes to the form, as it does when a container hides the control holding it.
    form_->active_ = nullptr;
    Access::moveFocus(nullptr);
    if (form_->window_) form_->window_->setFocus(Qt::OtherFocusReason);
}

void Control::setVisible(bool visible) {
    if (visible == visible_) return;
    if (!visible) releaseFocusInside();
    visible_ = visible;
    if (w_) {
        w_->setVisible(visible);
    } else if (visible && form_->window_ && shownInContainer()) {
        materialize();
    }
    if (visible && form_->window_ && asContainer()) {
        // A frame coming into view brings the controls inside it.
        std::vector<Control*> todo(asContainer()->children_.begin(), asContainer()->children_.end());
        while (!todo.empty()) {
            Control* c = todo.back();
            todo.pop_back();
            if (!c->visible_ || !c->visual()) continue;
            c->materialize();
            if (Container* inner = c->asContainer())
                todo.insert(todo.end(), inner->children_.begin(), inner->children_.end());
        }
    }
}

void Control::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    if (!enabled) releaseFocusInside();
    enabled_ = enabled;
    if (w_) w_->setEnabled(enabled);
    enabledChanged();
    repaint();
}

bool Control::SetFocus() {
    if (!canTakeFocusNow()) return false;
    Access::focusControl(this);
    // The handlers of the move (LostFocus, GotFocus) may have sent the focus elsewhere.
    return hasFocus();
}

void Control::fireChange() {
    detail::Kit& k = kit();
    if (k.changeDepth >= MaxChangeNesting) {
        if (!k.changeRunaway)
            qCritical("ui: Change events ran %d deep inside each other (at %s); deeper writes fire no "
                      "Change",
                      MaxChangeNesting, qPrintable(form_->Name() + "." + name_));
        k.changeRunaway = true;
        return;
    }
    struct Depth {
        Depth() { ++kit().changeDepth; }
        ~Depth() {
            if (--kit().changeDepth == 0) kit().changeRunaway = false;
        }
    } depth;
    Change();
}

bool Control::hasFocus() const {
    return kit().focus == this;
}

int Control::TabIndex() const {
    const auto& order = form_->tabOrder_;
    return int(std::find(order.begin(), order.end(), this) - order.begin());
}

void Control::setTabIndex(int index) {
    auto& order = form_->tabOrder_;
    order.erase(std::find(order.begin(), order.end(), this));
    index = std::clamp(index, 0, int(order.size()));
    order.insert(order.begin() + index, this);
}

// ---- font and colours ----

QFont Control::qfont() const {
    QFont f(fontName_);
    f.setPointSizeF(fontSize_);
    f.setBold(bold_);
    f.setItalic(italic_);
    f.setUnderline(underline_);
    return f;
}

void Control::setFontName(const QString& name) {
    if (name == fontName_) return;
    fontName_ = name;
    if (w_ && hasFont()) w_->setFont(qfont());
    fontChanged();
}

void Control::setFontSize(double points) {
    if (!(points > 0) || points == fontSize_) return;
    fontSize_ = points;
    if (w_ && hasFont()) w_->setFont(qfont());
    fontChanged();
}

void Control::setFontBold(bool on) {
    if (on == bold_) return;
    bold_ = on;
    if (w_ && hasFont()) w_->setFont(qfont());
    fontChanged();
}

void Control::setFontItalic(bool on) {
    if (on == italic_) return;
    italic_ = on;
    if (w_ && hasFont()) w_->setFont(qfont());
    fontChanged();
}

void Control::setFontUnderline(bool on) {
    if (on == underline_) return;
    underline_ = on;
    if (w_ && hasFont()) w_->setFont(qfont());
    fontChanged();
}

void Control::setFont(const QString& name, double points, bool bold) {
    if (name == fontName_ && (!(points > 0) || points == fontSize_) && bold == bold_) return;
    fontName_ = name;
    if (points > 0) fontSize_ = points;
    bold_ = bold;
    if (w_ && hasFont()) w_->setFont(qfont());
    fontChanged();
}

QColor Control::defaultForeColor() const {
    return look::text();
}

QColor Control::defaultBackColor() const {
    // Controls that do not fill with a colour of their own show their container's.
    Control* c = parent_->asControl();
    return c ? c->BackColor() : form_->BackColor();
}

QColor Control::ForeColor() const {
    return fore_.isValid() ? fore_ : defaultForeColor();
}

QColor Control::BackColor() const {
    return back_.isValid() ? back_ : defaultBackColor();
}

void Control::setForeColor(const QColor& c) {
    if (c == fore_) return;
    fore_ = c;
    applyPalette();
    repaint();
}

void Control::setBackColor(const QColor& c) {
    if (c == back_) return;
    back_ = c;
    if (!paintsOwnBack()) applyPalette();
    repaint();
}

namespace {

// The palette of a control's colours over the palette its widget has; no back colour (invalid) for
// a control that paints its own background.
QPalette coloured(const QPalette& base, const QColor& back, const QColor& fore) {
    QPalette p = base;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        if (back.isValid()) {
            p.setColor(g, QPalette::Base, back);
            p.setColor(g, QPalette::Window, back);
            p.setColor(g, QPalette::Button, back);
        }
        p.setColor(g, QPalette::Text, fore);
        p.setColor(g, QPalette::WindowText, fore);
        p.setColor(g, QPalette::ButtonText, fore);
    }
    if (back.isValid()) {
        p.setColor(QPalette::Disabled, QPalette::Base, back);
        p.setColor(QPalette::Disabled, QPalette::Window, back);
    }
    p.setColor(QPalette::Disabled, QPalette::Text, look::disabledText());
    p.setColor(QPalette::Disabled, QPalette::WindowText, look::disabledText());
    return p;
}

// A screen colours hundreds of controls alike: the palette made for a pair of colours over a base
// palette serves every other control that asks for the same, instead of being made again.
const QPalette& colouredOnce(const QPalette& base, const QColor& back, const QColor& fore) {
    struct Made {
        qint64 base;
        QColor back, fore, disabled;
        QPalette palette;
    };
    static std::vector<Made> made;
    const QColor disabled = look::disabledText();
    for (const Made& m : made)
        if (m.base == base.cacheKey() && m.back == back && m.fore == fore && m.disabled == disabled)
            return m.palette;
    if (made.size() >= 256) made.clear();
    made.push_back({base.cacheKey(), back, fore, disabled, coloured(base, back, fore)});
    return made.back().palette;
}

} // namespace

void Control::applyPalette() {
    if (!w_) return;
    const QPalette& p = colouredOnce(w_->palette(), paintsOwnBack() ? QColor() : BackColor(), ForeColor());
    if (p == w_->palette() && w_->testAttribute(Qt::WA_SetPalette)) return;
    w_->setPalette(p);
}

void Control::repaint() {
    if (w_) w_->update();
}

void Control::setToolTipText(const QString& text) {
    if (text == toolTip_) return;
    toolTip_ = text;
    if (w_) w_->setToolTip(text);
}

void Control::ZOrder(int position) {
    auto& kids = parent_->children_;
    kids.erase(std::find(kids.begin(), kids.end(), this));
    if (position == 0)
        kids.push_back(this);
    else
        kids.insert(kids.begin(), this);
    parent_->topWidgetSlot_ = -1;
    for (int i = 0; i < int(kids.size()); ++i) {
        kids[i]->slot_ = i;
        if (kids[i]->w_) parent_->topWidgetSlot_ = i;
    }
    if (w_) position == 0 ? w_->raise() : w_->lower();
}

void Control::Refresh() {
    if (w_) w_->repaint();
}

// ---- the widget ----

QWidget* Control::widget() {
    materialize();
    return w_;
}

void Control::materialize() {
    if (w_ || !visual()) return;
    QWidget* surface = parent_->surface();
    QWidget* w = createWidget(surface);
    w_ = w;
    detail::attach(w, this);
    w->setGeometry(pixelRect());
    if (hasFont()) w->setFont(qfont());
    if (!enabled_) w->setEnabled(false);
    w->setFocusPolicy(canFocus() ? Qt::StrongFocus : Qt::NoFocus);
    if (!toolTip_.isEmpty()) w->setToolTip(toolTip_);
    if (fore_.isValid() || back_.isValid()) applyPalette();
    syncWidget();
    // Keep the container's bottom-to-top order: a new widget goes on top, so it must go under
    // any later sibling whose widget exists already.
    auto& kids = parent_->children_;
    if (slot_ < parent_->topWidgetSlot_) {
        for (size_t i = size_t(slot_) + 1; i < kids.size(); ++i) {
            if (kids[i]->w_) {
                w->stackUnder(kids[i]->w_);
                break;
            }
        }
    } else {
        parent_->topWidgetSlot_ = slot_;
    }
    w->setVisible(visible_);
}

void Control::attachPart(QWidget* part) {
    detail::attach(part, this);
}

// ---- input ----

bool Control::filterEvent(QWidget* /*w*/, QEvent* /*e*/) {
    return false;
}

bool Control::onEvent(QWidget* w, QEvent* e) {
    // A disabled control takes no input; Qt hands mouse input on to its container.
    if (!form_->isLoaded() || !w->isEnabled()) return false;
    if (filterEvent(w, e)) return true;
    switch (e->type()) {
    case QEvent::KeyPress:
        return keyDown(w, static_cast<QKeyEvent*>(e));
    case QEvent::KeyRelease:
        return keyUp(w, static_cast<QKeyEvent*>(e));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return mouse(w, e);
    case QEvent::FocusIn: {
        // Focus that Qt moves itself (a click, the window system) is a focus change like any other;
        // a window coming back to the front only restores the focus the kit already knows. Qt
        // also hands the focus on inside a window that is still active while the kit has already
        // given it to a window just shown (a control hidden there, before the new window's
        // activation has come through): only a click takes it back to such a window.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        const Control* held = kit().focus;
        const bool elsewhere =
            held && held->form_ != form_ && held->form_->isLoaded() && held->form_->Visible();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && canFocus() &&
            kit().focus != this && (!elsewhere || reason == Qt::MouseFocusReason)) {
            // A press gives the focus before it reaches the control: that press moves it no more.
            if (reason == Qt::MouseFocusReason) kit().clickFocus = this;
            Access::bringToFront(form_);
            Access::moveFocus(this);
        }
        return false;
    }
    default:
        return false;
    }
}

bool Control::keyDown(QWidget* w, QKeyEvent* e) {
    Form& f = *form_;
    int code = keys::codeOf(*e);
    const int shift = keys::shiftOf(*e);
    // Tab moves through the tab order and raises no key events.
    if (code == vbKeyTab && !(shift & (vbCtrlMask | vbAltMask))) {
        f.tabFrom(this, !(shift & vbShiftMask));
        return eat(e);
    }
    Control* const before = kit().focus;
    if (code != 0) {
        if (f.keyPreview_) {
            f.Form_KeyDown(code, shift);
            if (code == 0 || !f.isLoaded()) return eat(e);
        }
        KeyDown(code, shift);
        if (code == 0 || !f.isLoaded()) return eat(e);
    }
    // When a KeyDown handler moved the focus, the character goes where the focus is now; a key
    // that carries none (an arrow, Home, Delete) has done its work and reaches no box, so the
    // box it moved to keeps its text selected for the next digit. A window the handler opened
    // does not get the key's character either: an Enter that failed a claim would press the
    // default button of the window it brought up before the operator has seen it.
    const bool moved = kit().focus != before;
    if (moved && (keys::asciiOf(*e) == 0 || !kit().focus || kit().focus->form_ != form_)) return eat(e);
    Control* target = moved ? kit().focus : this;
    const QStringList several = keys::charactersOf(*e);
    if (several.size() < 2) {
        pressKey(target, w, e);
        return eat(e);
    }
    // An event that carries several characters (an input method, a keyboard macro) runs KeyPress
    // for each, as if each were typed, so a handler that filters characters judges all of them.
    for (const QString& one : several) {
        QKeyEvent single(QEvent::KeyPress, keyForAscii(one.at(0).unicode()), e->modifiers(), one,
                         e->isAutoRepeat());
        Control* const holder = kit().focus;
        if (!pressKey(target, w, &single)) break;
        // A KeyPress handler that moved the focus takes the characters after its own.
        if (kit().focus != holder) target = kit().focus;
    }
    return eat(e);
}

bool Control::pressKey(Control* target, QWidget* w, QKeyEvent* e) {
    const int typed = keys::asciiOf(*e);
    int ascii = typed;
    if (!target) {
        Form* owner = kit().active;
        if (ascii != 0 && owner) {
            const detail::Running running(owner);
            owner->Form_KeyPress(ascii);
        }
        return owner && owner->isLoaded();
    }
    Form& tf = *target->form_;
    // The focus may be on another form than the key's control: its handlers run here too.
    const detail::Running running(&tf);
    if (ascii != 0) {
        if (tf.keyPreview_) {
            tf.Form_KeyPress(ascii);
            if (!tf.isLoaded()) return false;
            if (ascii == 0) return true;
        }
        target->KeyPress(ascii);
        if (!tf.isLoaded()) return false;
        if (ascii == 0) return true;
    }
    if (target == this)
        typeKey(w, e, ascii, typed);
    else if (QWidget* tw = target->widget())
        target->typeKey(tw, e, ascii, typed);
    return true;
}

void Control::typeKey(QWidget* w, QKeyEvent* e, int ascii, int typed) {
    if (ascii == typed) {
        if (typed != 0 || e->text().isEmpty()) {
            detail::callBase(w, e);
            return;
        }
        // A key that raised no KeyPress (a chord with Alt or Ctrl) types no character: no KeyPress
        // handler has judged one. The widget still gets the key itself, without its text.
        QKeyEvent bare(e->type(), e->key(), e->modifiers(), QString(), e->isAutoRepeat(), ushort(e->count()));
        detail::callBase(w, &bare);
        return;
    }
    // A handler changed the character: the widget gets the new one.
    QKeyEvent changed(QEvent::KeyPress, keyForAscii(ascii), e->modifiers() & Qt::ShiftModifier,
                      QString(QChar(char16_t(ascii))), e->isAutoRepeat());
    detail::callBase(w, &changed);
}

bool Control::keyUp(QWidget* w, QKeyEvent* e) {
    // A held key repeats KeyDown and KeyPress only; KeyUp comes once, when it is let go.
    if (e->isAutoRepeat()) {
        detail::callBase(w, e);
        return eat(e);
    }
    int code = keys::codeOf(*e);
    const int shift = keys::shiftOf(*e);
    // The release belongs to the control that holds the focus when the key comes up.
    Control* target = kit().focus;
    Form* tf = target ? target->form_ : (kit().active ? kit().active : form_);
    if (code != 0) {
        if (tf->keyPreview_ || !target) {
            const detail::Running running(tf);
            tf->Form_KeyUp(code, shift);
            if (code == 0 || !tf->isLoaded()) return eat(e);
        }
        if (target) target->KeyUp(code, shift);
    }
    if (form_->isLoaded()) detail::callBase(w, e);
    return eat(e);
}

bool Control::mouse(QWidget* w, QEvent* ev) {
    auto* e = static_cast<QMouseEvent*>(ev);
    const bool part = w != w_;
    const QPointF local = part ? QPointF(w->mapTo(w_, e->position().toPoint())) : e->position();
    const float x = float(local.x() * TwipsPerPixel), y = float(local.y() * TwipsPerPixel);
    const int shift = detail::shiftOf(e->modifiers());
    const int button = detail::mouseButton(e->button());
    Form& f = *form_;
    bool blocked = false;
    // A button or picture counts every press, however fast: the second press of a double-click is
    // a press like the first (MouseDown, then Click at the release) before it is a DblClick.
    const bool pressAgain = ev->type() == QEvent::MouseButtonDblClick && countsEveryPress();
    switch (pressAgain ? QEvent::MouseButtonPress : ev->type()) {
    case QEvent::MouseButtonPress:
        if (!button) break;
        // A press gives the focus first (GotFocus before MouseDown) and brings the form forward;
        // when Qt has moved the focus for this press already, its handlers had their say.
        if (canTakeFocusNow()) {
            if (kit().focus != this && kit().clickFocus != this) Access::focusControl(this);
        } else if (kit().active != form_) {
            f.activate();
        }
        kit().clickFocus = nullptr;
        if (!f.isLoaded()) return eat(e);
        pressed_ |= button;
        afterDblClick_ = false;
        MouseDown(button, shift, x, y);
        if (pressAgain && f.isLoaded()) DblClick();
        blocked = blocksMouse(button);
        break;
    case QEvent::MouseButtonRelease: {
        if (!button) break;
        const bool wasPressed = pressed_ & button;
        pressed_ &= ~button;
        MouseUp(button, shift, x, y);
        if (!f.isLoaded()) return eat(e);
        blocked = blocksMouse(button);
        if (wasPressed && !afterDblClick_ && (clickButtons() & button) && QRectF(w_->rect()).contains(local))
            clickAt(local);
        if (!pressed_) afterDblClick_ = false;
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (!button) break;
        pressed_ |= button;
        afterDblClick_ = true;
        DblClick();
        blocked = blocksMouse(button);
        break;
    case QEvent::MouseMove:
        MouseMove(detail::mouseButtons(e->buttons()), shift, x, y);
        break;
    default:
        break;
    }
    if (!f.isLoaded()) return eat(e);
    // A scroll area's viewport goes on to its own handling; the kit delivers everything else
    // itself, so no mouse event climbs on to the container.
    if (part) return false;
    if (!blocked) detail::callBase(w, e);
    return eat(e);
}

} // namespace ui
