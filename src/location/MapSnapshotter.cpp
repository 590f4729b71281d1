/*
 * Renders one map picture per snapshotter, from web tiles or from the offline map. start checks
 * the options and the network policy, then startOnline fetches the tiles and hands them to compose
 * on the thread pool. A failed fetch or a tile that does not decode leads to renderOffline, which
 * also serves runs without online tiles. Results return through future watchers to finish, which
 * gives up the completion as it calls it. compose and startOnline must derive the same zoom and
 * top left corner, or the tiles would land in the wrong place.
 */
#include "location/MapSnapshotter.h"

#include "format/DebugLog.h"
#include "location/NetworkPolicy.h"
#include "location/OfflineMapRenderer.h"
#include "location/PlaceIndex.h"
#include "location/private/MapOverlay.h"
#include "location/private/TileFetcher.h"
#include "location/private/WebMercator.h"
#include "settings/SettingInstance.h"

#include <QFutureWatcher>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>
#include <memory>

namespace {

constexpr int kMaxTileZoom = 19;

// x is the unwrapped column: across the 180th meridian it may be negative or past the last one.
// compose positions the tile by it, while the URL carries the wrapped column.
struct TileKey {
    int x = 0;
    int y = 0;
};

// The same tiles for a dark appearance: lightness inverted with the hues kept (streets stay
// recognisable, water stays blue), or plain darker for imagery.
void darken(QImage& image, bool satellite) {
    // Four bytes a pixel let the scan lines be read as QRgb. compose fills the picture with an
    // opaque grey first, so the premultiplied values are the plain colours.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            int r = qRed(p), g = qGreen(p), b = qBlue(p);
            if (satellite) {
                r = r * 6 / 10;
                g = g * 6 / 10;
                b = b * 6 / 10;
            } else {
                // invert, then turn the hue half way round: (2/3)(I) - (1/3)(J) on the
                // inverted colour keeps its grey level and brings the hue back.
                const int ir = 255 - r, ig = 255 - g, ib = 255 - b;
                // A pale blue (170, 211, 223) inverts to (85, 44, 32), becomes (22, 63, 75) here
                // and ends as (26, 61, 73), still blue. Strong colours need the clamp: pure red
                // gives 340 for r.
                r = std::clamp((-ir + 2 * ig + 2 * ib) / 3, 0, 255);
                g = std::clamp((2 * ir - ig + 2 * ib) / 3, 0, 255);
                b = std::clamp((2 * ir + 2 * ig - ib) / 3, 0, 255);
                // a little dimmer than a straight inversion
                r = r * 85 / 100 + 8;
                // White ends as (8, 8, 10) and black as (224, 224, 226), so the result cannot
                // leave the byte range.
                g = g * 85 / 100 + 8;
                b = b * 85 / 100 + 10;
            }
            line[x] = qRgba(r, g, b, qAlpha(p));
        }
    }
}

// What the fetch callbacks fill and compose reads. keys[i] and tiles[i] belong to the same tile.
struct OnlineRender {
    MapSnapshotOptions options;
    QString attribution;
    int tileZoom = 0;
    QList<TileKey> keys;
    QList<QByteArray> tiles;
};

// Decodes and composes the tiles; a null snapshot when one does not decode.
MapSnapshot compose(const OnlineRender& job) {
    const MapSnapshotOptions& o = job.options;
    const double zoom = WebMercator::zoomForSpan(o.longitudeDelta, o.size.width());
    const QPointF center = WebMercator::project(o.center, zoom);
    QImage image(qRound(o.size.width() * o.scale), qRound(o.size.height() * o.scale),
                 QImage::Format_ARGB32_Premultiplied);
    // With the ratio set the painter works in points: 420 x 200 points at scale 2 are 840 x 400
    // pixels, and the code below need not scale anything.
    image.setDevicePixelRatio(o.scale);
    image.fill(QColor(224, 224, 224));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // One tile of tileZoom covers this many points at the picture's zoom.
    const double tilePoints = WebMercator::kTileSize * std::exp2(zoom - job.tileZoom);
    const QPointF topLeft = center - QPointF(o.size.width() / 2, o.size.height() / 2);
    const int count = 1 << job.tileZoom;
    for (qsizetype i = 0; i < job.keys.size(); ++i) {
        QImage tile;
        if (!tile.loadFromData(job.tiles[i]))
            return {};
        const TileKey key = job.keys[i];
        Q_UNUSED(count);
        const QRectF target(key.x * tilePoints - topLeft.x(), key.y * tilePoints - topLeft.y(),
                            tilePoints, tilePoints);
        painter.drawImage(target, tile);
    }
    // The painter has to let go of the image before darken replaces and rewrites it. The credits
    // and the pin are drawn after that, so they keep their own colours.
    painter.end();
    if (o.dark)
        darken(image, o.mapType != 0);
    image.setDevicePixelRatio(o.scale);
    QPainter overlay(&image);
    overlay.setRenderHint(QPainter::Antialiasing);
    MapOverlay::drawAttribution(overlay, o.size, job.attribution, o.dark);
    overlay.end();
    MapSnapshot snapshot(image, center, zoom, o.size, MapSnapshot::Source::Online);
    if (o.pin)
        MapOverlay::drawPin(image, snapshot.pointForCoordinate(*o.pin));
    // The snapshot was made before the pin because it computes the pin's position. QImage copies
    // part when one is written to, so the snapshot needs the finished image again.
    snapshot.setImage(image);
    return snapshot;
}

} // namespace

MapSnapshotter::MapSnapshotter(const MapSnapshotOptions& options, const SettingInstance& settings,
                               TileFetcher* fetcher, QObject* parent)
    : QObject(parent), m_options(options), m_settings(settings), m_fetcher(fetcher) {}

QString MapSnapshotter::tileTemplate(const SettingInstance& settings, int mapType) {
    return mapType == 0 ? settings.standardTiles() : settings.satelliteTiles();
}

QString MapSnapshotter::tileAttribution(const SettingInstance& settings, int mapType) {
    return mapType == 0 ? settings.standardAttribution() : settings.satelliteAttribution();
}

int MapSnapshotter::tileZoom(const MapSnapshotOptions& options) {
    const double zoom = WebMercator::zoomForSpan(options.longitudeDelta, options.size.width());
    // A denser picture takes tiles of a higher zoom: zoom 14.3 at scale 2 gives 15.3, so 15. The
    // floor of 0.25 keeps the logarithm finite for a scale of zero.
    return std::clamp(int(std::lround(zoom + std::log2(std::max(options.scale, 0.25)))), 0,
                      kMaxTileZoom);
}

void MapSnapshotter::start(Completion completion) {
    // A second call returns without keeping or calling its completion.
    if (m_started)
        return;
    m_started = true;
    m_completion = std::move(completion);
    if (m_options.size.isEmpty() || m_options.scale <= 0 || m_options.longitudeDelta <= 0) {
        // Answered later, like every other result.
        QMetaObject::invokeMethod(
            this, [this] { finish({}, QStringLiteral("empty map size")); }, Qt::QueuedConnection);
        return;
    }
    const QString url = tileTemplate(m_settings, m_options.mapType);
    // Tiles that are switched off or have no template are no failure, so the reason stays empty
    // and nothing is logged.
    if (!NetworkPolicy::allowsOnlineTiles(m_settings) || url.isEmpty()) {
        renderOffline(QString());
        return;
    }
    startOnline();
}

void MapSnapshotter::startOnline() {
    auto job = std::make_shared<OnlineRender>();
    job->options = m_options;
    job->attribution = tileAttribution(m_settings, m_options.mapType);
    job->tileZoom = tileZoom(m_options);
    const QString urlTemplate = tileTemplate(m_settings, m_options.mapType);

    // The tiles under the picture, and nothing more.
    const double zoom = WebMercator::zoomForSpan(m_options.longitudeDelta, m_options.size.width());
    const QPointF center = WebMercator::project(m_options.center, zoom);
    // The points one tile covers at the picture's zoom: zoom 14.3 with tiles of zoom 15 gives
    // 2^-0.7, about 0.62 of the tile size.
    const double tilePoints = WebMercator::kTileSize * std::exp2(zoom - job->tileZoom);
    const QPointF topLeft =
        center - QPointF(m_options.size.width() / 2, m_options.size.height() / 2);
    const int count = 1 << job->tileZoom;
    const int x0 = int(std::floor(topLeft.x() / tilePoints));
    // The small subtraction keeps out a column the picture only touches: from 512, 256 points wide
    // with 256-point tiles, the edge at 768 would otherwise ask for column 3 besides column 2.
    const int x1 = int(std::floor((topLeft.x() + m_options.size.width() - 1e-9) / tilePoints));
    // Rows are cut off at the top and bottom of the world, where the grey background stays.
    // Columns go on round it instead.
    const int y0 = std::max(0, int(std::floor(topLeft.y() / tilePoints)));
    const int y1 = std::min(
        count - 1, int(std::floor((topLeft.y() + m_options.size.height() - 1e-9) / tilePoints)));
    QList<QUrl> urls;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // The remainder of a negative number is negative in C++, hence the second step: with 4
            // columns, -1 gives -1, then 3.
            const int wrapped = ((x % count) + count) % count;
            QString text = urlTemplate;
            text.replace(QStringLiteral("{z}"), QString::number(job->tileZoom))
                .replace(QStringLiteral("{x}"), QString::number(wrapped))
                .replace(QStringLiteral("{y}"), QString::number(y));
            job->keys.append({x, y});
            urls.append(QUrl(text));
        }
    job->tiles.resize(urls.size());

    TileFetcher* fetcher = m_fetcher ? m_fetcher : &TileFetcher::shared();
    auto remaining = std::make_shared<int>(int(urls.size()));
    auto failed = std::make_shared<bool>(false);
    for (qsizetype i = 0; i < urls.size(); ++i) {
        fetcher->fetch(
            urls[i], this,
            [this, job, i, remaining, failed](const QByteArray& tile, const QString& error) {
                // The first failure has already started the offline map, so later answers must not
                // start another render.
                if (*failed)
                    return;
                if (!error.isEmpty()) {
                    *failed = true;
                    renderOffline(error);
                    return;
                }
                // Tiles may arrive in any order; the index keeps each beside its key.
                job->tiles[i] = tile;
                if (--*remaining > 0)
                    return;
                auto* watcher = new QFutureWatcher<MapSnapshot>(this);
                connect(watcher, &QFutureWatcher<MapSnapshot>::finished, this, [this, watcher] {
                    watcher->deleteLater();
                    const MapSnapshot snapshot = watcher->result();
                    if (snapshot.isNull())
                        renderOffline(QStringLiteral("a tile is not a picture"));
                    else
                        finish(snapshot, QString());
                });
                // The task shares ownership of the job, which therefore lives until the drawing
                // ends, even without the snapshotter.
                watcher->setFuture(QtConcurrent::run([job] { return compose(*job); }));
            });
    }
}

void MapSnapshotter::renderOffline(const QString& reason) {
    if (!reason.isEmpty())
        qCDebug(lumivantDebug) << "map tiles----:" << reason;
    auto* watcher = new QFutureWatcher<MapSnapshot>(this);
    connect(watcher, &QFutureWatcher<MapSnapshot>::finished, this, [this, watcher, reason] {
        watcher->deleteLater();
        const MapSnapshot snapshot = watcher->result();
        // When the offline map fails too, the error that led here is the one reported.
        if (snapshot.isNull())
            finish({}, reason.isEmpty() ? QStringLiteral("no offline map data") : reason);
        else
            finish(snapshot, QString());
    });
    const MapSnapshotOptions options = m_options;
    // The task gets the bare pointer, so the data passed to setOfflineData must outlive the
    // drawing.
    const OfflineMapData* land = m_land;
    watcher->setFuture(QtConcurrent::run([options, land] {
        return land ? OfflineMapRenderer::render(options, land, PlaceIndex::shared())
                    : OfflineMapRenderer::render(options);
    }));
}

void MapSnapshotter::finish(const MapSnapshot& snapshot, const QString& error) {
    if (!m_completion)
        return;
    // Taken out of the member first: the completion may then destroy the snapshotter, and a later
    // finish finds nothing to call. A moved-from std::function is not sure to be empty, so it is
    // cleared.
    Completion completion = std::move(m_completion);
    m_completion = nullptr;
    completion(snapshot, error);
}
