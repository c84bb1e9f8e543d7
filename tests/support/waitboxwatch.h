// Message boxes written down with whether the wait box stood behind them.
#pragma once

#include "app/waitbox.h"
#include "platform/ui/form.h"
#include "support/scripteddialogs.h"

#include <QString>
#include <QStringList>

namespace testsupport {

// Whether the wait box ("Processing Pls Wait...") stands on the screen.
inline bool waitBoxShown() {
    const app::WaitBox* w = ui::forms().loaded<app::WaitBox>();
    return w && w->Visible();
}

// Message boxes and notices, answered by the scripted boxes, each written down as it comes with
// what stands behind it: "over the wait box: <text>" while the wait box is on the screen, else
// "alone: <text>". A box is modal, so one shown over the wait box has the wait box closing only
// once it is answered. Installed for its lifetime over the scripted boxes.
//
//     testsupport::WaitBoxWatch watch(boxes);
//     boxes.answer(ui::vbOK);
//     m.buy_Click();
//     QCOMPARE(watch.seen, QStringList{"over the wait box: Draw Closed"});
class WaitBoxWatch : public ui::Dialogs {
public:
    explicit WaitBoxWatch(ScriptedDialogs& boxes) : boxes_(boxes), use_(*this) {}
    WaitBoxWatch(const WaitBoxWatch&) = delete;
    WaitBoxWatch& operator=(const WaitBoxWatch&) = delete;

    static QString over(const QString& text) { return "over the wait box: " + text; }
    static QString alone(const QString& text) { return "alone: " + text; }

    int msgbox(const QString& text, int style, const QString& caption) override {
        note(text);
        return boxes_.msgbox(text, style, caption);
    }
    QString inputbox(const QString& prompt, const QString& caption, bool masked) override {
        return boxes_.inputbox(prompt, caption, masked);
    }
    void notify(const QString& text, int style, const QString& caption) override {
        note(text);
        boxes_.notify(text, style, caption);
    }

    QStringList seen;

private:
    void note(const QString& text) { seen << (waitBoxShown() ? over(text) : alone(text)); }

    ScriptedDialogs& boxes_;
    InstallDialogs use_;
};

} // namespace testsupport
