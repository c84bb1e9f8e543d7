/*
 * Translates a Qt key event into the values that key handlers take: a key code, a shift mask, a
 * character code and the typed strings. codeOf tries the keypad first, then the runs of digits,
 * letters and F-keys, then single keys, and leaves the symbols to shiftedSymbol. asciiOf decides
 * whether the event types anything at all, and charactersOf asks it before cutting the text up.
 * Nothing is kept between calls, so they can be made in any order.
 */
#include "platform/ui/keys.h"

#include <QKeyEvent>

namespace ui::keys {

namespace {

// Keys whose Qt code names the character a shifted key gives; the classic code names the key.
// The table follows the US layout, the layout of the terminal's keyboards.
int shiftedSymbol(int key) {
    // A shifted digit gives the code of its digit key: Key_At returns 50, the value of vbKey2. The
    // punctuation cases pair the plain and the shifted character, so a key has the same code with
    // or without Shift.
    switch (key) {
    case Qt::Key_ParenRight:
        return 48;
    case Qt::Key_Exclam:
        return 49;
    case Qt::Key_At:
        return 50;
    case Qt::Key_NumberSign:
        return 51;
    case Qt::Key_Dollar:
        return 52;
    case Qt::Key_Percent:
        return 53;
    case Qt::Key_AsciiCircum:
        return 54;
    case Qt::Key_Ampersand:
        return 55;
    case Qt::Key_Asterisk:
        return 56;
    case Qt::Key_ParenLeft:
        return 57;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 222;
    default:
        return 0;
    }
}

} // namespace

int codeOf(const QKeyEvent& e) {
    const int key = e.key();
    const bool keypad = e.modifiers() & Qt::KeypadModifier;
    // The keypad must be tested first, because Qt uses the same key values for both blocks: Key_5
    // gives 96 + 5 = 101 with the keypad modifier and 48 + 5 = 53 without it.
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return vbKeyNumpad0 + (key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Asterisk:
            return vbKeyMultiply;
        case Qt::Key_Plus:
            return vbKeyAdd;
        case Qt::Key_Minus:
            return vbKeySubtract;
        // The keypad's decimal key yields a point or a comma depending on the keyboard layout.
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return vbKeyDecimal;
        case Qt::Key_Slash:
            return vbKeyDivide;
        // Other keypad keys, such as Enter, go on to the common tables below and share the codes
        // of their twins.
        default:
            break;
        }
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return vbKey0 + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return vbKeyA + (key - Qt::Key_A);
    // The sum runs past the last named code: F24 gives 112 + 23 = 135, though KeyCode stops at
    // vbKeyF16.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vbKeyF1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return vbKeyBack;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; the Shift itself shows up in shiftOf.
    case Qt::Key_Backtab:
        return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vbKeyReturn;
    case Qt::Key_Shift:
        return vbKeyShift;
    case Qt::Key_Control:
        return vbKeyControl;
    case Qt::Key_Alt:
        return vbKeyMenu;
    case Qt::Key_Pause:
        return vbKeyPause;
    case Qt::Key_CapsLock:
        return vbKeyCapital;
    case Qt::Key_Escape:
        return vbKeyEscape;
    case Qt::Key_Space:
        return vbKeySpace;
    case Qt::Key_PageUp:
        return vbKeyPageUp;
    case Qt::Key_PageDown:
        return vbKeyPageDown;
    case Qt::Key_End:
        return vbKeyEnd;
    case Qt::Key_Home:
        return vbKeyHome;
    case Qt::Key_Left:
        return vbKeyLeft;
    case Qt::Key_Up:
        return vbKeyUp;
    case Qt::Key_Right:
        return vbKeyRight;
    case Qt::Key_Down:
        return vbKeyDown;
    case Qt::Key_Print:
        return 44;
    case Qt::Key_Insert:
        return vbKeyInsert;
    case Qt::Key_Delete:
        return vbKeyDelete;
    case Qt::Key_Menu:
        return 93;
    case Qt::Key_NumLock:
        return 144;
    case Qt::Key_ScrollLock:
        return 145;
    default:
        return shiftedSymbol(key);
    }
}

int shiftOf(const QKeyEvent& e) {
    // Each modifier has its own bit, so Shift with Ctrl gives 1 | 2 = 3. Other modifiers, such as
    // the keypad's, add nothing.
    const Qt::KeyboardModifiers m = e.modifiers();
    return (m & Qt::ShiftModifier ? vbShiftMask : 0) | (m & Qt::ControlModifier ? vbCtrlMask : 0) |
           (m & Qt::AltModifier ? vbAltMask : 0);
}

int asciiOf(const QKeyEvent& e) {
    const Qt::KeyboardModifiers m = e.modifiers();
    // Alt and the Windows key make a chord, never a character (Ctrl+Alt is also how some systems
    // report AltGr: the chord wins).
    if (m & (Qt::AltModifier | Qt::MetaModifier)) return 0;
    // These keys are answered before the Ctrl test, so Ctrl+Enter still gives 13.
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    default:
        break;
    }
    if (m & Qt::ControlModifier) {
        // Ctrl+C gives 1 + 2 = 3.
        if (e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z) return 1 + (e.key() - Qt::Key_A);
        return 0;
    }
    const QString text = e.text();
    if (text.isEmpty()) return 0;
    // Only the first UTF-16 unit counts. For a surrogate pair that is its high half, which is not
    // zero, so charactersOf still lets the character through.
    const char16_t c = text.at(0).unicode();
    // AltGr types the characters its layout level holds (@, the euro sign, accented letters); where
    // the level holds nothing, X gives the key's own letter or digit, which the chord does not type.
    if ((m & Qt::GroupSwitchModifier) && c < 128 && QChar(c).isLetterOrNumber()) return 0;
    return (c >= 32 && c != 127) ? int(c) : 0;
}

QStringList charactersOf(const QKeyEvent& e) {
    if (asciiOf(e) == 0) return {};
    const QString text = e.text();
    QStringList out;
    // Cuts the text into whole characters: a letter followed by an emoji outside the basic plane
    // is three units and gives two strings. A surrogate without its partner goes out as one unit,
    // so the loop always moves on.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        out << text.mid(i, n);
        i += n;
    }
    return out;
}

} // namespace ui::keys
