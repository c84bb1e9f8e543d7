// Hot keys typed where the focus is, and the windows open after them.
#pragma once

#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "reports/partyledgerwindow.h"
#include "reports/resultreportwindow.h"
#include "reports/salesreportwindow.h"
#include "tickets/ticketstatuswindow.h"

#include <QStringList>
#include <QTest>

// The hot-key tables of the lobby and the two-minute screens: the keys typed where the focus is,
// and the windows they open, by the names the tables use.
namespace testsupport {

inline QStringList openWindows() {
    QStringList open;
    if (ui::forms().loaded<tickets::TicketStatusWindow>()) open << "status";
    if (ui::forms().loaded<reports::SalesReportWindow>()) open << "sales";
    if (ui::forms().loaded<reports::PartyLedgerWindow>()) open << "ledger";
    if (ui::forms().loaded<reports::ResultReportWindow>()) open << "results";
    return open;
}

// A key typed into the control that has the focus.
inline void press(int k) {
    ui::Control* focused = ui::activeControl();
    QVERIFY(focused);
    QTest::keyClick(focused->widget(), Qt::Key(k));
}

} // namespace testsupport
