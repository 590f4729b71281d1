#pragma once

#include "metadata/Coordinate.h"

#include <QImage>
#include <QPointF>
#include <QSizeF>

// A rendered map picture and the projection it was drawn with. A value type; copies share
// the picture.
class MapSnapshot {
public:
    enum class Source { None, Offline, Online };

    MapSnapshot() = default;
    // `image` is size * scale device pixels; the world point `centerPoint` (at `zoom`, in
    // points) is its middle.
    MapSnapshot(const QImage& image, const QPointF& centerPoint, double zoom, const QSizeF& size,
                Source source);

    bool isNull() const { return m_image.isNull(); }
    // The picture, its device pixel ratio set to the scale.
    QImage image() const { return m_image; }
    QSizeF size() const { return m_size; }
    double zoom() const { return m_zoom; }
    Source source() const { return m_source; }

    // Where a coordinate lies on the picture, in points from its top left corner.
    QPointF pointForCoordinate(const Coordinate& coordinate) const;

    void setImage(const QImage& image) { m_image = image; }

private:
    QImage m_image;
    QPointF m_centerPoint;
    double m_zoom = 0;
    QSizeF m_size;
    Source m_source = Source::None;
};
