// Random bytes for payloads that no code of the terminal could make by chance.
#pragma once

#include <QByteArray>
#include <QRandomGenerator>

namespace testsupport {

// n bytes of noise: a payload no code of the terminal could have made by chance.
inline QByteArray randomBytes(qsizetype n) {
    QByteArray b(n, '\0');
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(QRandomGenerator::global()->bounded(256));
    return b;
}

} // namespace testsupport
