// Message and input boxes that tests answer from a queue, so that no test blocks on a modal dialog.
#pragma once

#include "platform/ui/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>

namespace testsupport {

// Message and input boxes for window tests: every box is recorded and answered from a queue, so no
// test ever blocks on a modal dialog. A box that comes with nothing queued for it (or with an answer
// of the other kind at the front) fails the running test, naming the box's text, and gets a default
// answer: Cancel or No where the box has one, else its first button; "" for an input box. Answers
// still queued when the object goes fail the test too.
//
//     testsupport::ScriptedDialogs boxes;
//     testsupport::InstallDialogs use(boxes);
//     boxes.answer(ui::vbYes);
//     exit.Click();
//     QCOMPARE(boxes.texts(), QStringList{"Do You Want To Exit?"});
class ScriptedDialogs : public ui::Dialogs {
public:
    struct Box {
        bool input = false; // an input box; otherwise a message box
        QString text;       // the message, or the input box's prompt
        int style = 0;      // message boxes only
        QString caption;
        bool masked = false; // input boxes only
        bool notice = false; // shown without waiting for an answer (ui::notify)
    };

    ScriptedDialogs() = default;
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The next message box answers result (ui::vbOK, ui::vbYes, ...).
    ScriptedDialogs& answer(int result);
    // The next input box answers text.
    ScriptedDialogs& answerInput(const QString& text);

    const QList<Box>& boxes() const { return boxes_; }
    QStringList texts() const;
    // The last box, or the i-th one seen. Asked for a box that never came, they fail the running
    // test, naming the boxes seen, and answer an empty box, so that the test goes on to its next
    // check instead of reading past the end of the list.
    Box last() const;
    Box box(int i) const;
    int pending() const { return int(queue_.size()); }
    // Forgets the boxes seen and the answers queued.
    void clear();

    int msgbox(const QString& text, int style, const QString& caption) override;
    QString inputbox(const QString& prompt, const QString& caption, bool masked) override;
    void notify(const QString& text, int style, const QString& caption) override;

private:
    struct Answer {
        bool input;
        int result;
        QString text;
    };
    QList<Box> boxes_;
    std::deque<Answer> queue_;
};

// Installs a dialogs service for its lifetime and puts back the one before.
class InstallDialogs {
public:
    explicit InstallDialogs(ui::Dialogs& d);
    ~InstallDialogs();
    InstallDialogs(const InstallDialogs&) = delete;
    InstallDialogs& operator=(const InstallDialogs&) = delete;

private:
    ui::Dialogs* previous_;
};

} // namespace testsupport
