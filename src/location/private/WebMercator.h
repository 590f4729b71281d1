#pragma once

#include "metadata/Coordinate.h"

#include <QPointF>

// The projection of web map tiles: the world is a square of 256 * 2^zoom units at a zoom,
// x growing east from the 180th meridian, y growing south from latitude 85.0511.
namespace WebMercator {

constexpr double kTileSize = 256;
constexpr double kMaxLatitude = 85.05112877980659;

// The world point of a coordinate at a (fractional) zoom.
QPointF project(const Coordinate& coordinate, double zoom);
// The coordinate of a world point at a zoom.
Coordinate unproject(const QPointF& point, double zoom);
// The zoom at which `longitudeSpan` degrees fill `width` units.
double zoomForSpan(double longitudeSpan, double width);

} // namespace WebMercator
