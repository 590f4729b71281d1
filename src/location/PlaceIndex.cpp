#include "location/PlaceIndex.h"

#include "location/private/LocationData.h"

#include <QFile>
#include <QVarLengthArray>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// places.bin, little-endian, written by resources/location/build-data.mjs:
//   "LVPLACE3"
//   u32 placeCount, countryCount, regionCount, poolSize
//   u32 cellStart[360 * 180 + 1]    one-degree cells, row (latitude + 90) major
//   u32 cellLargest[360 * 180]      the population of each cell's largest place (districts
//                                   aside)
//   placeCount x { i32 lat*1e6, i32 lng*1e6, u32 name, u32 region, u32 area, u32 population,
//                  u16 country, u16 flags (1: seat, 2: section) }   sorted by cell
//                                   region: the gazetteer's first-level region (an index
//                                   below); area: the region of regions.bin the place lies in
//                                   (built in the same run), 0xffffffff when none
//   countryCount x char[2]
//   regionCount x u32               pool offsets of the region names
//   pool: UTF-8 texts, each ending in NUL
namespace {

constexpr int kColumns = 360;
constexpr int kRows = 180;
constexpr quint32 kNone = 0xffffffffu;
constexpr double kEarthRadiusKm = 6371.0088;
constexpr qsizetype kHeaderSize = 8 + 4 * 4;
constexpr quint16 kSeat = 1;
constexpr quint16 kSection = 2;
constexpr qsizetype kPlaceSize = 28;

quint32 readU32(const uchar* p) {
    quint32 v;
    std::memcpy(&v, p, 4);
    return qFromLittleEndian(v);
}

qint32 readI32(const uchar* p) {
    return static_cast<qint32>(readU32(p));
}

double haversineKm(double lat1, double lng1, double lat2, double lng2) {
    const double rad = M_PI / 180;
    const double dLat = (lat2 - lat1) * rad;
    const double dLng = (lng2 - lng1) * rad;
    const double a =
        std::sin(dLat / 2) * std::sin(dLat / 2) +
        std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::sin(dLng / 2) * std::sin(dLng / 2);
    return 2 * kEarthRadiusKm * std::asin(std::min(1.0, std::sqrt(a)));
}

// The squared distance between two points in degrees of latitude, on a flat approximation
// (longitude shrunk by `shrink`, the cosine of the latitude; across the 180th meridian the
// short way): a few multiplications where the great circle costs trigonometry, and the same
// order at the distances compared here.
double flatSquared(const Coordinate& p, const Coordinate& c, double shrink) {
    double dLng = std::abs(p.longitude - c.longitude);
    if (dLng > 180)
        dLng = 360 - dLng;
    const double dLat = p.latitude - c.latitude;
    return dLat * dLat + dLng * dLng * shrink * shrink;
}

} // namespace

struct PlaceIndex::Data {
    QFile file;
    const uchar* base = nullptr;
    qsizetype size = 0;
    quint32 count = 0;
    quint32 countries = 0;
    quint32 regions = 0;
    quint32 poolSize = 0;
    const uchar* starts = nullptr;
    const uchar* largest = nullptr;
    const uchar* places = nullptr;
    const uchar* countryCodes = nullptr;
    const uchar* regionNames = nullptr;
    const char* pool = nullptr;

    bool open(const QString& path) {
        file.setFileName(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
            return false;
        size = file.size();
        if (size < kHeaderSize)
            return false;
        base = file.map(0, size);
        if (!base || std::memcmp(base, "LVPLACE3", 8) != 0)
            return false;
        count = readU32(base + 8);
        countries = readU32(base + 12);
        regions = readU32(base + 16);
        poolSize = readU32(base + 20);
        const qint64 expected = kHeaderSize + qint64(kColumns * kRows + 1) * 4 +
                                qint64(kColumns * kRows) * 4 + qint64(count) * kPlaceSize +
                                qint64(countries) * 2 + qint64(regions) * 4 + poolSize;
        if (expected != size || poolSize == 0 || base[size - 1] != 0)
            return false;
        starts = base + kHeaderSize;
        largest = starts + (kColumns * kRows + 1) * 4;
        places = largest + kColumns * kRows * 4;
        countryCodes = places + qsizetype(count) * kPlaceSize;
        regionNames = countryCodes + qsizetype(countries) * 2;
        pool = reinterpret_cast<const char*>(regionNames + qsizetype(regions) * 4);
        return readU32(starts + kColumns * kRows * 4) == count;
    }

    QString text(quint32 offset) const {
        if (offset >= poolSize)
            return {};
        return QString::fromUtf8(pool + offset);
    }

    // The places of one cell as a range of indices.
    std::pair<quint32, quint32> cell(int row, int column) const {
        const int index = row * kColumns + column;
        const quint32 first = readU32(starts + index * 4);
        const quint32 last = readU32(starts + (index + 1) * 4);
        return {std::min(first, count), std::min(std::max(first, last), count)};
    }

    Coordinate coordinateOf(quint32 i) const {
        const uchar* p = places + qsizetype(i) * kPlaceSize;
        return {readI32(p) / 1e6, readI32(p + 4) / 1e6};
    }

    quint32 largestIn(int row, int column) const {
        return readU32(largest + (row * kColumns + column) * 4);
    }
    quint32 areaOf(quint32 i) const { return readU32(places + qsizetype(i) * kPlaceSize + 16); }
    quint32 populationOf(quint32 i) const {
        return readU32(places + qsizetype(i) * kPlaceSize + 20);
    }
    quint16 countryOf(quint32 i) const {
        const uchar* p = places + qsizetype(i) * kPlaceSize;
        return quint16(p[24] | (p[25] << 8));
    }
    quint16 flagsOf(quint32 i) const {
        const uchar* p = places + qsizetype(i) * kPlaceSize;
        return quint16(p[26] | (p[27] << 8));
    }
    // The index of a country code in the file, or -1.
    int countryIndex(const QString& code) const {
        if (code.size() != 2)
            return -1;
        const QByteArray latin = code.toLatin1();
        for (quint32 i = 0; i < countries; ++i)
            if (std::memcmp(countryCodes + i * 2, latin.constData(), 2) == 0)
                return int(i);
        return -1;
    }

    // A place found for a coordinate, with its distance from it; none for kNone.
    std::optional<Place> found(quint32 i, const Coordinate& from) const {
        if (i == kNone)
            return std::nullopt;
        Place found = place(i);
        found.distanceKm = haversineKm(from.latitude, from.longitude, found.coordinate.latitude,
                                       found.coordinate.longitude);
        return found;
    }

    Place place(quint32 i) const {
        const uchar* p = places + qsizetype(i) * kPlaceSize;
        Place place;
        place.coordinate = coordinateOf(i);
        place.name = text(readU32(p + 8));
        const quint32 region = readU32(p + 12);
        if (region != kNone && region < regions)
            place.region = text(readU32(regionNames + region * 4));
        place.area = areaOf(i);
        place.population = populationOf(i);
        const quint16 country = countryOf(i);
        if (country < countries)
            place.countryCode =
                QString::fromLatin1(reinterpret_cast<const char*>(countryCodes + country * 2), 2);
        place.seat = flagsOf(i) & kSeat;
        place.section = flagsOf(i) & kSection;
        return place;
    }
};

const PlaceIndex* PlaceIndex::shared() {
    static const PlaceIndex* const index =
        LocationData::openIndex<PlaceIndex>(QStringLiteral("places.bin"));
    return index;
}

PlaceIndex::PlaceIndex(const QString& path) : d(std::make_unique<Data>()) {
    if (!d->open(path))
        d->base = nullptr;
}

PlaceIndex::~PlaceIndex() = default;

bool PlaceIndex::isValid() const {
    return d->base != nullptr;
}

int PlaceIndex::count() const {
    return isValid() ? int(d->count) : 0;
}

std::optional<Place> PlaceIndex::nearest(const Coordinate& c) const {
    if (!isValid() || d->count == 0 || std::isnan(c.latitude) || std::isnan(c.longitude) ||
        std::abs(c.latitude) > 90 || std::abs(c.longitude) > 180)
        return std::nullopt;
    const int row0 = std::clamp(int(std::floor(c.latitude + 90)), 0, kRows - 1);
    const int column0 = std::clamp(int(std::floor(c.longitude + 180)), 0, kColumns - 1);
    // Candidates are compared on the flat approximation (see flatSquared).
    const double shrink = std::cos(c.latitude * M_PI / 180);
    double best = std::numeric_limits<double>::infinity(); // squared flat degrees
    quint32 bestIndex = kNone;
    // Rings of cells around the point's cell, until no farther ring can hold a nearer place.
    for (int ring = 0; ring <= kColumns / 2; ++ring) {
        if (ring > 0 && bestIndex != kNone) {
            // Every cell of this ring is at least ring - 1 degrees away in latitude or in
            // longitude, which the flat distance counts at `shrink`.
            const double lowerBound = (ring - 1) * shrink;
            if (lowerBound > 0 && best <= lowerBound * lowerBound)
                break;
        }
        for (int dr = -ring; dr <= ring; ++dr) {
            const int row = row0 + dr;
            if (row < 0 || row >= kRows)
                continue;
            const bool edgeRow = std::abs(dr) == ring;
            for (int dc = -ring; dc <= ring; dc += edgeRow ? 1 : 2 * std::max(ring, 1)) {
                const int column = ((column0 + dc) % kColumns + kColumns) % kColumns;
                const auto [first, last] = d->cell(row, column);
                for (quint32 i = first; i < last; ++i) {
                    if (d->flagsOf(i) & kSection)
                        continue;
                    const double flat = flatSquared(d->coordinateOf(i), c, shrink);
                    if (flat < best) {
                        best = flat;
                        bestIndex = i;
                    }
                }
                if (ring == 0)
                    break;
            }
        }
    }
    return d->found(bestIndex, c);
}

namespace {

// No town reaches farther than this from its centre: the largest cities' centres are not
// 100 km across.
constexpr double kLargestReachKm = 40;
constexpr double kKmPerDegree = 111.2;

} // namespace

double PlaceIndex::reachKm(quint32 population, double minimumKm) {
    // The radius of a town at an urban density of about 2000 people a square kilometre.
    constexpr double kKmPerSqrtPerson = 0.0126;
    return std::clamp(kKmPerSqrtPerson * std::sqrt(double(population)), minimumKm, kLargestReachKm);
}

std::optional<Place> PlaceIndex::town(const Coordinate& c, const QString& countryCode,
                                      double withinKm, quint32 area) const {
    if (!isValid() || std::isnan(c.latitude) || std::isnan(c.longitude) ||
        std::abs(c.latitude) > 90 || std::abs(c.longitude) > 180 || !(withinKm > 0))
        return std::nullopt;
    const int country = countryCode.isEmpty() ? -1 : d->countryIndex(countryCode);
    if (!countryCode.isEmpty() && country < 0)
        return std::nullopt;
    // A place is scored by its distance in units of its reach: below 1 the point is in it.
    constexpr double kMinimumReachKm = 2.0;
    const double degrees = withinKm / kKmPerDegree;
    const double shrink = std::max(0.01, std::cos(c.latitude * M_PI / 180));
    const double span = std::min(180.0, degrees / shrink);
    const int row0 = std::clamp(int(std::floor(c.latitude - degrees + 90)), 0, kRows - 1);
    const int row1 = std::clamp(int(std::floor(c.latitude + degrees + 90)), 0, kRows - 1);
    const int column0 = int(std::floor(c.longitude - span + 180));
    const int column1 = std::min(int(std::floor(c.longitude + span + 180)), column0 + kColumns - 1);
    // The cells nearest first: a place farther than the best score times the largest reach
    // cannot score better, so once a town holds the point the far cells are not read.
    struct Near {
        double km;
        int row;
        int column;
    };
    QVarLengthArray<Near, 64> cells;
    for (int row = row0; row <= row1; ++row) {
        const double south = row - 90.0;
        const double dLat = std::max({0.0, south - c.latitude, c.latitude - (south + 1)});
        for (int col = column0; col <= column1; ++col) {
            const double west = col - 180.0;
            const double dLng = std::max({0.0, west - c.longitude, c.longitude - (west + 1)});
            const double km = kKmPerDegree * std::sqrt(dLat * dLat + dLng * dLng * shrink * shrink);
            if (km <= withinKm)
                cells.append({km, row, (col % kColumns + kColumns) % kColumns});
        }
    }
    std::sort(cells.begin(), cells.end(), [](const Near& a, const Near& b) { return a.km < b.km; });
    double bestScore = std::numeric_limits<double>::infinity();
    quint32 bestIndex = kNone;
    for (const Near& cell : cells) {
        if (cell.km > bestScore * kLargestReachKm)
            break;
        // No town of the cell reaches far enough to beat the best.
        if (cell.km > bestScore * reachKm(d->largestIn(cell.row, cell.column), kMinimumReachKm))
            continue;
        const auto [first, last] = d->cell(cell.row, cell.column);
        for (quint32 i = first; i < last; ++i) {
            if (country >= 0 && d->countryOf(i) != country)
                continue;
            if (d->flagsOf(i) & kSection)
                continue;
            // A place of another region is not the town a point is in, however large
            // (New York City seen from Jersey City); a place outside every region counts.
            if (area != kNone && d->areaOf(i) != kNone && d->areaOf(i) != area)
                continue;
            const double km = kKmPerDegree * std::sqrt(flatSquared(d->coordinateOf(i), c, shrink));
            if (km > withinKm || km > bestScore * kLargestReachKm)
                continue;
            const double score = km / reachKm(d->populationOf(i), kMinimumReachKm);
            if (score < bestScore) {
                bestScore = score;
                bestIndex = i;
            }
        }
    }
    return d->found(bestIndex, c);
}

QList<PlaceIndex::Located> PlaceIndex::locate(double south, double west, double north, double east,
                                              int limit) const {
    QList<Located> found;
    if (!isValid() || limit <= 0)
        return found;
    const int row0 = std::clamp(int(std::floor(south + 90)), 0, kRows - 1);
    const int row1 = std::clamp(int(std::floor(north + 90)), 0, kRows - 1);
    if (east < west)
        east += 360;
    const int column0 = int(std::floor(west + 180));
    const int column1 = std::min(int(std::floor(east + 180)), column0 + kColumns - 1);
    for (int row = row0; row <= row1; ++row) {
        for (int col = column0; col <= column1; ++col) {
            const int column = (col % kColumns + kColumns) % kColumns;
            const auto [first, last] = d->cell(row, column);
            for (quint32 i = first; i < last; ++i) {
                Coordinate p = d->coordinateOf(i);
                while (p.longitude < west)
                    p.longitude += 360;
                if (p.latitude < south || p.latitude > north || p.longitude > east)
                    continue;
                found.append({i, p});
                if (found.size() >= limit)
                    return found;
            }
        }
    }
    return found;
}

QList<Place> PlaceIndex::placesIn(double south, double west, double north, double east,
                                  int limit) const {
    QList<Place> found;
    for (const Located& located : locate(south, west, north, east, limit))
        found.append(place(located.entry));
    return found;
}

Place PlaceIndex::place(quint32 entry) const {
    return isValid() && entry < d->count ? d->place(entry) : Place();
}
