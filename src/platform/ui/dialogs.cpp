#include "platform/ui/dialogs.h"

#include "platform/ui/form.h"
#include "platform/ui/internal.h"
#include "platform/ui/scaler.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace ui {

namespace {

Dialogs* installed = nullptr;

QString titleOr(const QString& caption) {
    return caption.isEmpty() ? QCoreApplication::applicationName() : caption;
}

// The window a box comes up over: the active form, or when it has just gone (a wait box unloaded
// before the message), the form activated before it that is still on the screen.
QWidget* parentWindow() {
    Form* f = activeForm();
    if (f && f->Visible()) return f->widget();
    for (Form* recent : detail::kit().recent)
        if (recent->isLoaded() && recent->Visible()) return recent->widget();
    return nullptr;
}

// A notice outlives the window it came over (a wait box that closes right after it, a board
// switched away): it stands over the window that owns that one.
QWidget* noticeParent() {
    Form* f = activeForm();
    while (f && f->Owner())
        f = f->Owner();
    return f && f->Visible() ? f->widget() : nullptr;
}

// Centres a box on the window it belongs to (the screen when none) and keeps it wholly on the
// screen, its frame included where the window manager has drawn one.
void centre(QWidget* box) {
    const QRect screen = screenArea();
    QWidget* over = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    const QRect anchor = over && over->isVisible() ? detail::outerRect(over) : screen;
    const QRect inner = box->geometry(), outer = detail::outerRect(box);
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    QRect framed = QRect(QPoint(0, 0), box->size()).marginsAdded(frame);
    framed.moveCenter(anchor.center());
    if (framed.right() > screen.right()) framed.moveRight(screen.right());
    if (framed.bottom() > screen.bottom()) framed.moveBottom(screen.bottom());
    if (framed.left() < screen.left()) framed.moveLeft(screen.left());
    if (framed.top() < screen.top()) framed.moveTop(screen.top());
    box->move(framed.topLeft());
}

// Room in a title bar beside the caption: the window menu and the close, minimize and maximize
// buttons a window manager puts there.
constexpr int kTitleBarButtons = 120;

// The boxes place themselves once their size is known, as they are shown. A message box is made
// wide enough for its caption, which a window manager would cut in a narrow title bar: a spacer as
// wide as the caption's bar goes under its other rows, which the box's own sizing then counts.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override {
        if (auto* grid = qobject_cast<QGridLayout*>(layout()); grid && !captionRoom_) {
            const int titled =
                QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(windowTitle()) +
                kTitleBarButtons;
            captionRoom_ = new QSpacerItem(titled, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
            grid->addItem(captionRoom_, grid->rowCount(), 0, 1, grid->columnCount());
        }
        QMessageBox::showEvent(e);
        centre(this);
    }

private:
    QSpacerItem* captionRoom_ = nullptr; // owned by the layout
};

class InputBox : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        centre(this);
    }
};

} // namespace

Dialogs& dialogs() {
    static QtDialogs real;
    return installed ? *installed : real;
}

void setDialogs(Dialogs* d) {
    installed = d;
}

int msgbox(const QString& text, int style, const QString& caption) {
    return dialogs().msgbox(text, style, caption);
}

QString inputbox(const QString& prompt, const QString& caption, bool masked) {
    return dialogs().inputbox(prompt, caption, masked);
}

void notify(const QString& text, int style, const QString& caption) {
    dialogs().notify(text, style, caption);
}

namespace {

QMessageBox::Icon iconOf(int style) {
    switch (style & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

void QtDialogs::notify(const QString& text, int style, const QString& caption) {
    auto* box = new MessageBox(iconOf(style), titleOr(caption), text, QMessageBox::Ok, noticeParent());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

int QtDialogs::msgbox(const QString& text, int style, const QString& caption) {
    MessageBox box(parentWindow());
    box.setWindowTitle(titleOr(caption));
    box.setText(text);
    box.setIcon(iconOf(style));
    struct Choice {
        QMessageBox::StandardButton button;
        int result;
    };
    std::vector<Choice> choices;
    switch (style & 0x7) {
    case vbOKCancel:
        choices = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbAbortRetryIgnore:
        choices = {
            {QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
        break;
    case vbYesNoCancel:
        choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbYesNo:
        choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
        break;
    case vbRetryCancel:
        choices = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
        break;
    default:
        choices = {{QMessageBox::Ok, vbOK}};
        break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice& c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    const size_t def = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    box.setDefaultButton(choices[std::min(def, choices.size() - 1)].button);
    const int pressed = box.exec();
    for (const Choice& c : choices)
        if (c.button == pressed) return c.result;
    // Closed without a button: the classic box answers Cancel where it has one.
    for (const Choice& c : choices)
        if (c.result == vbCancel || c.result == vbNo) return c.result;
    return choices.front().result;
}

QString QtDialogs::inputbox(const QString& prompt, const QString& caption, bool masked) {
    InputBox box(parentWindow());
    box.setWindowTitle(titleOr(caption));
    auto* layout = new QVBoxLayout(&box);
    auto* label = new QLabel(prompt, &box);
    label->setWordWrap(true);
    auto* edit = new QLineEdit(&box);
    if (masked) {
        edit->setStyle(detail::maskStyle(u'*'));
        edit->setEchoMode(QLineEdit::Password);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    box.setMinimumWidth(360);
    return box.exec() == QDialog::Accepted ? edit->text() : QString();
}

} // namespace ui
