#pragma once

#include <QRect>
#include <QSize>

namespace ui {

class Form;

// Process-wide values of the screen scaler. scaleform sets them (the last call wins; every call
// on one screen gives the same values); windows read them to size what they draw at run time.
extern QSize designsize;     // the design screen, 1024 x 768 pixels
extern int twipsx, twipsy;   // twips per pixel of the screen
extern int screenx, screeny; // the screen in pixels
extern float scalex, scaley; // screenx / 1024, screeny / 768
extern float fontscale;      // (scalex + scaley) / 2
extern bool resizeflag;      // the form itself is moved and sized too

// Stretches a form laid out for 1024 x 768 and all its controls to the screen, fonts included;
// called by a form's load before it is shown.
void scaleform(Form& form);
// The pass over the controls: each control in the form's control order is moved to Left x sx,
// Top x sy with Width x sx and Height x sy (a combo box keeps its height) and its font becomes
// fontscale x FontSize - 2 points; controls without a place (timers, lines) or a plain font size
// (images, shapes, grids) skip that step, and a size the control refuses (a font of 0 points or
// less) is left. Then the form itself when resizeflag is set.
void scalecontrols(float sx, float sy, Form& form);

// The screen in pixels: the primary screen, or the size a test set.
QSize screenSize();
// Lets a test pick the screen; 0 x 0 goes back to the real one.
void setScreenSizeForTest(int width, int height);
// Where windows may stand, in pixels: the whole primary screen (the full-screen windows cover it
// all, panels included), or the screen a test set.
QRect screenArea();
// The screen in twips (the classic Screen.Width and Screen.Height).
int screenWidth();
int screenHeight();
// Puts the process-wide values back to their state before any scaling (tests).
void resetScale();

} // namespace ui
