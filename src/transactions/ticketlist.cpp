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
    list.reserve(size_t(rs.recordCount()));
    for (const QVariantList& row : rs.rows())
        list.push_back({listText(row[0]), listText(row[1]), fmt::trim(listText(row[2])), listText(row[3]),
                        listedBets(listText(row[0]), listText(row[2]), listText(row[4])), listText(row[5]),
                        settledText(row[6]), settledText(row[7]),
                        row[8].isNull() ? std::nullopt : std::optional<QString>(fmt::trim(listText(row[8]))),
                        settledText(row[9]), settledText(row[10])});
    return list;
}

} // namespace tx
