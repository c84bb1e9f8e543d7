/*
 * Holds query rows in memory with a cursor position and reads fields of the current row. The name
 * overloads turn the name into an index through known, which remembers its answers in found_, and
 * then share the positional overload, which checks the cursor and the range. Failures are DbErrors
 * numbered 3021 for no current row and 3265 for no such column.
 */
#include "recordset.h"

#include "dberror.h"
#include "internal.h"

namespace db {

Recordset::Recordset(QStringList columns, std::vector<QVariantList> rows)
    : columns_(std::move(columns)), rows_(std::move(rows)) {}

template <class Name> int Recordset::known(const Name& name) const {
    // Compared exactly, so "Id" and "ID" get an entry each, though both lead to the same column.
    for (const auto& [asked, index] : found_)
        if (asked == name) return index;
    int index = -1;
    for (int i = 0; i < columns_.size() && index < 0; ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) index = i;
    found_.emplace_back(QString(name), index);
    return index;
}

int Recordset::indexOf(const QString& name) const {
    return known(name);
}

int Recordset::indexOf(const char* name) const {
    return known(QLatin1StringView(name));
}

DbError missingColumn(const QString& name) {
    return DbError("Item cannot be found in the collection corresponding to the requested name or "
                   "ordinal. (" +
                       name + ")",
                   3265);
}

void Recordset::noColumn(const QString& name) {
    throw missingColumn(name);
}

QVariant Recordset::field(const QString& name) const {
    const int i = indexOf(name);
    // Looked up before the row is checked, so an unknown name gives 3265 even past the last row.
    if (i < 0) noColumn(name);
    return field(i);
}

QVariant Recordset::field(const char* name) const {
    const int i = indexOf(name);
    if (i < 0) noColumn(QString::fromLatin1(name));
    return field(i);
}

QVariant Recordset::field(int index) const {
    if (eof())
        throw DbError("Either BOF or EOF is True, or the current record has been deleted. Requested "
                      "operation requires a current record.",
                      3021);
    if (index < 0 || index >= columns_.size())
        throw DbError("Item cannot be found in the collection corresponding to the requested name or "
                      "ordinal. (" +
                          QString::number(index) + ")",
                      3265);
    return rows_[pos_][index];
}

} // namespace db
