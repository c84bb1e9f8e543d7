// The Alt, AltGr and Ctrl chords struck by mistake in digit boxes, and a check that none types
// anything.
#pragma once

#include "platform/ui/control.h"
#include "platform/ui/textbox.h"

#include <QList>
#include <QString>
#include <QTest>

namespace testsupport {

// A key struck with Alt, AltGr or Ctrl held, as the window system reports it.
struct Chord {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text; // the character the event carries
};

// The chords an operator strikes by mistake in a box that takes digits: Alt; AltGr as Windows
// and some X servers report it (Ctrl+Alt) and as X reports it (the group switch, carrying the
// key's own character where the layout puts nothing on that level, or the level's own); Ctrl.
inline QList<Chord> chordsOnDigitBoxes() {
    const Qt::KeyboardModifiers alt = Qt::AltModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier,
                                altGr = Qt::GroupSwitchModifier;
    return {
        {"Alt+5", Qt::Key_5, alt, "5"},
        {"Alt+V", Qt::Key_V, alt, "v"},
        {"Shift+Alt+V", Qt::Key_V, shift | alt, "V"},
        {"Alt+keypad 5", Qt::Key_5, alt | Qt::KeypadModifier, "5"},
        {"AltGr+5 as Ctrl+Alt", Qt::Key_5, ctrl | alt, "5"},
        {"AltGr+V as Ctrl+Alt", Qt::Key_V, ctrl | alt, "v"},
        {"AltGr+5 on an empty level", Qt::Key_5, altGr, "5"},
        {"AltGr+V on an empty level", Qt::Key_V, altGr, "v"},
        {"AltGr+E, the euro sign", Qt::Key(0x20ac), altGr, QString(QChar(0x20ac))},
        {"Ctrl+5", Qt::Key_5, ctrl, "5"},
        {"Ctrl+V", Qt::Key_V, ctrl, "\x16"},
        {"Ctrl+Shift+5", Qt::Key_5, ctrl | shift, "5"},
    };
}

// Strikes every chord into `box`, which has the focus: none of them types anything, whether the
// box takes digits at the moment or not. A failure of the running test otherwise.
inline void strikeChords(ui::TextBox& box) {
    const QString before = box.Text();
    for (const Chord& c : chordsOnDigitBoxes()) {
        QVERIFY2(box.hasFocus() && ui::activeControl() == &box, c.name);
        QTest::sendKeyEvent(QTest::Click, box.widget(), c.key, c.text, c.modifiers);
        QVERIFY2(box.Text() == before, qPrintable(QString("%1 left \"%2\"").arg(c.name, box.Text())));
    }
}

} // namespace testsupport
