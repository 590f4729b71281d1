#pragma once

#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QPainter;

// What is drawn over a map picture: the pin that marks the place and the credits of the map
// data. Pure drawing; safe from any thread.
namespace MapOverlay {

// The pin picture (a red marker whose tip is the middle of its bottom edge) at a scale.
QImage pinImage(double scale);
// Its size in points.
QSizeF pinBounds();
// The offset of its centre from the marked point: the tip sits on the point when the pin is
// drawn at point - bounds / 2 + offset.
QPointF pinCenterOffset();
// Draws the pin on a picture so that its tip is on `point` (in points).
void drawPin(QImage& picture, const QPointF& point);

// Draws the credits in the top right corner, where the address bar along the bottom does not
// cover them.
void drawAttribution(QPainter& painter, const QSizeF& size, const QString& text, bool dark);

} // namespace MapOverlay
