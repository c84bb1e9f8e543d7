#pragma once

#include <QString>

// The terminal's identity is stored with every character combined with one key byte by exclusive
// or, in the single-byte code page (character codes 0 to 255). Applying it twice gives the text back.
constexpr unsigned char scramblekey = 0xA7;

QString scramble(const QString& text, unsigned char key = scramblekey);
