#pragma once

#include <QString>

namespace ui {

// Styles of a message box (the classic constants); add one button set, one icon and a default.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbApplicationModal = 0,
    vbSystemModal = 4096,
};

// What a message box answers: the button pressed.
enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7
};

// Message and input boxes go through one service, so tests can script them.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows text with the buttons and icon of style under caption; returns the button pressed.
    virtual int msgbox(const QString& text, int style, const QString& caption) = 0;
    // Asks for one line; masked shows each typed character as "*". Cancel answers "".
    virtual QString inputbox(const QString& prompt, const QString& caption, bool masked) = 0;
    // Shows text like msgbox but returns at once: for what an unattended screen reports while
    // its clock must go on. The box closes with its OK button. A service that has no such box
    // shows it as a message box.
    virtual void notify(const QString& text, int style, const QString& caption) {
        msgbox(text, style, caption);
    }
};

// The real boxes: modal Qt dialogs over the active form.
class QtDialogs : public Dialogs {
public:
    int msgbox(const QString& text, int style, const QString& caption) override;
    QString inputbox(const QString& prompt, const QString& caption, bool masked) override;
    void notify(const QString& text, int style, const QString& caption) override;
};

// The service in use; the Qt dialogs unless another is installed.
Dialogs& dialogs();
// Installs a service (not owned); nullptr puts the Qt dialogs back.
void setDialogs(Dialogs* d);

// A caption left empty shows the application's name.
int msgbox(const QString& text, int style = vbOKOnly, const QString& caption = QString());
QString inputbox(const QString& prompt, const QString& caption = QString(), bool masked = false);
void notify(const QString& text, int style = vbOKOnly, const QString& caption = QString());

} // namespace ui
