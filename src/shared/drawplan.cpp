#include "drawplan.h"

#include "catalogue.h"
#include "formats.h"

#include <algorithm>

namespace draws {

namespace {

// Seconds since midnight, to the whole second.
int secs(const QTime& t) {
    return t.isValid() ? t.msecsSinceStartOfDay() / 1000 : 0;
}

} // namespace

// The plans stand in the game catalogue, one per game row.
const QList<drawplan>& drawplans() {
    static const QList<drawplan> plans = [] {
        QList<drawplan> out;
        for (const games::Game& g : games::catalogue())
            out << g.plan;
        return out;
    }();
    return plans;
}

const drawplan* findplan(const QString& gtype, int mrp) {
    for (const drawplan& p : drawplans())
        if (p.gtype == gtype && p.mrp == mrp) return &p;
    return nullptr;
}

QTime drawtime(const drawplan& plan, int n) {
    return plan.firstdraw.addSecs(qint64(n - 1) * plan.drawstep * 60);
}

Draw currentdraw(const drawplan& plan, const QTime& now) {
    const int step = plan.drawstep * 60;
    const int late = secs(now) - secs(plan.firstdraw);
    if (late <= 0 || step <= 0) return {1, plan.firstdraw};
    // Draws whose time lies before now, counted up to the day's last; the next one is current.
    const int passed = std::min((late + step - 1) / step, plan.drawcount);
    return {1 + passed, drawtime(plan, 1 + passed)};
}

QString drawname(const drawplan& plan, int n) {
    return plan.gtype + "_" + fmt::plain(n);
}

QStringList advancedraws(const drawplan& plan, const Draw& current) {
    QStringList items;
    QTime t = current.time;
    for (int n = current.number; n <= plan.drawcount; ++n) {
        items << fmt::time12pad(t);
        t = t.addSecs(qint64(plan.drawstep) * 60);
    }
    return items;
}

int getdno(const drawplan& plan, const Draw& current, const QTime& chosen) {
    const int step = plan.drawstep * 60;
    const int ahead = secs(chosen) - secs(current.time);
    if (ahead <= 0 || step <= 0) return current.number;
    return current.number + (ahead + step - 1) / step;
}

} // namespace draws
