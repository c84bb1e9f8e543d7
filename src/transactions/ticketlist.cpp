#include "ticketlist.h"

#include "app/session.h"
#include "shared/formats.h"
#include "shared/protocolfields.h"

#include <QVariant>

namespace tx {

QString listText(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return fmt::number(v.toDouble());
    case QMetaType::LongLong:
        return QString::number(*static_cast<const qlonglong*>(v.constData()));
    default:
        return v.toString();
    }
}

std::optional<QString> settledText(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    return listText(v);
}

QString listedBets(const QString& barcode, const QString& gtype, const QString& text) {
    const QString why = protocolfields::readRefusal(fmt::trim(barcode), text.size(),
                                                    protocolfields::largestDetails(fmt::trim(gtype)));
    return why.isEmpty() ? text : why;
}

namespace {

// A value as listText gives it, a text taken over from the row rather than shared with it.
QString taken(QVariant& v) {
    if (v.typeId() == QMetaType::QString) return std::move(*static_cast<QString*>(v.data()));
    return listText(v);
}

std::optional<QString> takenSettled(QVariant& v) {
    if (v.isNull()) return std::nullopt;
    return taken(v);
}

} // namespace

std::vector<ListedTicket> TicketList::today(const QDate& day, const QStringList& gtypes) {
    std::vector<ListedTicket> list;
    if (gtypes.isEmpty()) return list;
    QStringList marks;
    QVariantList values{day};
    for (const QString& g : gtypes) {
        marks << "?";
        values << g;
    }
    db::Recordset rs = app::session().localdb().execute(
        "select BARCODE, DRAWNO, GTYPE, MRP, PLAYDETAILS, TAMT, WINAMT, RESULT, JACKPOT, WIN, STATUS "
        "from lastten where TDATE = ? and GTYPE in (" +
            marks.join(", ") + ") order by DRAWNO desc, sl desc",
        values);
    // The texts pass on from the rows to the list (and from there to the window's grid) without
    // being shared on the way: a day's list is a hundred thousand rows, and every share and release
    // of a text touches it once more.
    std::vector<QVariantList> rows = rs.takeRows();
    list.reserve(rows.size());
    for (QVariantList& row : rows) {
        QVariant* v = row.data();
        ListedTicket& t = list.emplace_back();
        t.barcode = taken(v[0]);
        t.drawNo = taken(v[1]);
        const QString gtype = taken(v[2]);
        t.gtype = fmt::trim(gtype);
        t.price = taken(v[3]);
        t.playDetails = listedBets(t.barcode, gtype, taken(v[4]));
        t.amount = taken(v[5]);
        t.winAmount = takenSettled(v[6]);
        t.result = takenSettled(v[7]);
        if (!v[8].isNull()) t.jackpot = fmt::trim(taken(v[8]));
        t.win = takenSettled(v[9]);
        t.status = takenSettled(v[10]);
        row = QVariantList();
    }
    return list;
}

} // namespace tx
