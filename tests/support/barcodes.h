#pragma once

#include <QImage>
#include <QStringList>

namespace testsupport {

// Reads every Code 39 symbol of a picture with an independent reader (zbar).
QStringList decodeCode39(const QImage& picture);

} // namespace testsupport
