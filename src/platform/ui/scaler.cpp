/*
 * Fits a form laid out for 1024 x 768 pixels to the current screen. scaleform derives the factors
 * from screenSize and leaves them in process-wide variables; scalecontrols then applies them to
 * the controls first and to the form itself last. A usable test size replaces the primary screen
 * in the size queries.
 */
#include "platform/ui/scaler.h"

#include "platform/ui/form.h"
#include "platform/ui/internal.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace ui {

QSize designsize(1024, 768);
int twipsx = 15, twipsy = 15;
int screenx = 1024, screeny = 768;
float scalex = 1, scaley = 1, fontscale = 1;
bool resizeflag = false;

namespace {
// A default QSize is invalid and 0 x 0 is empty, so both fall through to the real screen.
QSize testScreen;
}

QSize screenSize() {
    if (testScreen.isValid() && !testScreen.isEmpty()) return testScreen;
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size() : QSize(1024, 768);
}

void setScreenSizeForTest(int width, int height) {
    testScreen = QSize(width, height);
}

QRect screenArea() {
    if (testScreen.isValid() && !testScreen.isEmpty()) return QRect(QPoint(0, 0), testScreen);
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

int screenWidth() {
    return screenSize().width() * twipsx;
}

int screenHeight() {
    return screenSize().height() * twipsy;
}

void resetScale() {
    designsize = QSize(1024, 768);
    twipsx = twipsy = 15;
    screenx = 1024;
    screeny = 768;
    scalex = scaley = fontscale = 1;
    resizeflag = false;
}

// The form's current place and size are multiplied, so a second call stretches an already scaled
// form again.
void scaleform(Form& form) {
    designsize = QSize(1024, 768);
    resizeflag = true;
    twipsx = twipsy = int(TwipsPerPixel);
    const QSize screen = screenSize();
    screenx = int(std::lround(double(screen.width()) * twipsx / twipsx));
    screeny = int(std::lround(double(screen.height()) * twipsy / twipsy));
    // A 1280 x 1024 screen gives 1.25 and about 1.333, hence a fontscale near 1.29.
    scalex = float(screenx) / 1024.0f;
    scaley = float(screeny) / 768.0f;
    scalecontrols(scalex, scaley, form);
}

void scalecontrols(float sx, float sy, Form& form) {
    fontscale = (sx + sy) / 2.0f;
    for (Control* c : form.Controls())
        detail::Access::scale(*c, sx, sy, fontscale);
    if (resizeflag) form.Move(form.Left() * sx, form.Top() * sy, form.Width() * sx, form.Height() * sy);
}

} // namespace ui
