/*
 * Maps the land file into memory, checks its level table once and decodes ring geometry from its
 * cells on demand. open() fills a list of levels whose pointers lead straight into the mapping, so
 * they are good only as long as the QFile beside them. forEachRing() turns a box into rows and
 * columns, finds the byte range of each cell in the offset table and decodes it with VarintCursor
 * into buffers reused from ring to ring. The const methods change no member, which lets threads
 * share one instance.
 */
#include "location/private/OfflineMapData.h"

#include "location/private/LocationData.h"
#include "location/private/VarintCursor.h"

#include <QFile>
#include <QList>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <vector>

// land.bin, little-endian, written by resources/location/build-data.mjs:
//   "LVLAND02", u32 levelCount
//   levelCount x { f32 tolerance, f32 cellDegrees, u32 unitsPerDegree, u32 columns, u32 rows,
//                  u32 offsetsAt, u32 dataAt }
//   per level: u32 cellOffset[columns * rows + 1] (relative to dataAt), then the cells.
//   A cell (row-major from -180/-90): varint ringCount, per ring: varint pointCount,
//   varint runCount, runCount x varint (length * 4 + edge kind), then pointCount x
//   (zigzag varint dx, dy) from the cell's south-west corner in 1/units degrees.
namespace {

// Eight bytes of signature and the 4-byte level count.
constexpr qsizetype kHeader = 12;
constexpr qsizetype kLevelEntry = 28;

// Copies the bytes out instead of casting the pointer, since an address in the mapping need not be
// a multiple of 4.
quint32 readU32(const uchar* p) {
    quint32 v;
    std::memcpy(&v, p, 4);
    return qFromLittleEndian(v);
}

// The byte order is put right on the integer bits first; only then are they taken as a float.
float readF32(const uchar* p) {
    const quint32 bits = readU32(p);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

} // namespace

struct OfflineMapData::Data {
    struct Level {
        double tolerance = 0;
        double cell = 0;
        double units = 0;
        int columns = 0;
        int rows = 0;
        const uchar* offsets = nullptr;
        const uchar* data = nullptr;
        quint32 dataSize = 0;
    };

    QFile file;
    const uchar* base = nullptr;
    QList<Level> levels;

    bool open(const QString& path) {
        file.setFileName(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
            return false;
        const qint64 size = file.size();
        if (size < kHeader)
            return false;
        base = file.map(0, size);
        if (!base || std::memcmp(base, "LVLAND02", 8) != 0)
            return false;
        const quint32 count = readU32(base + 8);
        // The table must fit before an entry is read: two levels need 12 + 2 * 28 = 68 bytes.
        if (count == 0 || count > 16 || kHeader + count * kLevelEntry > size)
            return false;
        for (quint32 i = 0; i < count; ++i) {
            const uchar* e = base + kHeader + i * kLevelEntry;
            Level level;
            level.tolerance = readF32(e);
            level.cell = readF32(e + 4);
            level.units = readU32(e + 8);
            level.columns = int(readU32(e + 12));
            level.rows = int(readU32(e + 16));
            const quint32 offsetsAt = readU32(e + 20);
            const quint32 dataAt = readU32(e + 24);
            const qint64 cells = qint64(level.columns) * level.rows;
            // The offset table has cells + 1 entries, because a cell ends where the next one
            // starts and the last cell needs an end too. The sums are done in 64 bits, so large
            // offsets cannot wrap past the size check.
            if (level.cell <= 0 || level.units <= 0 || cells <= 0 || cells > 1 << 20 ||
                offsetsAt + (cells + 1) * 4 > size || dataAt > size)
                return false;
            level.offsets = base + offsetsAt;
            level.data = base + dataAt;
            // The extra last offset is the end of the last cell and so the size of all cell data;
            // forEachRing() checks each cell's range against it.
            level.dataSize = readU32(level.offsets + cells * 4);
            if (dataAt + qint64(level.dataSize) > size)
                return false;
            levels.append(level);
        }
        return true;
    }
};

const OfflineMapData* OfflineMapData::shared() {
    // A failed open is remembered as null, so the file is not tried again in this process.
    static const OfflineMapData* data = [] {
        auto* opened = new OfflineMapData(LocationData::pathOf(QStringLiteral("land.bin")));
        if (opened->isValid())
            return opened;
        delete opened;
        return static_cast<OfflineMapData*>(nullptr);
    }();
    return data;
}

OfflineMapData::OfflineMapData(const QString& path) : d(std::make_unique<Data>()) {
    // Levels read before a bad entry are dropped too: the object has either the whole table or
    // none of it.
    if (!d->open(path))
        d->levels.clear();
}

OfflineMapData::~OfflineMapData() = default;

bool OfflineMapData::isValid() const {
    return !d->levels.isEmpty();
}

int OfflineMapData::levelCount() const {
    return int(d->levels.size());
}

double OfflineMapData::tolerance(int level) const {
    return level >= 0 && level < d->levels.size() ? d->levels[level].tolerance : 0;
}

int OfflineMapData::levelFor(double degreesPerPixel) const {
    for (int i = 0; i < d->levels.size(); ++i)
        if (d->levels[i].tolerance <= 1.2 * degreesPerPixel)
            return i;
    return int(d->levels.size()) - 1;
}

bool OfflineMapData::forEachRing(int levelIndex, double south, double west, double north,
                                 double east, const std::function<void(const Ring&)>& visit) const {
    if (levelIndex < 0 || levelIndex >= d->levels.size())
        return false;
    const Data::Level& level = d->levels[levelIndex];
    // Latitude 90 falls one past the last row (180 / 10 = 18 with 18 rows of 10 degrees), so rows
    // are clamped.
    const int row0 = std::clamp(int(std::floor((south + 90) / level.cell)), 0, level.rows - 1);
    const int row1 = std::clamp(int(std::floor((north + 90) / level.cell)), 0, level.rows - 1);
    // Columns stay unwrapped here, so a box across the 180th meridian is still one rising range.
    // The end is held to one turn, so no cell is visited twice.
    const int col0 = int(std::floor((west + 180) / level.cell));
    const int col1 = std::min(int(std::floor((east + 180) / level.cell)), col0 + level.columns - 1);

    std::vector<double> points;
    std::vector<unsigned char> kinds;
    for (int row = row0; row <= row1; ++row) {
        for (int col = col0; col <= col1; ++col) {
            // The remainder of a negative number is negative in C++, hence the second step. With
            // 36 columns of 10 degrees, column -1 becomes 35 with a shift of -360, and its west
            // edge lies at -180 + 350 - 360 = -190.
            const int wrapped = ((col % level.columns) + level.columns) % level.columns;
            const double shift = (col - wrapped) / level.columns * 360.0;
            const qint64 index = qint64(row) * level.columns + wrapped;
            const quint32 begin = readU32(level.offsets + index * 4);
            const quint32 end = readU32(level.offsets + (index + 1) * 4);
            if (begin > end || end > level.dataSize)
                return false;
            if (begin == end)
                continue;
            const double originLon = -180 + wrapped * level.cell + shift;
            const double originLat = -90 + row * level.cell;
            VarintCursor cursor{level.data + begin, level.data + end};
            const quint64 rings = cursor.varint();
            for (quint64 r = 0; r < rings && cursor.ok; ++r) {
                const quint64 count = cursor.varint();
                const quint64 runs = cursor.varint();
                // A point takes at least two bytes, so a count above the cell's byte length is
                // damage. This is tested before the buffers are sized from it.
                if (!cursor.ok || count > quint64(end - begin) || runs > count)
                    return false;
                kinds.assign(count, Coast);
                quint64 filled = 0;
                for (quint64 k = 0; k < runs && cursor.ok; ++k) {
                    // The low two bits are the edge kind, the rest the run length: 41 is ten edges
                    // of kind 1, Border. Points that no run covers keep Coast.
                    const quint64 run = cursor.varint();
                    const quint64 length = run >> 2;
                    if (filled + length > count)
                        return false;
                    std::fill_n(kinds.begin() + qsizetype(filled), length,
                                static_cast<unsigned char>(run & 3));
                    filled += length;
                }
                points.resize(count * 2);
                qint64 x = 0;
                qint64 y = 0;
                for (quint64 i = 0; i < count && cursor.ok; ++i) {
                    // Each delta counts from the previous point, the first from the cell's corner.
                    // Summing integers keeps rounding errors from adding up: with 1000 units per
                    // degree, deltas 500 and 250 give 0.5 and 0.75 degrees.
                    x += cursor.svarint();
                    y += cursor.svarint();
                    points[i * 2] = originLon + x / level.units;
                    points[i * 2 + 1] = originLat + y / level.units;
                }
                // `ok` stays false once set, so this also catches a run list that broke off, and a
                // half-read ring is not passed on.
                if (!cursor.ok)
                    return false;
                // The ring points into the reused buffers; a visitor must copy what it wants to
                // keep after the call.
                visit({points.data(), kinds.data(), int(count)});
            }
        }
    }
    return true;
}
