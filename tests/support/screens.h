#pragma once

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QSize>

class QWidget;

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

} // namespace testsupport
