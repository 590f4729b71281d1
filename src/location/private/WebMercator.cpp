/*
 * Converts between coordinates and points on the square world of web map tiles; project() and
 * unproject() undo each other within the latitude limit.
 */
#include "location/private/WebMercator.h"

#include <algorithm>
#include <cmath>

namespace WebMercator {

QPointF project(const Coordinate& c, double zoom) {
    const double world = kTileSize * std::exp2(zoom);
    // Without the clamp y would run off towards infinity at the poles.
    const double lat = std::clamp(c.latitude, -kMaxLatitude, kMaxLatitude) * M_PI / 180;
    const double x = (c.longitude + 180) / 360 * world;
    const double y = (1 - std::log(std::tan(lat) + 1 / std::cos(lat)) / M_PI) / 2 * world;
    return {x, y};
}

Coordinate unproject(const QPointF& p, double zoom) {
    const double world = kTileSize * std::exp2(zoom);
    const double n = M_PI - 2 * M_PI * p.y() / world;
    return {180 / M_PI * std::atan(std::sinh(n)), p.x() / world * 360 - 180};
}

double zoomForSpan(double longitudeSpan, double width) {
    // The span must be above 0; 360 degrees over 512 units give zoom 1.
    return std::log2(360 * width / (kTileSize * longitudeSpan));
}

} // namespace WebMercator
