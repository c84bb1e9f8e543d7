/*
 * Carries out the database work of the login form. The directory call uses its own connection, the
 * identity comes from the local database, and the outlet, version, news and exit password come
 * from the server. Callers open the connections first, and errors travel up to them as exceptions.
 */
#include "logincalls.h"

#include "fieldcheck.h"
#include "platform/db/command.h"
#include "platform/db/connstring.h"
#include "services.h"
#include "session.h"
#include "shared/formats.h"

namespace app {

// Each value is quoted so that a semicolon inside it cannot end its entry early. Host and port are
// joined before quoting because together they form one Data Source value.
QString DirectoryEntry::connectionString() const {
    return "Provider=" + db::quoteConnectionValue(provider) +
           ";Data Source=" + db::quoteConnectionValue(host + "," + port) +
           ";User Id=" + db::quoteConnectionValue(user) + ";Password=" + db::quoteConnectionValue(password) +
           ";Initial Catalog=" + db::quoteConnectionValue(catalog) +
           ";Connect Timeout=" + db::quoteConnectionValue(timeout);
}

// Column 0 is skipped, and the array has eight places so that its indexes match the columns. A
// short row leaves the remaining texts empty, and no row leaves all of them empty.
DirectoryEntry directoryEntry() {
    db::Command cmd(session().ipserverdb(), "db_con");
    cmd.in("@db_name", db::adVarChar, 20, kProduct);
    db::Recordset rs = cmd.execute();
    QString field[8];
    if (!rs.eof())
        for (int i = 1; i <= 7 && i < rs.fieldCount(); ++i)
            field[i] = rs.field(i).toString();
    return {field[1], field[2], field[3], field[4], field[5], field[6], field[7]};
}

// Keeps two cases apart: nullopt when there is no row, and a null QVariant when the row has no id.
std::optional<QVariant> storedIdentity() {
    db::Recordset rs = session().localdb().execute("select * from setting");
    if (rs.eof()) return std::nullopt;
    return rs["id"];
}

QString serverVersion() {
    db::Recordset rs = session().serverdb().execute("select * from ver");
    return fmt::trim(rs["vers"].toString());
}

// An id that does not fit the field throws before the query; an unknown one gives nullopt.
std::optional<OutletRecord> outletRecord(const QString& loginId) {
    checkField(protocolfields::Field::OutletId, loginId);
    db::Recordset rs =
        session().serverdb().execute("select * from client_info where clientid = ?", {loginId});
    if (rs.eof()) return std::nullopt;
    OutletRecord r;
    r.clientId = fmt::trim(rs["clientid"].toString());
    r.password = fmt::trim(rs["PASS"].toString());
    r.status = fmt::trim(rs["status"].toString());
    r.stockistId = fmt::trim(rs["stockistid"].toString());
    r.stockistName = fmt::trim(rs["stockist"].toString());
    r.printTicketFull = fmt::trim(rs["print_tkt_full"].toString());
    r.amount = rs["amount"].toDouble();
    // A null limit stays unset. Converted to a number it would be 0, and the login would refuse
    // every amount above zero.
    if (!rs["climit"].isNull()) r.creditLimit = rs["climit"].toDouble();
    return r;
}

// Writes the balance locally, then the login time and the terminal's state on the server, then
// clears old settled tickets. The steps run one by one, so a failure leaves the earlier writes in
// place.
void recordLogin(const QString& loginId, double amount, const QDateTime& at) {
    checkField(protocolfields::Field::OutletId, loginId);
    Session& s = session();
    s.localdb().execute("update mainbal set balance = ?", {fmt::amount(amount)});
    s.serverdb().execute("update client_info set last_login = ? where clientid = ?",
                         {fmt::serverDate(at.date()) + " " + fmt::time12pad(at.time()), loginId});
    db::Command cmd(s.serverdb(), "onoff_TER");
    cmd.in("@loginid", db::adVarChar, 20, fmt::trim(loginId))
        .in("@type", db::adVarChar, 10, "Retailor")
        .out("@spid", db::adVarChar, 10)
        .out("@hostid", db::adVarChar, 10);
    cmd.execute();
    // A ticket whose draw is not settled yet stays: the next screen to open settles it.
    s.localdb().execute("delete from lastten where tdate < ? and not (RESULT is null or RESULT = '')",
                        {at.date()});
}

QString newsLine() {
    db::Recordset news = session().serverdb().execute("select * from newsnotes");
    return news.eof() ? QString() : fmt::trim(news["news"].toString());
}

QString exitPassword() {
    db::Recordset rs = session().serverdb().execute("select * from EPASSWORD");
    return fmt::trim(rs["epass"].toString());
}

} // namespace app
