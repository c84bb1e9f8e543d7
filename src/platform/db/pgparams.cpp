/*
 * Turns a list of QVariants into the parallel arrays libpq takes as statement parameters. The
 * constructor does the whole conversion: it writes each value into its own byte buffer, then
 * records that buffer's address, length and format under the same index. The accessors only hand
 * out those arrays.
 */
#include "pgparams.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <cmath>

namespace db {

PgParams::PgParams(const QVariantList& values) {
    const auto n = size_t(values.size());
    bytes_.resize(n);
    pointers_.resize(n, nullptr);
    lengths_.resize(n, 0);
    formats_.resize(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const QVariant& v = values[qsizetype(i)];
        // Skipped values keep the nullptr they were sized with, which libpq sends as NULL; an
        // empty text gets a non-null pointer and stays an empty text.
        if (v.isNull()) continue;
        QByteArray& b = bytes_[i];
        switch (v.typeId()) {
        case QMetaType::QString:
            b = v.toString().toUtf8();
            break;
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
            b = std::isnan(d)   ? QByteArray("NaN")
                : std::isinf(d) ? QByteArray(d < 0 ? "-Infinity" : "Infinity")
                                : QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
            break;
        }
        case QMetaType::Bool:
            b = v.toBool() ? "true" : "false";
            break;
        case QMetaType::QDate:
            b = v.toDate().toString(Qt::ISODate).toLatin1();
            break;
        case QMetaType::QTime:
            b = v.toTime().toString("HH:mm:ss.zzz").toLatin1();
            break;
        case QMetaType::QDateTime:
            // With its offset: a time-zone column gets the very instant, a plain one the wall
            // clock the terminal meant.
            b = v.toDateTime().toString(Qt::ISODateWithMs).toLatin1();
            if (b.isEmpty()) continue; // not a valid date-time: NULL
            break;
        case QMetaType::QByteArray:
            b = v.toByteArray();
            formats_[i] = 1;
            break;
        default:
            b = v.toString().toUtf8();
            break;
        }
        // Taken once the buffer has its final content, since assigning to it later could move the
        // bytes.
        pointers_[i] = b.constData();
        lengths_[i] = int(b.size());
    }
}

} // namespace db
