#include "platform/ui/form.h"

#include "platform/ui/internal.h"
#include "platform/ui/look.h"
#include "platform/ui/scaler.h"
#include "platform/ui/timer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace ui {

using detail::Access;
using detail::kit;

namespace {

int px(double twips) {
    return int(std::lround(twips / TwipsPerPixel));
}

// Destroys an unloaded form once control is back in the event loop that ran its last handler, so
// a handler may unload its own form and still return through the form's code.
class Reaper : public QObject {
public:
    explicit Reaper(Form* f) : form_(f) {}
    ~Reaper() override { Access::destroy(form_); }

private:
    Form* form_;
};

} // namespace

// The window of a form: paints its back colour and picture and reports the input that reaches
// the form itself (no control holds the focus, or a click on the bare form).
class FormWidget : public QWidget {
public:
    explicit FormWidget(Form* f) : form_(f) { setMouseTracking(true); }

protected:
    bool event(QEvent* e) override {
        // The window manager's frame is known once the window is on the screen: the whole window
        // is then moved onto the screen where the frame sticks out. A window the window manager
        // puts where it was asked to does not move: its first paint, once it is mapped in its
        // frame, is when the frame is there.
        if (form_->framePending_ && !form_->dying_ &&
            (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Expose ||
             e->type() == QEvent::Show || e->type() == QEvent::Paint))
            form_->keepOnScreen();
        if (!form_->dying_ && form_->isLoaded()) {
            detail::Dispatch d(form_);
            if (form_->onEvent(e)) return true;
        }
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), form_->BackColor());
        if (!form_->picture_.isNull()) p.drawPixmap(0, 0, form_->picture_);
    }
    void closeEvent(QCloseEvent* e) override {
        // Closing the window is an unload; the kit hides the window itself when it goes.
        e->ignore();
        if (!form_->dying_) form_->Unload();
    }

private:
    Form* form_;
};

Form::Form(const QString& name) : name_(name) {
    form_ = this;
}

Form::~Form() {
    Access::forget(this);
    auto& list = forms().forms_;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& e) { return e.second == this; }),
               list.end());
    dying_ = true;
    delete window_.data();
}

namespace detail {

Running::Running(Form* f) : form_(f) {
    if (form_) ++form_->running_;
}

Running::~Running() {
    if (form_ && --form_->running_ == 0 && form_->doomed_) form_->reap();
}

} // namespace detail

void Form::reap() {
    // Posted from where the last handler returned: a nested event loop (a message box) still
    // running further out cannot destroy the form under the code that waits on it. A handler that
    // runs on the unloaded form before it goes must not post it a second time.
    if (reaped_) return;
    reaped_ = true;
    (new Reaper(this))->deleteLater();
}

void Form::destroy(Form* f) {
    f->dying_ = true;
    delete f->window_.data();
    delete f;
}

// ---- life ----

void Form::Load() {
    if (state_ != State::Fresh) return;
    state_ = State::Loaded;
    // Timers enabled with an interval start with the load, as designed timers do.
    for (Timer* t : timers_)
        t->restart();
    detail::Running running(this);
    Form_Load();
}

void Form::Show(Form* owner) {
    if (state_ == State::Unloaded) return;
    Load();
    if (!isLoaded()) return;
    if (owner && owner != this && owner->isLoaded()) {
        owner_ = owner;
        owner->widget();
    }
    QWidget* w = widget();
    const bool wasShown = w->isVisible();
    if (!wasShown) {
        firstActivation_ = true;
        // Shown without an owner, it stays in front of the window it is opened from.
        Form* from = kit().active;
        openedFrom_ = !owner_ && from && from != this && from->visible_ && from->window_ ? from : nullptr;
        for (Form* up = openedFrom_; up; up = up->owner_ ? up->owner_ : up->openedFrom_)
            if (up == this) openedFrom_ = nullptr; // never in front of a window in front of it
    }
    applyWindow();
    if (!wasShown) comeUp();
    visible_ = true;
    // A window owned by one not on the screen yet comes with its owner: mapped before it, the
    // window manager would take it for a window of its own and let the owner cover it.
    const bool waitForOwner = owner_ && !owner_->window_->isVisible() && w->windowModality() == Qt::NonModal;
    if (!waitForOwner) {
        putOnScreen();
        // A window shown again comes to the front; a new one is there already.
        if (wasShown) w->raise();
        w->activateWindow();
    }
    activate();
    // The windows it owns that waited for it, above it.
    for (Form* f : forms().list())
        if (f->owner_ == this && f->visible_ && f->window_ && !f->window_->isVisible()) f->putOnScreen();
    Form* focused = kit().focus ? kit().focus->form_ : kit().active;
    if (focused && focused != this && focused->owner_ == this && focused->window_ &&
        focused->window_->isVisible())
        focused->window_->activateWindow();
}

void Form::comeUp() {
    // A maximized or minimized window is where the window system puts it.
    if (windowState_ != vbNormal) return;
    QWidget* w = window_;
    // A window manager frames a window with a border once it is mapped; it is kept on the screen then.
    framePending_ = borderStyle_ != vbBSNone;
    const QRect screen = screenArea();
    QRect r(px(left_), px(top_), std::max(1, px(left_ + width_) - px(left_)),
            std::max(1, px(top_ + height_) - px(top_)));
    // The frame the window manager draws around it, once known (the window was on the screen before).
    const QRect outer = detail::outerRect(w), inner = w->geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    if (startUp_ != vbStartUpManual) {
        QRect anchor = screen;
        Form* over = owner_ ? owner_ : openedFrom_;
        if (startUp_ == vbStartUpOwner && over && over->visible_ && over->window_ &&
            over->window_->isVisible())
            anchor = detail::outerRect(over->window_);
        QRect framed = r.marginsAdded(frame);
        framed.moveCenter(anchor.center());
        r = framed.marginsRemoved(frame);
    }
    // Wholly on the screen, its frame too; one larger than the screen keeps its top-left corner on it.
    QRect framed = r.marginsAdded(frame);
    if (framed.right() > screen.right()) framed.moveRight(screen.right());
    if (framed.bottom() > screen.bottom()) framed.moveBottom(screen.bottom());
    if (framed.left() < screen.left()) framed.moveLeft(screen.left());
    if (framed.top() < screen.top()) framed.moveTop(screen.top());
    r = framed.marginsRemoved(frame);
    if (r.topLeft() == QPoint(px(left_), px(top_))) return;
    left_ = r.left() * TwipsPerPixel;
    top_ = r.top() * TwipsPerPixel;
    w->setGeometry(px(left_), px(top_), std::max(1, px(left_ + width_) - px(left_)),
                   std::max(1, px(top_ + height_) - px(top_)));
}

void Form::keepOnScreen() {
    QWidget* w = window_;
    if (!w || !w->isVisible()) return;
    const QRect outer = detail::outerRect(w), inner = w->geometry();
    // No frame yet (without a window manager none comes, and the window itself stands on the
    // screen already).
    if (outer == inner) return;
    framePending_ = false;
    if (windowState_ != vbNormal) return;
    // Only the frame's size is taken from the window system, the place is the one the kit asked
    // for (the window manager puts the window there). The place Qt reports may be a passing one:
    // openbox takes a window into a new frame at the screen's corner before it moves the frame to
    // the asked place, and Qt, reading the window's place then, reports it at 0,0.
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    const QRect asked(px(left_), px(top_), std::max(1, px(left_ + width_) - px(left_)),
                      std::max(1, px(top_ + height_) - px(top_)));
    const QRect screen = screenArea();
    QRect framed = asked.marginsAdded(frame);
    if (framed.right() > screen.right()) framed.moveRight(screen.right());
    if (framed.bottom() > screen.bottom()) framed.moveBottom(screen.bottom());
    if (framed.left() < screen.left()) framed.moveLeft(screen.left());
    if (framed.top() < screen.top()) framed.moveTop(screen.top());
    const QRect r = framed.marginsRemoved(frame);
    if (r.topLeft() == asked.topLeft()) return;
    left_ = r.left() * TwipsPerPixel;
    top_ = r.top() * TwipsPerPixel;
    w->setGeometry(px(left_), px(top_), std::max(1, px(left_ + width_) - px(left_)),
                   std::max(1, px(top_ + height_) - px(top_)));
}

void Form::putOnScreen() {
    // The controls on view get their widgets as the window goes on screen: a window shown while
    // its owner is not, and hidden again before the owner comes (the lobby's other boards), makes
    // none.
    materializeShown();
    QWidget* w = window_;
    if (windowState_ == 2)
        w->showMaximized();
    else if (windowState_ == 1)
        w->showMinimized();
    else
        w->show();
}

void Form::ShowModal(Form* owner) {
    if (state_ == State::Unloaded) return;
    Load();
    if (!isLoaded()) return;
    // The form waits in its own loop: it outlives that loop even when it is unloaded inside.
    detail::Running running(this);
    QWidget* w = widget();
    if (w->isVisible()) w->hide();
    w->setWindowModality(Qt::ApplicationModal);
    Show(owner);
    if (!isLoaded() || !visible_) return;
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec();
    modalLoop_ = nullptr;
    if (window_) window_->setWindowModality(Qt::NonModal);
}

void Form::Hide() {
    if (!visible_) return;
    visible_ = false;
    if (window_) window_->hide();
    Access::activateNext(this);
    if (modalLoop_) modalLoop_->quit();
}

void Form::Unload() {
    forms().unload(*this, false);
}

void Form::activate() {
    Control* target = (active_ && active_->canTakeFocusNow()) ? active_ : firstFocusable();
    if (target)
        Access::focusControl(target);
    else
        Access::focusForm(this);
}

Control* Form::firstFocusable() const {
    for (Control* c : tabOrder_)
        if (c->tabStop_ && c->canTakeFocusNow()) return c;
    return nullptr;
}

void Form::tabFrom(Control* from, bool forward) {
    const int n = int(tabOrder_.size());
    if (n == 0) return;
    int pos = forward ? -1 : n;
    if (from) pos = int(std::find(tabOrder_.begin(), tabOrder_.end(), from) - tabOrder_.begin());
    for (int step = 1; step <= n; ++step) {
        const int i = ((pos + (forward ? step : -step)) % n + n) % n;
        Control* c = tabOrder_[i];
        if (c->tabStop_ && c->canTakeFocusNow()) {
            c->SetFocus();
            return;
        }
    }
}

void Form::materializeShown() {
    for (Control* c : controls_)
        if (!c->w_ && c->visual() && c->shownInContainer()) c->materialize();
}

// ---- properties ----

QWidget* Form::widget() {
    if (!window_) {
        window_ = new FormWidget(this);
        applyWindow();
    }
    return window_;
}

void Form::applyWindow() {
    QWidget* w = window_;
    if (!w) return;
    QWidget* parent = (owner_ && owner_->window_) ? owner_->window_.data() : nullptr;
    // The window it stays in front of: its owner's, or the one it was opened from, which it does
    // not belong to (no widget parent, so it outlives that window); and then in front of the
    // windows that one keeps in front of itself (a board of the lobby), the one shown last.
    QWidget* front = parent;
    if (!front && openedFrom_ && openedFrom_->window_) {
        Form* over = openedFrom_;
        for (bool deeper = true; deeper;) {
            deeper = false;
            for (Form* f : kit().recent)
                if (f != this && f->owner_ == over && f->visible_ && f->window_ && f->window_->isVisible()) {
                    over = f;
                    deeper = true;
                    break;
                }
        }
        front = over->window_;
    }
    // An owned window is a dialog of its owner's window: only that type tells the window manager
    // (WM_TRANSIENT_FOR) to keep it above its owner, whatever is clicked on the owner.
    Qt::WindowFlags flags = front ? Qt::Dialog : Qt::Window;
    if (borderStyle_ == 0) flags |= Qt::FramelessWindowHint;
    if (w->parentWidget() != parent || w->windowFlags() != flags) {
        const bool shown = w->isVisible();
        w->setParent(parent, flags);
        if (shown) w->show();
    }
    if (front) {
        // Native windows for both, so the relation is set before the window is mapped.
        front->winId();
        w->winId();
        if (w->windowHandle()->transientParent() != front->windowHandle())
            w->windowHandle()->setTransientParent(front->windowHandle());
    }
    if (w->windowTitle() != caption_) w->setWindowTitle(caption_);
    const QRect geometry(px(left_), px(top_), std::max(1, px(left_ + width_) - px(left_)),
                         std::max(1, px(top_ + height_) - px(top_)));
    if (w->geometry() != geometry) w->setGeometry(geometry);
    w->setEnabled(enabled_);
}

void Form::setCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    if (window_) window_->setWindowTitle(caption);
}

void Form::setVisible(bool visible) {
    visible ? Show() : Hide();
}

void Form::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled && kit().focus && &kit().focus->form() == this) {
        active_ = nullptr;
        Access::moveFocus(nullptr);
    }
    if (window_) window_->setEnabled(enabled);
}

void Form::Move(double left, double top, double width, double height) {
    if (!(width >= 0) || !(height >= 0)) return;
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    const auto size = [this] { return QSize(px(left_ + width_) - px(left_), px(top_ + height_) - px(top_)); };
    const QSize before = size();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (window_)
        window_->setGeometry(px(left), px(top), std::max(1, px(left + width) - px(left)),
                             std::max(1, px(top + height) - px(top)));
    // The controls are kept inside the form's new size (Control::pixelRect).
    if (size() != before)
        for (Control* c : children_)
            c->applyGeometry();
}

QColor Form::BackColor() const {
    return back_.isValid() ? back_ : look::formBack();
}

void Form::setBackColor(const QColor& c) {
    if (c == back_) return;
    back_ = c;
    if (window_) window_->update();
}

void Form::setPicture(const QPixmap& picture) {
    if (picture.cacheKey() == picture_.cacheKey()) return;
    picture_ = picture;
    if (window_) window_->update();
}

void Form::setBorderStyle(BorderKind style) {
    if (int(style) == borderStyle_) return;
    borderStyle_ = style;
    applyWindow();
}

void Form::setWindowState(WindowKind state) {
    windowState_ = state;
    if (!window_ || !visible_) return;
    window_->setWindowState(state == 2   ? Qt::WindowMaximized
                            : state == 1 ? Qt::WindowMinimized
                                         : Qt::WindowNoState);
}

void Form::Refresh() {
    if (window_) window_->repaint();
}

// ---- input that reaches the form itself ----

bool Form::onEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::WindowActivate: {
        // A window is activated when it is mapped, which comes later than the show that asked for
        // it: a window shown before another took the focus must not keep the keyboard from the
        // window the focus is on now. The operator's own activations are left alone.
        if (!firstActivation_) return false;
        firstActivation_ = false;
        Form* wanted = kit().focus ? kit().focus->form_ : kit().active;
        if (wanted && wanted != this && wanted->isLoaded() && wanted->visible_ && wanted->window_ &&
            wanted->window_->isVisible())
            wanted->window_->activateWindow();
        return false;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        int code = keys::codeOf(*k);
        const int shift = keys::shiftOf(*k);
        if (code == vbKeyTab && !(shift & (vbCtrlMask | vbAltMask))) {
            tabFrom(nullptr, !(shift & vbShiftMask));
            return true;
        }
        if (code != 0) {
            Form_KeyDown(code, shift);
            if (code == 0 || !isLoaded()) return true;
        }
        const QStringList several = keys::charactersOf(*k);
        if (several.size() < 2) {
            int ascii = keys::asciiOf(*k);
            if (ascii != 0) Form_KeyPress(ascii);
            return true;
        }
        // Each character of an event that carries several (an input method) is a KeyPress.
        for (const QString& one : several) {
            int ascii = one.at(0).unicode();
            if (ascii >= 32 && ascii != 127) Form_KeyPress(ascii);
            if (!isLoaded()) break;
        }
        return true;
    }
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(e);
        int code = keys::codeOf(*k);
        if (!k->isAutoRepeat() && code != 0) Form_KeyUp(code, keys::shiftOf(*k));
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        const int button = detail::mouseButton(m->button());
        const int shift = detail::shiftOf(m->modifiers());
        const float x = float(m->position().x() * TwipsPerPixel),
                    y = float(m->position().y() * TwipsPerPixel);
        if (e->type() == QEvent::MouseMove) {
            Form_MouseMove(detail::mouseButtons(m->buttons()), shift, x, y);
        } else if (e->type() == QEvent::MouseButtonPress && button) {
            if (kit().active != this) activate();
            pressed_ |= button;
            afterDblClick_ = false;
            Form_MouseDown(button, shift, x, y);
        } else if (e->type() == QEvent::MouseButtonDblClick && button) {
            pressed_ |= button;
            afterDblClick_ = true;
            Form_DblClick();
        } else if (button) {
            const bool wasPressed = pressed_ & button;
            pressed_ &= ~button;
            Form_MouseUp(button, shift, x, y);
            if (isLoaded() && wasPressed && !afterDblClick_ && button != vbMiddleButton &&
                window_->rect().contains(m->position().toPoint()))
                Form_Click();
            if (!pressed_) afterDblClick_ = false;
        }
        e->accept();
        return true;
    }
    default:
        return false;
    }
}

// ---- the registry ----

Forms& forms() {
    // Never destroyed: windows must not outlive the application object at exit.
    static Forms* registry = new Forms;
    return *registry;
}

Form* activeForm() {
    return kit().active;
}

void doevents() {
    QCoreApplication::processEvents();
}

Form* Forms::find(std::type_index type) const {
    for (const auto& [t, f] : forms_)
        if (t == type) return f;
    return nullptr;
}

void Forms::adopt(std::type_index type, Form* f) {
    forms_.emplace_back(type, f);
    f->owned_ = true;
    f->Load();
}

std::vector<Form*> Forms::list() const {
    std::vector<Form*> out;
    out.reserve(forms_.size());
    for (const auto& entry : forms_)
        out.push_back(entry.second);
    return out;
}

bool Forms::unload(Form& f, bool force, Handlers handlers) {
    if (!f.isLoaded() || f.unloading_) return false;
    f.unloading_ = true;
    int cancel = 0;
    if (handlers == Handlers::Run) {
        detail::Running running(&f);
        f.Form_Unload(cancel);
    }
    f.unloading_ = false;
    if (cancel != 0 && !force) return false;
    // The windows it owns go with it.
    std::vector<Form*> owned;
    for (Form* other : kit().recent)
        if (other->owner_ == &f) owned.push_back(other);
    for (Form* other : owned)
        unload(*other, true, handlers);

    f.state_ = f.owned_ ? Form::State::Unloaded : Form::State::Fresh;
    for (Timer* t : f.timers_)
        t->halt();
    detail::Kit& k = kit();
    if (k.focus && k.focus->form_ == &f) k.focus = nullptr;
    f.active_ = nullptr;
    f.visible_ = false;
    if (f.window_) {
        f.window_->hide();
        // Free of its owner's window, so the owner going cannot take this window with it.
        if (f.window_->parentWidget())
            f.window_->setParent(nullptr, (f.window_->windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
    }
    Access::activateNext(&f);
    Access::forget(&f);
    if (f.modalLoop_) f.modalLoop_->quit();
    forms_.erase(std::remove_if(forms_.begin(), forms_.end(), [&f](const auto& e) { return e.second == &f; }),
                 forms_.end());
    if (f.owned_) {
        f.doomed_ = true;
        if (f.running_ == 0) f.reap();
    }
    return true;
}

void Forms::unloadAll() {
    const std::vector<Form*> all = list();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        unload(**it, true);
    if (kit().depth == 0) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Forms::discardAll() {
    const std::vector<Form*> all = list();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        unload(**it, true, Handlers::Skip);
    if (kit().depth == 0) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace ui
