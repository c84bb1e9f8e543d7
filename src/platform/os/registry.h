#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>

namespace os {

// The registry: values under full paths ("HKLM\Software\...\Explorer\NoRun") with their types,
// kept in a file of the data folder (installation setting "system/registry_file"), one value a
// line: path TAB type TAB data. A value that was never written reads as missing. Paths compare
// without regard to case, and a root key's long and short names ("HKEY_LOCAL_MACHINE", "HKLM") name
// the same key; a value keeps the path as first written. Every line the store does not understand
// (comments, other value types, malformed lines) stays exactly as it was, and a value's line
// changes only when the value does. The file is written whole to a fresh file renamed over the old
// one, so it is never found half-written. A write that cannot be saved throws RegistryError and
// leaves the value as it was.
class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Registry {
public:
    enum Type { REG_SZ, REG_DWORD };
    struct Value {
        Type type;
        QVariant data; // QString for REG_SZ, qint64 for REG_DWORD
    };

    std::optional<Value> read(const QString& path) const;
    void writeString(const QString& path, const QString& data);
    void writeDword(const QString& path, quint32 data);
    // Loads the file named by the settings (called by the program; tests point it elsewhere).
    void load(const QString& file);
    QString file() const { return file_; }

private:
    // A line the store understands: its path, value and whether it ended in CR (a CR LF file).
    struct Parsed {
        QString path;
        Value value{REG_SZ, {}};
        bool cr = false;
    };
    static std::optional<Parsed> parse(const QByteArray& line);
    void write(const QString& path, const Value& v);
    bool save() const;
    QString file_;
    // The file's lines as read, without their LF; a last empty entry stands for a final LF.
    QList<QByteArray> lines_;
};

Registry& registry();

} // namespace os
