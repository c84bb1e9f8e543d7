// Cases run by tst_uicontrols in a child process: three of them must fail, which is what they show.
#include "platform/ui/dialogs.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"

#include <QtTest>

using testsupport::InstallDialogs;
using testsupport::ScriptedDialogs;

class ScriptedChild : public QObject {
    Q_OBJECT

private slots:
    void answersInOrder() {
        ScriptedDialogs boxes;
        // Declared after boxes, so it is destroyed first and never outlives the object it was
        // given.
        InstallDialogs use(boxes);
        boxes.answer(ui::vbYes).answerInput("secret");
        QCOMPARE(ui::msgbox("Sure?", ui::vbYesNo, "Notice"), int(ui::vbYes));
        QCOMPARE(ui::inputbox("Password", "Vexomar", true), QString("secret"));
    }
    // No answer is queued before the box is asked for; the call must still return, with vbNo as
    // the expected value.
    void unexpectedBox() {
        ScriptedDialogs boxes;
        InstallDialogs use(boxes);
        QCOMPARE(ui::msgbox("Surprise!!!", ui::vbYesNo, "Notice"), int(ui::vbNo));
    }
    // No box is opened, so the queued vbOK is still waiting when boxes goes out of scope.
    void answerLeftUnused() {
        ScriptedDialogs boxes;
        InstallDialogs use(boxes);
        boxes.answer(ui::vbOK);
    }
    void answerOfTheOtherKind() {
        ScriptedDialogs boxes;
        InstallDialogs use(boxes);
        boxes.answerInput("1234");
        ui::msgbox("Not an input box");
        // Empties the queue before the scope ends, keeping this case apart from the leftover
        // answer of answerLeftUnused.
        boxes.clear();
    }
};

VX_TEST_MAIN(ScriptedChild)
#include "uichild_scripted.moc"
