// A game's draw plan and a time of day as the tables of cases name them.
#pragma once

#include "shared/drawplan.h"
#include "support/fixtureerror.h"

#include <QString>
#include <QTime>

namespace testsupport {

// A game's draw plan at a price, as a table of cases names it; the run ends when there is none.
inline const draws::drawplan& plan(const QString& gtype, int mrp) {
    const draws::drawplan* p = draws::findplan(gtype, mrp);
    if (!p) FixtureError::raise(QString("no draw plan for %1 at %2").arg(gtype).arg(mrp));
    return *p;
}

// A time of day as a table of cases writes it: "HH:MM:SS", or "HH:MM:SS.zzz" to the millisecond.
inline QTime at(const QString& text) {
    const QTime t = QTime::fromString(text, text.size() > 8 ? "HH:mm:ss.zzz" : "HH:mm:ss");
    if (!t.isValid()) FixtureError::raise("bad time " + text);
    return t;
}

} // namespace testsupport
