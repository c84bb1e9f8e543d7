#pragma once

#include "platform/ui/layouttable.h"
#include "platform/ui/ui.h"

#include <QPixmap>
#include <initializer_list>

namespace app {

// How the two-minute screens and their parts lay out their controls: in pixels of the 1024 x 768
// design, in the theme's font.
class ScreenLayout {
public:
    // Places and dresses the controls of a layout table.
    static void lay(std::initializer_list<ui::Spot> rows);
    // The same for the texts written straight on the screen, its felt and its panels: the labels of
    // the table let what is behind them show through.
    static void layTexts(std::initializer_list<ui::Spot> rows);
    // What a layout row does not carry, given to a few controls at once.
    static void centre(std::initializer_list<ui::Label*> labels);
    static void flat(std::initializer_list<ui::Frame*> frames); // no border
    static void hide(std::initializer_list<ui::Control*> controls);
    static void showPicture(ui::Image& image, const QPixmap& picture); // in its own proportions
};

} // namespace app
