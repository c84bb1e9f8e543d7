#pragma once

#include <QStringList>

class QKeyEvent;

namespace ui {

// Classic key codes, as KeyDown and KeyUp report them (letters always as upper case).
enum KeyCode : int {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyPause = 19,
    vbKeyCapital = 20,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKey0 = 48,
    vbKey1 = 49,
    vbKey2 = 50,
    vbKey3 = 51,
    vbKey4 = 52,
    vbKey5 = 53,
    vbKey6 = 54,
    vbKey7 = 55,
    vbKey8 = 56,
    vbKey9 = 57,
    vbKeyA = 65,
    vbKeyB = 66,
    vbKeyC = 67,
    vbKeyD = 68,
    vbKeyE = 69,
    vbKeyF = 70,
    vbKeyG = 71,
    vbKeyH = 72,
    vbKeyI = 73,
    vbKeyJ = 74,
    vbKeyK = 75,
    vbKeyL = 76,
    vbKeyM = 77,
    vbKeyN = 78,
    vbKeyO = 79,
    vbKeyP = 80,
    vbKeyQ = 81,
    vbKeyR = 82,
    vbKeyS = 83,
    vbKeyT = 84,
    vbKeyU = 85,
    vbKeyV = 86,
    vbKeyW = 87,
    vbKeyX = 88,
    vbKeyY = 89,
    vbKeyZ = 90,
    vbKeyNumpad0 = 96,
    vbKeyNumpad1 = 97,
    vbKeyNumpad2 = 98,
    vbKeyNumpad3 = 99,
    vbKeyNumpad4 = 100,
    vbKeyNumpad5 = 101,
    vbKeyNumpad6 = 102,
    vbKeyNumpad7 = 103,
    vbKeyNumpad8 = 104,
    vbKeyNumpad9 = 105,
    vbKeyMultiply = 106,
    vbKeyAdd = 107,
    vbKeySubtract = 109,
    vbKeyDecimal = 110,
    vbKeyDivide = 111,
    vbKeyF1 = 112,
    vbKeyF2 = 113,
    vbKeyF3 = 114,
    vbKeyF4 = 115,
    vbKeyF5 = 116,
    vbKeyF6 = 117,
    vbKeyF7 = 118,
    vbKeyF8 = 119,
    vbKeyF9 = 120,
    vbKeyF10 = 121,
    vbKeyF11 = 122,
    vbKeyF12 = 123,
    vbKeyF13 = 124,
    vbKeyF14 = 125,
    vbKeyF15 = 126,
    vbKeyF16 = 127,
};

// The Shift argument of key and mouse events.
enum ShiftMask : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// The Button argument of mouse events.
enum MouseButton : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

namespace keys {
// KeyCode of a Qt key event; 0 for a key the classic toolkit has no code for.
int codeOf(const QKeyEvent& e);
// Shift argument of a Qt key event.
int shiftOf(const QKeyEvent& e);
// KeyAscii of a Qt key event: the character typed, 8, 13 or 27 for Backspace, Enter and Escape,
// 1 to 26 for Ctrl with a letter; 0 when the key produces no KeyPress (arrows, F-keys, a chord with
// Alt or the Windows key, Ctrl with anything but a letter, AltGr on a key whose level is empty).
int asciiOf(const QKeyEvent& e);
// The characters a key event types, one string each (a surrogate pair stays whole); an event from
// an input method or a keyboard macro may carry several. Empty for a key that types nothing.
QStringList charactersOf(const QKeyEvent& e);
} // namespace keys

} // namespace ui
