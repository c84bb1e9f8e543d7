#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace db {

// A client-side copy of a query's rows. Columns are found by name whatever their case, or by
// position; a NULL value reads as a null QVariant.
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList columns, std::vector<QVariantList> rows);

    bool eof() const { return pos_ >= rows_.size(); }
    bool isEmpty() const { return rows_.empty(); }
    void moveNext() { ++pos_; }
    void moveFirst() { pos_ = 0; }
    int recordCount() const { return int(rows_.size()); }

    int fieldCount() const { return int(columns_.size()); }
    const QStringList& fieldNames() const { return columns_; }
    // Index of a column by name (case-insensitive), -1 when it is not there.
    int indexOf(const QString& name) const;
    int indexOf(const char* name) const;

    // Value of the current row; throws DbError when there is no current row or no such column.
    QVariant field(const QString& name) const;
    QVariant field(const char* name) const;
    QVariant field(int index) const;
    QVariant operator[](const QString& name) const { return field(name); }
    QVariant operator[](const char* name) const { return field(name); }

    const std::vector<QVariantList>& rows() const { return rows_; }
    // The rows handed over, for a reader that keeps their values; the set is left without rows.
    std::vector<QVariantList> takeRows() {
        std::vector<QVariantList> out;
        out.swap(rows_);
        pos_ = 0;
        return out;
    }

private:
    // A name is matched against the columns once; every later read of it finds the index here,
    // so that reading row after row by name costs no more than by position.
    template <class Name> int known(const Name& name) const;
    [[noreturn]] static void noColumn(const QString& name);

    QStringList columns_;
    std::vector<QVariantList> rows_;
    size_t pos_ = 0;
    mutable std::vector<std::pair<QString, int>> found_;
};

} // namespace db
