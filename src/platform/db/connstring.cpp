/*
 * Turns a connection string into typed fields and back. parse walks the text once: it maps each
 * key to a Field, undoes the quoting of the value, stores it, and picks the provider only after
 * the last field. toString writes the fields in a form that parse reads back, with
 * quoteConnectionValue guarding the values that would otherwise break the syntax. A change to the
 * quoting on one side therefore has to be matched on the other.
 */
#include "connstring.h"

#include "dberror.h"

#include <QStringList>

namespace db {

namespace {

// Other must stay last: its value is the size of the table in which parse marks the fields it has
// seen.
enum class Field { Provider, DataSource, User, Password, Catalog, Timeout, File, Driver, Other };

// Case and runs of blanks do not count. Synonyms share one Field, so "Server=a;Address=b" is a
// repeated field for parse.
Field fieldOf(const QString& key) {
    const QString k = key.simplified().toLower();
    if (k == "provider") return Field::Provider;
    if (k == "data source" || k == "server" || k == "address") return Field::DataSource;
    if (k == "user id" || k == "uid" || k == "user") return Field::User;
    if (k == "password" || k == "pwd") return Field::Password;
    if (k == "initial catalog" || k == "database") return Field::Catalog;
    if (k == "connect timeout" || k == "connection timeout" || k == "timeout") return Field::Timeout;
    if (k == "dbq") return Field::File;
    if (k == "driver") return Field::Driver;
    return Field::Other;
}

[[noreturn]] void malformed(const QString& why) {
    throw DbError("Invalid connection string: " + why, 3001);
}

// Blank text gives 0, the driver's default, because toString leaves an unset port or timeout
// empty. A negative number, or one too large for an int, is refused like text that is no number.
int readNumber(const QString& value, const char* what) {
    if (value.trimmed().isEmpty()) return 0;
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    if (!ok || n < 0) malformed(QString("%1 is not a number").arg(what));
    return n;
}

} // namespace

// The match ignores case and outer blanks, while the error shows the word as it was given. No word
// gives LocalFile: parse chooses that from the driver's name.
Provider ConnectionInfo::providerFromWord(const QString& word) {
    const QString w = word.trimmed().toLower();
    if (w == "postgres") return Provider::Postgres;
    if (w == "sqloledb") return Provider::SqlOleDb;
    throw DbError(QString("Provider cannot be found. It may not be properly installed. (\"%1\")").arg(word),
                  3706);
}

ConnectionInfo ConnectionInfo::parse(const QString& text) {
    ConnectionInfo info;
    bool seen[int(Field::Other)] = {};
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        while (i < n && (text[i] == ';' || text[i].isSpace()))
            ++i;
        if (i >= n) break;
        const int eq = int(text.indexOf('=', i));
        const int semi = int(text.indexOf(';', i));
        // A ";" ahead of the next "=" means this field has none: in "abc;User=x" semi is 3 and eq
        // is 8. Past this check semi, when found, lies after eq, so an unquoted value can end
        // there.
        if (eq < 0 || (semi >= 0 && semi < eq)) malformed("a field has no \"=\"");
        const QString key = text.mid(i, eq - i);
        i = eq + 1;
        while (i < n && text[i] == ' ')
            ++i;
        QString value;
        if (i < n && (text[i] == '"' || text[i] == '\'' || text[i] == '{')) {
            const QChar close = text[i] == '{' ? QChar('}') : text[i];
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == close) {
                    // A doubled closing mark stands for one character of the value, so "a""b"
                    // gives a"b; a single one ends the value. A ";" or "=" in between is plain
                    // text.
                    if (i + 1 < n && text[i + 1] == close) {
                        value += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += text[i++];
            }
            if (!closed) malformed("a quoted value is not closed");
            while (i < n && text[i] == ' ')
                ++i;
            if (i < n && text[i] != ';') malformed("text after a quoted value");
        } else {
            const int end = semi < 0 ? n : semi;
            value = text.mid(i, end - i).trimmed();
            i = end;
        }
        const Field f = fieldOf(key);
        // An unknown field is dropped only after its value has been read: its quoting must be
        // right, but it may repeat.
        if (f == Field::Other) continue;
        if (seen[int(f)]) malformed("the field \"" + key.trimmed() + "\" is given twice");
        seen[int(f)] = true;
        switch (f) {
        case Field::Provider:
            info.providerWord = value;
            break;
        case Field::DataSource: {
            // "db1,5433" gives host db1 and port 5433; "db1," gives port 0.
            const int comma = int(value.lastIndexOf(','));
            info.host = (comma < 0 ? value : value.left(comma)).trimmed();
            if (comma >= 0) info.port = readNumber(value.mid(comma + 1), "the port");
            break;
        }
        case Field::User:
            info.user = value;
            break;
        case Field::Password:
            info.password = value;
            break;
        case Field::Catalog:
            info.catalog = value;
            break;
        case Field::Timeout:
            info.connectTimeout = readNumber(value, "the connect timeout");
            break;
        case Field::File:
            info.file = value;
            break;
        case Field::Driver:
            info.driver = value;
            break;
        case Field::Other:
            break;
        }
    }
    // Decided after the loop, so the fields may come in any order. A provider word wins over the
    // driver's name, and an empty "Provider=" counts as none.
    if (!info.providerWord.isEmpty()) {
        info.provider = providerFromWord(info.providerWord);
    } else if (info.driver.contains("Microsoft Access Driver", Qt::CaseInsensitive) && !info.file.isEmpty()) {
        info.provider = Provider::LocalFile;
    } else {
        throw DbError("Provider cannot be found. It may not be properly installed. (no provider named)",
                      3706);
    }
    return info;
}

QString quoteConnectionValue(const QString& value) {
    // Outer blanks need quotes because parse trims an unquoted value, and a leading "{" because
    // parse would take it for an opening mark; further inside, "{" is harmless.
    const bool plain = !value.contains(';') && !value.contains('=') && !value.contains('"') &&
                       !value.contains('\'') && !value.startsWith('{') && value.trimmed() == value;
    if (plain) return value;
    QString q = value;
    q.replace('"', "\"\"");
    return '"' + q + '"';
}

QString ConnectionInfo::toString() const {
    if (provider == Provider::LocalFile)
        return "DBQ=" + quoteConnectionValue(file) + ";Driver={" + QString(driver).replace("}", "}}") + "};";
    // The comma is written even without a port: parse splits at the last comma, so a host that
    // holds one itself still comes back whole.
    const QString source = host + "," + (port ? QString::number(port) : QString());
    return "Provider=" + quoteConnectionValue(providerWord) + ";Data Source=" + quoteConnectionValue(source) +
           ";User Id=" + quoteConnectionValue(user) + ";Password=" + quoteConnectionValue(password) +
           ";Initial Catalog=" + quoteConnectionValue(catalog) +
           ";Connect Timeout=" + (connectTimeout ? QString::number(connectTimeout) : QString());
}

} // namespace db
