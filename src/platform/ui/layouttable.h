#pragma once

#include "platform/ui/control.h"

#include <QColor>
#include <QString>
#include <initializer_list>

namespace ui {

// Where a layout table's numbers are counted: in twips, as a form's own Move takes them, or in
// pixels of the 1024 x 768 screen that a screen was drawn for.
enum class LayoutUnit { Twips, Pixels };

// One row of a window's layout table: a control, where it stands, and how it reads. An empty
// caption, a size of 0 points and an invalid colour leave what the control has.
struct Spot {
    Control& control;
    double left, top, width, height;
    QString caption = {};
    double points = 0;
    bool bold = false;
    QColor fore = {};
    QColor back = {};
};

// Places and dresses the controls of a window's layout table, row by row in its order. A caption
// goes to the controls that carry one (labels, buttons, check and option boxes, frames, skinned
// buttons) and is the text of a text box; `font` is the face given to every row with a size, the
// kit's own face when empty.
void lay(std::initializer_list<Spot> rows, LayoutUnit unit = LayoutUnit::Twips, const QString& font = {});

} // namespace ui
