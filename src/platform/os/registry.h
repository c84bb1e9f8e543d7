#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>

namespace os {

// The registry: values under full paths ("HKLM\Software\...\Explorer\NoRun") with their types,
// kept in a file of the data folder (installation setting "system/registry_file"). A value that was
// never written reads as missing. Paths compare without regard to case, and a root key's long and
// short names ("HKEY_LOCAL_MACHINE", "HKLM") name the same key; a value keeps the path as first
// written. A write that cannot be saved throws RegistryError and leaves the value as it was.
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
    void write(const QString& path, const Value& v);
    bool save() const;
    QString file_;
    QList<QPair<QString, Value>> values_;
};

Registry& registry();

} // namespace os
