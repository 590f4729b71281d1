/*
 * Places a coordinate on the picture by projecting it at the picture's zoom and measuring from the
 * projected centre.
 */
#include "location/MapSnapshot.h"

#include "location/private/WebMercator.h"

#include <cmath>

MapSnapshot::MapSnapshot(const QImage& image, const QPointF& centerPoint, double zoom,
                         const QSizeF& size, Source source)
    : m_image(image), m_centerPoint(centerPoint), m_zoom(zoom), m_size(size), m_source(source) {}

QPointF MapSnapshot::pointForCoordinate(const Coordinate& coordinate) const {
    QPointF p = WebMercator::project(coordinate, m_zoom);
    // The nearer copy of the world, for a picture across the 180th meridian.
    const double world = WebMercator::kTileSize * std::exp2(m_zoom);
    // With the centre at 0.99 of the world's width and the point at 0.01, the point moves to 1.01,
    // just right of the centre.
    if (p.x() - m_centerPoint.x() > world / 2)
        p.rx() -= world;
    else if (m_centerPoint.x() - p.x() > world / 2)
        p.rx() += world;
    return p - m_centerPoint + QPointF(m_size.width() / 2, m_size.height() / 2);
}
