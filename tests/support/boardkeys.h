// Keys pressed in a board's stake boxes, and what a move or a key without one must leave.
#pragma once

#include "platform/ui/textbox.h"

#include <QStringList>
#include <QTest>

#include <vector>

namespace testsupport {

// A key pressed in a board's stake box as the operator presses it, then a digit. The box reached
// holds two digits: it has the focus with its whole text selected, so the digit typed next is all
// it holds ("45", an arrow into it, then 7 gives "7"). A failure of the running test otherwise.
inline void keyThenDigit(ui::TextBox& from, int key, Qt::KeyboardModifiers modifiers, ui::TextBox& to) {
    to.setText("45");
    QVERIFY(from.SetFocus());
    QTest::keyClick(from.widget(), Qt::Key(key), modifiers);
    QVERIFY2(to.hasFocus(), "the key moves the focus to the box the board's moves name");
    QCOMPARE(to.Text(), QString("45"));
    QCOMPARE(to.SelStart(), 0);
    QCOMPARE(to.SelLength(), 2);
    QTest::keyClick(to.widget(), Qt::Key_7);
    QCOMPARE(to.Text(), QString("7"));
}

// A key that has no move from a box: the box keeps the focus and its text and is left writable,
// no other box of the board changes, and the digit typed next goes into the box.
inline void keyMovesNothing(ui::TextBox& box, int key, Qt::KeyboardModifiers modifiers,
                            const std::vector<ui::TextBox*>& board) {
    const auto texts = [&board] {
        QStringList t;
        for (const ui::TextBox* b : board)
            t << b->Text();
        return t;
    };
    box.setText("45");
    const QStringList before = texts();
    QVERIFY(box.SetFocus());
    QTest::keyClick(box.widget(), Qt::Key(key), modifiers);
    QVERIFY2(box.hasFocus(), "the focus stays where the key went down");
    QCOMPARE(texts(), before);
    QVERIFY(!box.Locked());
    QTest::keyClick(box.widget(), Qt::Key_7);
    QVERIFY2(box.Text().contains('7'), qPrintable(box.Text()));
}

} // namespace testsupport
