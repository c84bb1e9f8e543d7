#include "recordset.h"

#include "dberror.h"

namespace db {

Recordset::Recordset(QStringList columns, std::vector<QVariantList> rows)
    : columns_(std::move(columns)), rows_(std::move(rows)) {}

int Recordset::indexOf(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Recordset::field(const QString& name) const {
    const int i = indexOf(name);
    if (i < 0)
        throw DbError("Item cannot be found in the collection corresponding to the requested name or "
                      "ordinal. (" +
                          name + ")",
                      3265);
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
