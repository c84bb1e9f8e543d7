#pragma once

#include "answerrow.h"
#include "lite.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

struct sqlite3;

namespace db {

class Connection;

// Rows of a server's answer written into a table of the local file as they arrive
// (Command::executeEach), inside the caller's transaction. The values are stored as
// Connection::executeBatch stores a record set's rows, byte for byte the same, and in the same
// order; a value whose text already is what would be stored (a plain text, an ISO date, a number)
// is taken from libpq's answer as it stands. The rows are held and written several to one
// statement, which costs SQLite far less per row than a statement each.
class LocalRowInsert {
public:
    // Into `table`'s `columns`, from the answer's columns `from` (in the same order; empty takes the
    // whole row). Throws DbError outside a transaction: row by row, every write would be a commit
    // of its own.
    LocalRowInsert(Connection& local, QString table, QStringList columns, QList<int> from = {});
    LocalRowInsert(const LocalRowInsert&) = delete;
    LocalRowInsert& operator=(const LocalRowInsert&) = delete;

    // Takes one row; it may be written only at a later add or at finish. Throws DbError: the
    // caller's transaction is then to be rolled back.
    void add(const AnswerRow& row);
    // Writes the rows still held; called once the last row is in, before the transaction commits.
    void finish();

private:
    // A value ready to be bound: its kind, and its number or the place of its bytes in texts_.
    struct Value {
        enum Kind { Null, Int, Int64, Double, Text, Blob } kind = Null;
        qint64 integer = 0;
        double real = 0;
        size_t at = 0;
        int length = 0;
    };
    void keep(Value& v, const AnswerRow& row, int column);
    void keepText(Value& v, Value::Kind kind, const char* bytes, qsizetype length);
    // Writes the first `rows` rows held, with one statement.
    void write(int rows);
    sqlite3_stmt* statementFor(int rows);

    sqlite3* lite_;
    QString table_;
    QStringList columns_;
    QList<int> from_;
    int perStatement_ = 1;
    LiteStatement full_{nullptr, liteFree}, rest_{nullptr, liteFree};
    int restRows_ = 0;
    std::vector<Value> held_; // the rows held, one value after another
    int rows_ = 0;
    std::string texts_; // the bytes of the held texts and blobs
};

} // namespace db
