// The scripted boxes: every box recorded, answered from the queue, and a box nobody expected failing
// the test.
#include "scripteddialogs.h"

#include <QTest>

namespace testsupport {

namespace {

// Stands in for modal boxes: msgbox and inputbox record each box in boxes_, then take their answer
// from the front of queue_. Both kinds of answer share that queue, so a test must queue them
// beforehand, in the order the boxes will come. InstallDialogs directs the program's boxes here
// while it lives.
int defaultAnswer(int style) {
    // The low three bits hold the button set; icon and default-button flags lie above them and
    // must be masked off.
    switch (style & 0x7) {
    case ui::vbOKCancel:
    case ui::vbRetryCancel:
    case ui::vbYesNoCancel:
        return ui::vbCancel;
    case ui::vbYesNo:
        return ui::vbNo;
    case ui::vbAbortRetryIgnore:
        return ui::vbAbort;
    default:
        return ui::vbOK;
    }
}

// qFail records the failure and returns, so callers still have to hand back a usable value.
void fail(const QString& message) {
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

} // namespace

ScriptedDialogs::~ScriptedDialogs() {
    // A test that has already failed may have stopped before its boxes came, so leftovers are not
    // reported then.
    if (!queue_.empty() && !QTest::currentTestFailed())
        fail(QStringLiteral("%1 scripted answer(s) left unused: a box the test expected never came")
                 .arg(queue_.size()));
}

ScriptedDialogs& ScriptedDialogs::answer(int result) {
    queue_.push_back({false, result, QString()});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerInput(const QString& text) {
    queue_.push_back({true, 0, text});
    return *this;
}

QStringList ScriptedDialogs::texts() const {
    QStringList out;
    for (const Box& b : boxes_)
        out << b.text;
    return out;
}

ScriptedDialogs::Box ScriptedDialogs::last() const {
    if (boxes_.isEmpty()) {
        fail(QStringLiteral("no message or input box appeared"));
        return Box();
    }
    return boxes_.back();
}

ScriptedDialogs::Box ScriptedDialogs::box(int i) const {
    if (i < 0 || i >= boxes_.size()) {
        fail(QStringLiteral("box %1 was asked for, but %2 box(es) appeared: %3")
                 .arg(i)
                 .arg(boxes_.size())
                 .arg(texts().join(" | ")));
        return Box();
    }
    return boxes_[i];
}

void ScriptedDialogs::clear() {
    boxes_.clear();
    queue_.clear();
}

int ScriptedDialogs::msgbox(const QString& text, int style, const QString& caption) {
    // Recorded before the queue is looked at, so an unexpected box also appears in texts().
    boxes_.append(Box{false, text, style, caption, false});
    // An answer of the other kind is not removed: it stays at the front for the next input box.
    if (queue_.empty() || queue_.front().input) {
        fail(QStringLiteral("unexpected message box: \"%1\" (caption \"%2\")").arg(text, caption));
        return defaultAnswer(style);
    }
    const int result = queue_.front().result;
    queue_.pop_front();
    return result;
}

QString ScriptedDialogs::inputbox(const QString& prompt, const QString& caption, bool masked) {
    boxes_.append(Box{true, prompt, 0, caption, masked});
    if (queue_.empty() || !queue_.front().input) {
        fail(QStringLiteral("unexpected input box: \"%1\" (caption \"%2\")").arg(prompt, caption));
        return QString();
    }
    // Copied out first, since pop_front destroys the entry.
    const QString text = queue_.front().text;
    queue_.pop_front();
    return text;
}

void ScriptedDialogs::notify(const QString& text, int style, const QString& caption) {
    // Nothing waits for a notice: it is recorded and needs no answer.
    Box b{false, text, style, caption, false};
    b.notice = true;
    boxes_.append(b);
}

// The current service is saved before setDialogs replaces it. Nested installs must end in reverse
// order, or an earlier service comes back too soon.
InstallDialogs::InstallDialogs(ui::Dialogs& d) : previous_(&ui::dialogs()) {
    ui::setDialogs(&d);
}

InstallDialogs::~InstallDialogs() {
    // The built-in service is put back as "none installed".
    ui::setDialogs(dynamic_cast<ui::QtDialogs*>(previous_) ? nullptr : previous_);
}

} // namespace testsupport
