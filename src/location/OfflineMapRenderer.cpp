/*
 * Draws one map picture from land rings and a place index, in layers from back to front: water,
 * land, coasts, borders, place names, credits and the pin. The zoom and the picture's top left
 * corner are worked out first, and everything after them depends on both: the box asked of the
 * data, the ring points and the snapshot's own projection, which places the dots and the pin. Land
 * data that is missing or fails while being read ends in a null snapshot, while a missing place
 * index only leaves the names out.
 */
#include "location/OfflineMapRenderer.h"

#include "location/PlaceIndex.h"
#include "location/private/MapOverlay.h"
#include "location/private/OfflineMapData.h"
#include "location/private/WebMercator.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace OfflineMapRenderer {

namespace {

// `colors` fills this by position, so a field added or moved here has to move in both of its lists
// as well.
struct Colors {
    QColor water, land, coast, border, dot, text, halo;
};

Colors colors(bool dark) {
    if (dark)
        return {QColor(24, 36, 48),    QColor(46, 48, 52),    QColor(70, 96, 118),
                QColor(132, 118, 150), QColor(230, 230, 230), QColor(225, 225, 225),
                QColor(20, 22, 26)};
    return {QColor(170, 211, 223), QColor(242, 239, 233), QColor(120, 160, 180),
            QColor(150, 120, 160), QColor(70, 70, 70),    QColor(40, 40, 40),
            QColor(255, 255, 255)};
}

// Seats of a region are usually the places a reader knows, so they are named first.
bool isSeat(const Place& place) {
    return place.seat;
}

// Names are placed greedily: candidates go by rank, and each one that fits claims its area, so a
// later name gives way to an earlier one and none is moved to make room.
void drawPlaces(QPainter& painter, const PlaceIndex* index, const MapSnapshot& snapshot,
                const Coordinate& northWest, const Coordinate& southEast, const Colors& palette) {
    if (!index)
        return;
    const QSizeF size = snapshot.size();
    const QPointF middle(size.width() / 2, size.height() / 2);
    struct Candidate {
        // The place's index in the PlaceIndex, kept so that its texts are read only if it makes
        // the shortlist.
        quint32 entry;
        QPointF point;
        double distance;
    };
    // The nearest places to the middle are the ones worth naming; only they get their names
    // read.
    QList<Candidate> candidates;
    for (const PlaceIndex::Located& located :
         index->locate(southEast.latitude, northWest.longitude, northWest.latitude,
                       southEast.longitude, 20000)) {
        const QPointF point = snapshot.pointForCoordinate(located.coordinate);
        candidates.append(
            {located.entry, point, std::hypot(point.x() - middle.x(), point.y() - middle.y())});
    }
    const qsizetype kept = std::min<qsizetype>(candidates.size(), 150);
    // Only the first `kept` entries end up sorted; the rest are left in no particular order, and
    // the resize drops them.
    std::partial_sort(
        candidates.begin(), candidates.begin() + kept, candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    candidates.resize(kept);
    struct Named {
        Place place;
        QPointF point;
        // Lower is named earlier. A seat 80 points from the middle ranks 20, ahead of an ordinary
        // place at 30.
        double rank;
    };
    QList<Named> named;
    for (const Candidate& c : std::as_const(candidates)) {
        Place place = index->place(c.entry);
        const double rank = isSeat(place) ? c.distance / 4 : c.distance;
        named.append({std::move(place), c.point, rank});
    }
    // Stable, so places of equal rank stay in the order of distance they already have.
    std::stable_sort(named.begin(), named.end(),
                     [](const Named& a, const Named& b) { return a.rank < b.rank; });

    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    // The pin's head, the credits and the address bar stay clear of names (a place right
    // beside the pin's tip is still named: it is often the town the photo was taken in).
    const QRectF pin(middle.x() - 13, middle.y() - 40, 26, 40);
    // Only the upper 28 of the pin's 40 points are blocked for dots. The label alone is tested
    // against the full height, so a dot may sit beside the tip as long as its text stays off the
    // pin.
    QList<QRectF> taken = {QRectF(middle.x() - 13, middle.y() - 40, 26, 28),
                           QRectF(size.width() - 200, 0, 200, 14),
                           QRectF(0, size.height() - 40, size.width(), 40)};
    int placed = 0;
    for (const Named& c : std::as_const(named)) {
        if (placed >= 14)
            break;
        const double width = metrics.horizontalAdvance(c.place.name);
        const QRectF label(c.point.x() + 5, c.point.y() - metrics.height() / 2, width,
                           metrics.height());
        // The label and its dot as one box. For a dot at (100, 50) and a name 40 wide and 14 high,
        // the label spans x 105 to 145 and the area x 97 to 145, both y 43 to 57.
        const QRectF area = label.united(QRectF(c.point.x() - 3, c.point.y() - 3, 6, 6));
        // A name that would be cut off at the edge is dropped along with its dot, and does not
        // count towards the 14.
        if (area.left() < 0 || area.right() > size.width() || area.top() < 0 ||
            area.bottom() > size.height())
            continue;
        if (label.intersects(pin) ||
            std::any_of(taken.cbegin(), taken.cend(),
                        [&](const QRectF& r) { return r.intersects(area.adjusted(-2, -1, 2, 1)); }))
            continue;
        taken.append(area);
        ++placed;
        painter.setPen(QPen(palette.halo, 1));
        painter.setBrush(palette.dot);
        painter.drawEllipse(c.point, 2.5, 2.5);
        // A halo of the text drawn around it keeps names readable on coasts and borders.
        const QPointF baseline(label.left(), label.top() + metrics.ascent());
        painter.setPen(palette.halo);
        // Eight copies about one point away in every direction; the diagonals use 0.7 because 0.7
        // times the square root of 2 is about 1. The text itself has to come last, on top of them.
        for (const QPointF& offset :
             {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1), QPointF(-0.7, -0.7),
              QPointF(0.7, 0.7), QPointF(-0.7, 0.7), QPointF(0.7, -0.7)})
            painter.drawText(baseline + offset, c.place.name);
        painter.setPen(palette.text);
        painter.drawText(baseline, c.place.name);
    }
}

} // namespace

QString attribution() {
    return QStringLiteral("\u00A9 OpenStreetMap contributors, GeoNames (CC BY 4.0)");
}

bool isAvailable() {
    // Land data alone decides this, since `render` also works without places.
    return OfflineMapData::shared() != nullptr;
}

MapSnapshot render(const MapSnapshotOptions& options) {
    return render(options, OfflineMapData::shared(), PlaceIndex::shared());
}

MapSnapshot render(const MapSnapshotOptions& options, const OfflineMapData* data,
                   const PlaceIndex* places) {
    const QSizeF size = options.size;
    if (!data || !data->isValid() || size.isEmpty() || options.scale <= 0)
        return {};
    const double scale = options.scale;
    // Never closer than the regional view; wider when the region asked for is wider.
    const double zoom = std::min(
        kZoom, WebMercator::zoomForSpan(std::max(options.longitudeDelta, 1e-6), size.width()));
    const QPointF center = WebMercator::project(options.center, zoom);

    // The image is sized in device pixels, while the ratio set below lets all drawing use points:
    // 400 x 300 at scale 2 gives 800 x 600 pixels.
    QImage image(qRound(size.width() * scale), qRound(size.height() * scale),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // Made before anything is drawn because `drawPlaces` needs its projection; the finished
    // picture is handed over by `setImage` at the end.
    MapSnapshot snapshot(image, center, zoom, size, MapSnapshot::Source::Offline);

    const Colors palette = colors(options.dark);
    image.fill(palette.water);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const QPointF topLeft = center - QPointF(size.width() / 2, size.height() / 2);
    const Coordinate northWest = WebMercator::unproject(topLeft, zoom);
    const Coordinate southEast =
        WebMercator::unproject(topLeft + QPointF(size.width(), size.height()), zoom);
    const double world = WebMercator::kTileSize * std::exp2(zoom);
    // Per device pixel, not per point: at scale 2 the value halves, so the level is chosen for the
    // sharper picture.
    const double degreesPerPixel = 360 / (world * scale);
    const int level = data->levelFor(degreesPerPixel);

    // The points of the rings in picture coordinates (points): x is linear in longitude,
    // y goes through the Mercator projection.
    const double xScale = world / 360;
    QPainterPath land;
    // With the winding rule, rings that overlap in the same direction stay filled; the odd-even
    // default would leave a hole there.
    land.setFillRule(Qt::WindingFill);
    QPainterPath coast;
    QPainterPath border;
    QList<QPointF> points;
    const bool ok = data->forEachRing(
        level, southEast.latitude, northWest.longitude, northWest.latitude, southEast.longitude,
        [&](const OfflineMapData::Ring& ring) {
            points.resize(ring.count);
            for (int i = 0; i < ring.count; ++i) {
                const double lon = ring.lonLat[2 * i];
                const double lat = ring.lonLat[2 * i + 1];
                // Only y is taken from the projection, so the longitude passed in does not matter.
                const double y = WebMercator::project({lat, 0}, zoom).y();
                points[i] = QPointF((lon + 180) * xScale - topLeft.x(), y - topLeft.y());
            }
            land.addPolygon(QPolygonF(points));
            land.closeSubpath();
            // Coast and border lines: the runs of edges of their kind.
            for (QPainterPath* path : {&coast, &border}) {
                const unsigned char kind =
                    path == &coast ? OfflineMapData::Coast : OfflineMapData::Border;
                bool open = false;
                for (int i = 0; i < ring.count; ++i) {
                    // `kinds[i]` belongs to the edge from point i to the next, and the last edge
                    // returns to point 0. With kinds coast, coast, border, the coast path runs 0,
                    // 1, 2 and the border path 2, 0. Edges of neither kind are filled but get no
                    // line.
                    if (ring.kinds[i] != kind) {
                        open = false;
                        continue;
                    }
                    if (!open)
                        path->moveTo(points[i]);
                    path->lineTo(points[(i + 1) % ring.count]);
                    open = true;
                }
            }
        });
    // A failed read discards the rings collected so far, so no partly drawn map is returned.
    if (!ok)
        return {};
    painter.fillPath(land, palette.land);
    // Hairlines of one device pixel: the raster engine draws those without building outlines,
    // several times faster than a wider pen on the thousands of points of a coast.
    QPen coastPen(palette.coast, 0);
    coastPen.setCosmetic(true);
    painter.strokePath(coast, coastPen);
    QPen borderPen(palette.border, 0);
    borderPen.setCosmetic(true);
    painter.strokePath(border, borderPen);

    drawPlaces(painter, places, snapshot, northWest, southEast, palette);
    MapOverlay::drawAttribution(painter, size, attribution(), options.dark);
    // Painting ends before `drawPin` receives the image, as a QImage takes only one active painter
    // at a time.
    painter.end();

    if (options.pin)
        MapOverlay::drawPin(image, snapshot.pointForCoordinate(*options.pin));
    snapshot.setImage(image);
    return snapshot;
}

} // namespace OfflineMapRenderer
