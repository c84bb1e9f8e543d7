// Keys typed into a box as the operator types them.
#pragma once

#include "platform/ui/textbox.h"

#include <QString>
#include <QTest>

namespace testsupport {

// Keys typed into a box as the operator types them, after the box takes the focus; a failure of
// the running test when it cannot.
inline void type(ui::TextBox& box, const QString& keys) {
    QVERIFY(box.SetFocus());
    QTest::keyClicks(box.widget(), keys);
}

} // namespace testsupport
