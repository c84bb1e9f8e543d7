#pragma once

#include <QByteArray>
#include <QVariant>
#include <vector>

namespace db {

// Values as libpq parameters: each value's bytes (a null value has none) and its format, text for
// every value but bytes, which go as they are. The arrays stay valid while this lives.
class PgParams {
public:
    explicit PgParams(const QVariantList& values);
    int count() const { return int(pointers_.size()); }
    const char* const* values() const { return pointers_.data(); }
    const int* lengths() const { return lengths_.data(); }
    const int* formats() const { return formats_.data(); }

private:
    std::vector<QByteArray> bytes_;
    std::vector<const char*> pointers_;
    std::vector<int> lengths_, formats_;
};

} // namespace db
