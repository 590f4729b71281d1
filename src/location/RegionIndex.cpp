#include "location/RegionIndex.h"

#include "location/private/LocationData.h"
#include "location/private/VarintCursor.h"

#include <QFile>
#include <QPoint>
#include <QStringList>
#include <QVarLengthArray>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

// regions.bin, little-endian, written by resources/location/build-data.mjs:
//   "LVREGN02"
//   u32 languageCount, countryCount, regionCount, countryLayerSize, regionLayerSize, poolSize
//   languageCount x char[4]           language codes, NUL-padded ("de", "zht")
//   countryCount x char[2]            ISO 3166-1 alpha-2
//   regionCount x { u16 country, u16 0, u32 name[1 + languageCount] }
//                                     pool offsets: the default name, then one per language
//                                     (0xffffffff: none)
//   country layer, region layer:      u32 cellOffset[720 * 360 + 1] (relative to the cells),
//                                     then per cell: varint ringCount, per ring varint owner,
//                                     varint pointCount, points as zigzag varint deltas from
//                                     the cell's south-west corner in 1/10000 degree
//   pool: UTF-8 texts, each ending in NUL
// A layer's owner is a country index or a region index. Outer rings run counter-clockwise and
// holes clockwise, so a point is in an owner's area where the owner's winding number is not 0.
namespace {

constexpr int kColumns = 720;
constexpr int kRows = 360;
constexpr double kCell = 0.5;
constexpr double kUnits = 10000;
constexpr qsizetype kHeaderSize = 8 + 6 * 4;
constexpr quint32 kNone = 0xffffffffu;

quint32 readU32(const uchar* p) {
    quint32 v;
    std::memcpy(&v, p, 4);
    return qFromLittleEndian(v);
}

quint16 readU16(const uchar* p) {
    return quint16(p[0] | (p[1] << 8));
}

} // namespace

struct RegionIndex::Data {
    QFile file;
    const uchar* base = nullptr;
    qsizetype size = 0;
    quint32 languages = 0;
    quint32 countries = 0;
    quint32 regions = 0;
    quint32 poolSize = 0;
    const uchar* languageCodes = nullptr;
    const uchar* countryCodes = nullptr;
    const uchar* regionTable = nullptr;
    const uchar* layers[2] = {nullptr, nullptr};
    quint32 layerSizes[2] = {0, 0};
    const char* pool = nullptr;

    qsizetype regionSize() const { return 4 + 4 * (1 + qsizetype(languages)); }

    bool open(const QString& path) {
        file.setFileName(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
            return false;
        size = file.size();
        if (size < kHeaderSize)
            return false;
        base = file.map(0, size);
        if (!base || std::memcmp(base, "LVREGN02", 8) != 0)
            return false;
        languages = readU32(base + 8);
        countries = readU32(base + 12);
        regions = readU32(base + 16);
        layerSizes[0] = readU32(base + 20);
        layerSizes[1] = readU32(base + 24);
        poolSize = readU32(base + 28);
        constexpr qint64 offsets = qint64(kColumns * kRows + 1) * 4;
        const qint64 expected = kHeaderSize + qint64(languages) * 4 + qint64(countries) * 2 +
                                qint64(regions) * (4 + 4 * (1 + qint64(languages))) +
                                layerSizes[0] + layerSizes[1] + poolSize;
        if (languages > 256 || expected != size || layerSizes[0] < offsets ||
            layerSizes[1] < offsets || poolSize == 0 || base[size - 1] != 0)
            return false;
        languageCodes = base + kHeaderSize;
        countryCodes = languageCodes + qsizetype(languages) * 4;
        regionTable = countryCodes + qsizetype(countries) * 2;
        layers[0] = regionTable + qsizetype(regions) * regionSize();
        layers[1] = layers[0] + layerSizes[0];
        pool = reinterpret_cast<const char*>(layers[1] + layerSizes[1]);
        return true;
    }

    QString text(quint32 offset) const {
        if (offset >= poolSize)
            return {};
        return QString::fromUtf8(pool + offset);
    }

    // The rings of one cell: `visit(owner, points)` for each, the points in the cell's units.
    // Damaged data ends the cell early.
    template <typename Visit>
    void forEachRing(int layer, int row, int column, Visit&& visit) const {
        const uchar* offsets = layers[layer];
        const quint32 cellsSize = layerSizes[layer] - quint32(kColumns * kRows + 1) * 4;
        const uchar* cells = offsets + qsizetype(kColumns * kRows + 1) * 4;
        const int index = row * kColumns + column;
        const quint32 first = readU32(offsets + index * 4);
        const quint32 last = readU32(offsets + (index + 1) * 4);
        if (first >= last || last > cellsSize)
            return;
        VarintCursor cell{cells + first, cells + last};
        QVarLengthArray<QPoint, 512> points;
        const quint64 rings = cell.varint();
        for (quint64 r = 0; r < rings && cell.ok; ++r) {
            const quint32 owner = quint32(cell.varint());
            const quint64 count = cell.varint();
            if (!cell.ok || count > quint64(cell.end - cell.p))
                return;
            points.resize(count);
            // Unsigned sums: damaged deltas wrap instead of overflowing.
            quint32 x = 0, y = 0;
            for (quint64 i = 0; i < count; ++i) {
                x += quint32(cell.svarint());
                y += quint32(cell.svarint());
                points[i] = QPoint(qint32(x), qint32(y));
            }
            if (!cell.ok)
                return;
            visit(owner, points);
        }
    }

    static bool inRange(const Coordinate& c) {
        return !std::isnan(c.latitude) && !std::isnan(c.longitude) && std::abs(c.latitude) <= 90 &&
               std::abs(c.longitude) <= 180;
    }

    // The owner whose area holds the point in a layer or, failing that, whose area is nearest
    // within `withinKm`; only owners that `accept` takes count. kNone when there is none.
    template <typename Accept>
    quint32 ownerAt(int layer, const Coordinate& c, double withinKm, Accept&& accept) const {
        if (!inRange(c))
            return kNone;
        const int row = std::clamp(int(std::floor((c.latitude + 90) / kCell)), 0, kRows - 1);
        const int column =
            std::clamp(int(std::floor((c.longitude + 180) / kCell)), 0, kColumns - 1);
        // The point in the cell's units.
        const double px = (c.longitude - (-180 + column * kCell)) * kUnits;
        const double py = (c.latitude - (-90 + row * kCell)) * kUnits;
        QVarLengthArray<std::pair<quint32, int>, 16> windings;
        forEachRing(layer, row, column, [&](quint32 owner, const auto& points) {
            if (!accept(owner))
                return;
            int winding = 0;
            for (qsizetype i = 0, j = points.size() - 1; i < points.size(); j = i++)
                winding +=
                    crossing(points[j].x(), points[j].y(), points[i].x(), points[i].y(), px, py);
            if (winding == 0)
                return;
            auto it = std::find_if(windings.begin(), windings.end(),
                                   [owner](const auto& w) { return w.first == owner; });
            if (it == windings.end())
                windings.append({owner, winding});
            else
                it->second += winding;
        });
        for (const auto& [owner, winding] : windings)
            if (winding != 0)
                return owner;
        return withinKm > 0 ? nearestOwner(layer, c, withinKm, accept) : kNone;
    }

    // The owner whose outline passes nearest the point, within `withinKm`, over the cells
    // that reach that far. The pieces of an area are clipped to their cells; the edges along
    // a cell's side are cuts, not outlines, and are left out.
    template <typename Accept>
    quint32 nearestOwner(int layer, const Coordinate& c, double withinKm, Accept&& accept) const {
        constexpr double kKmPerDegree = 111.2;
        constexpr int kSide = int(kCell * kUnits);
        const double shrink = std::max(0.01, std::cos(c.latitude * M_PI / 180));
        const double reachLat = withinKm / kKmPerDegree;
        const double reachLng = std::min(180.0, reachLat / shrink);
        const int row0 =
            std::clamp(int(std::floor((c.latitude - reachLat + 90) / kCell)), 0, kRows - 1);
        const int row1 =
            std::clamp(int(std::floor((c.latitude + reachLat + 90) / kCell)), 0, kRows - 1);
        const int column0 = int(std::floor((c.longitude - reachLng + 180) / kCell));
        const int column1 = std::min(int(std::floor((c.longitude + reachLng + 180) / kCell)),
                                     column0 + kColumns - 1);
        double best = withinKm * withinKm; // squared km
        quint32 bestOwner = kNone;
        for (int row = row0; row <= row1; ++row) {
            for (int col = column0; col <= column1; ++col) {
                const int column = (col % kColumns + kColumns) % kColumns;
                // The cell's corner in km from the point (a cell across the 180th meridian
                // is taken on the point's side of it).
                const double west = -180 + col * kCell;
                const double ox = (west - c.longitude) * shrink * kKmPerDegree;
                const double oy = (-90 + row * kCell - c.latitude) * kKmPerDegree;
                const double sx = shrink * kKmPerDegree / kUnits;
                const double sy = kKmPerDegree / kUnits;
                forEachRing(layer, row, column, [&](quint32 owner, const auto& points) {
                    if (!accept(owner))
                        return;
                    for (qsizetype i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                        const QPoint a = points[j], b = points[i];
                        if ((a.x() == b.x() && (a.x() == 0 || a.x() == kSide)) ||
                            (a.y() == b.y() && (a.y() == 0 || a.y() == kSide)))
                            continue;
                        const double d = squaredToSegment(ox + a.x() * sx, oy + a.y() * sy,
                                                          ox + b.x() * sx, oy + b.y() * sy);
                        if (d < best) {
                            best = d;
                            bestOwner = owner;
                        }
                    }
                });
            }
        }
        return bestOwner;
    }

    // The squared distance from the origin to the segment from (ax, ay) to (bx, by).
    static double squaredToSegment(double ax, double ay, double bx, double by) {
        const double dx = bx - ax, dy = by - ay;
        const double length2 = dx * dx + dy * dy;
        double t = length2 > 0 ? -(ax * dx + ay * dy) / length2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double x = ax + t * dx, y = ay + t * dy;
        return x * x + y * y;
    }

    // The winding number's share of one edge: +1 for an edge crossing upwards with the point
    // on its left, -1 downwards with the point on its right.
    static int crossing(double x0, double y0, double x1, double y1, double px, double py) {
        const double side = (x1 - x0) * (py - y0) - (px - x0) * (y1 - y0);
        if (y0 <= py) {
            if (y1 > py && side > 0)
                return 1;
        } else if (y1 <= py && side < 0) {
            return -1;
        }
        return 0;
    }

    QString countryCode(quint32 country) const {
        if (country >= countries)
            return {};
        return QString::fromLatin1(reinterpret_cast<const char*>(countryCodes + country * 2), 2);
    }

    // The index of a country code, or kNone.
    quint32 countryIndex(const QString& code) const {
        if (code.size() != 2)
            return kNone;
        const QByteArray latin = code.toLatin1();
        for (quint32 i = 0; i < countries; ++i)
            if (std::memcmp(countryCodes + i * 2, latin.constData(), 2) == 0)
                return i;
        return kNone;
    }

    quint32 countryOfRegion(quint32 region) const {
        if (region >= regions)
            return kNone;
        const quint16 country = readU16(regionTable + qsizetype(region) * regionSize());
        return country == 0xffff ? kNone : country;
    }

    QString regionName(quint32 region, const QString& language) const {
        if (region >= regions)
            return {};
        const uchar* entry = regionTable + qsizetype(region) * regionSize();
        // "pt_BR" is looked for as itself and as "pt"; Chinese in traditional script as "zht".
        QStringList wanted{language, language.section(QLatin1Char('_'), 0, 0)};
        if (language.startsWith(QLatin1String("zh_TW")) ||
            language.startsWith(QLatin1String("zh_HK")) || language.contains(QLatin1String("Hant")))
            wanted.prepend(QStringLiteral("zht"));
        for (const QString& code : std::as_const(wanted)) {
            const QByteArray latin = code.toLatin1();
            if (latin.isEmpty() || latin.size() > 4)
                continue;
            for (quint32 i = 0; i < languages; ++i) {
                const char* known = reinterpret_cast<const char*>(languageCodes + i * 4);
                if (qstrncmp(known, latin.constData(), 4) == 0 &&
                    (latin.size() == 4 || known[latin.size()] == 0)) {
                    const quint32 offset = readU32(entry + 4 + 4 * (1 + i));
                    if (offset != kNone)
                        return text(offset);
                }
            }
        }
        return text(readU32(entry + 4));
    }
};

const RegionIndex* RegionIndex::shared() {
    static const RegionIndex* const index =
        LocationData::openIndex<RegionIndex>(QStringLiteral("regions.bin"));
    return index;
}

RegionIndex::RegionIndex(const QString& path) : d(std::make_unique<Data>()) {
    if (!d->open(path))
        d->base = nullptr;
}

RegionIndex::~RegionIndex() = default;

bool RegionIndex::isValid() const {
    return d->base != nullptr;
}

QString RegionIndex::countryAt(const Coordinate& coordinate, double withinKm) const {
    if (!isValid())
        return {};
    const quint32 country = d->ownerAt(0, coordinate, withinKm, [](quint32) { return true; });
    return d->countryCode(country);
}

quint32 RegionIndex::regionAt(const Coordinate& coordinate, const QString& countryCode,
                              double withinKm) const {
    if (!isValid())
        return kNoRegion;
    if (countryCode.isEmpty())
        return d->ownerAt(1, coordinate, withinKm, [](quint32) { return true; });
    // Region outlines and the land's differ by a few hundred metres along a border: only the
    // regions of the country the point is in count.
    const quint32 country = d->countryIndex(countryCode);
    if (country == kNone)
        return kNoRegion;
    return d->ownerAt(1, coordinate, withinKm,
                      [&](quint32 region) { return d->countryOfRegion(region) == country; });
}

QString RegionIndex::regionName(quint32 region, const QString& language) const {
    if (!isValid())
        return {};
    return d->regionName(region, language);
}
