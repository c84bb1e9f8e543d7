// Checks of what a window shows, by its pixels and by where its controls stand.
#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <utility>

class QWidget;

namespace ui {
class Control;
class Form;
} // namespace ui

namespace testsupport {

// Helpers for checking what a window shows on screen, by pixels.

// The mean difference of two pictures of the same size, per colour channel (0 for the same
// picture, 255 at most); 255 when the sizes differ.
double pictureDifference(const QImage& a, const QImage& b);
// A picture drawn stretched into a size over what lay beneath (transparent when none), as the
// picture controls draw it.
QImage stretchedOver(const QPixmap& picture, QSize size, const QImage& beneath = {});
// A widget's rectangle in the coordinates of one of its ancestors.
QRect rectIn(QWidget* widget, QWidget* ancestor);
// A left click at a point of a window (in its coordinates), given to the widget there that takes
// the pointer, as the window system hands it on; that widget.
QWidget* clickAt(QWidget* window, QPoint at);
// The bounding rectangle of the pixels where two pictures of one size differ by more than `by`
// in a colour channel; empty when none does.
QRect changedArea(const QImage& a, const QImage& b, int by = 24);
// The proportions, width over height, of what a picture control shows on its window: of the part
// of the window that the control changes (grabbed with the control shown and hidden). 0 when it
// changes nothing.
double shownProportions(ui::Control& picture);
// The proportions of a picture's own drawing: of the part of it that is not transparent.
double ownProportions(const QPixmap& picture);
// "" when a picture control shows its picture in the picture's own proportions (within 6%); else
// what it shows, naming the control.
QString proportionsFault(ui::Control& control, const QPixmap& picture);
// Saves the picture of a form as "<name>.png" in the folder that VX_SCREENSHOTS names; nothing
// when it is not set.
void screenshot(ui::Form& form, const QString& name);

// The first fault of where a window and its controls stand, "" when none: the window, its frame
// included, not wholly inside `screen`; or a control shown on it that is not wholly inside the
// container it stands in (the window, or a frame of it). The controls named in `placedSo` stand
// out of their containers on purpose (a strip that scrolls behind its frame); they and what they
// hold are not checked. `outer` is where the window stands, frame included, as the caller measured
// it (the window system's own view); when empty, as Qt reports it.
QString placementFault(ui::Form& form, const QRect& screen, const QStringList& placedSo = {},
                       const QRect& outer = {});
// The name of a control as the fault messages give it: "name(index)" for one of an array.
QString controlName(const ui::Control& c);

// A control of a window's layout as it stands on screen: the text it must show whole (none for
// a picture), and the control it lies over on purpose (a caption over its button), if any.
struct Placed {
    Placed(QString name, QWidget* widget, QString text = {}, QWidget* over = nullptr)
        : name(std::move(name)), widget(widget), text(std::move(text)), over(over) {}
    QString name;
    QWidget* widget;
    QString text;
    QWidget* over;
};
// The first fault of a window's layout, "" when none: two controls that overlap (but a caption
// lying inside the control it is over), or a text that does not fit its control in the control's
// own font (a line box counts its frame and margins).
QString layoutFault(QWidget* window, const QList<Placed>& controls);

} // namespace testsupport
