#include "scramble.h"

QString scramble(const QString& text, unsigned char key) {
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t code = text[i].unicode();
        // Characters outside the single-byte code page keep their high byte; only the low byte turns.
        out[i] = QChar(char16_t((code & 0xFF00) | ((code & 0xFF) ^ key)));
    }
    return out;
}
