#include "location/RegionIndex.h"

#include "location/private/LocationData.h"

#include <QFile>
#include <QVarLengthArray>
#include <QtEndian>

#include <cmath>
#include <cstring>

// regions.bin, little-endian, written by resources/location/build-data.mjs:
//   "LVREGN01"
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

// A layer's cells: reads varints within the cell's bytes only, so damaged data ends a cell
// early instead of reading past it.
struct Cell {
    const uchar* at;
    const uchar* end;
    bool ok = true;

    quint32 varint() {
        quint32 value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            if (at >= end) {
                ok = false;
                return 0;
            }
            const uchar b = *at++;
            value |= quint32(b & 0x7f) << shift;
            if (b < 0x80)
                return value;
        }
        ok = false;
        return 0;
    }
    qint32 svarint() {
        const quint32 v = varint();
        return (v & 1) ? -qint32((v + 1) / 2) : qint32(v / 2);
    }
};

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
        if (!base || std::memcmp(base, "LVREGN01", 8) != 0)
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

    // The owner whose area holds the point in a layer, or kNone.
    quint32 ownerAt(int layer, const Coordinate& c) const {
        if (std::isnan(c.latitude) || std::isnan(c.longitude) || std::abs(c.latitude) > 90 ||
            std::abs(c.longitude) > 180)
            return kNone;
        const int row = std::clamp(int(std::floor((c.latitude + 90) / kCell)), 0, kRows - 1);
        const int column =
            std::clamp(int(std::floor((c.longitude + 180) / kCell)), 0, kColumns - 1);
        const uchar* offsets = layers[layer];
        const quint32 cellsSize = layerSizes[layer] - quint32(kColumns * kRows + 1) * 4;
        const uchar* cells = offsets + qsizetype(kColumns * kRows + 1) * 4;
        const int index = row * kColumns + column;
        const quint32 first = readU32(offsets + index * 4);
        const quint32 last = readU32(offsets + (index + 1) * 4);
        if (first >= last || last > cellsSize)
            return kNone;
        // The point in the cell's units.
        const double px = (c.longitude - (-180 + column * kCell)) * kUnits;
        const double py = (c.latitude - (-90 + row * kCell)) * kUnits;
        Cell cell{cells + first, cells + last};
        QVarLengthArray<std::pair<quint32, int>, 16> windings;
        const quint32 rings = cell.varint();
        for (quint32 r = 0; r < rings && cell.ok; ++r) {
            const quint32 owner = cell.varint();
            const quint32 count = cell.varint();
            if (!cell.ok || count > quint32(cell.end - cell.at))
                break;
            qint64 x = 0, y = 0;
            qint64 firstX = 0, firstY = 0;
            double prevX = 0, prevY = 0;
            int winding = 0;
            for (quint32 i = 0; i < count; ++i) {
                x += cell.svarint();
                y += cell.svarint();
                if (i == 0) {
                    firstX = x;
                    firstY = y;
                } else {
                    winding += crossing(prevX, prevY, double(x), double(y), px, py);
                }
                prevX = double(x);
                prevY = double(y);
            }
            if (!cell.ok)
                break;
            winding += crossing(prevX, prevY, double(firstX), double(firstY), px, py);
            if (winding == 0)
                continue;
            auto it = std::find_if(windings.begin(), windings.end(),
                                   [owner](const auto& w) { return w.first == owner; });
            if (it == windings.end())
                windings.append({owner, winding});
            else
                it->second += winding;
        }
        for (const auto& [owner, winding] : windings)
            if (winding != 0)
                return owner;
        return kNone;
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
    static const RegionIndex* index = [] {
        auto* opened = new RegionIndex(LocationData::pathOf(QStringLiteral("regions.bin")));
        if (opened->isValid())
            return opened;
        delete opened;
        return static_cast<RegionIndex*>(nullptr);
    }();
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

QString RegionIndex::countryAt(const Coordinate& coordinate) const {
    if (!isValid())
        return {};
    return d->countryCode(d->ownerAt(0, coordinate));
}

QString RegionIndex::regionAt(const Coordinate& coordinate, const QString& language) const {
    if (!isValid())
        return {};
    return d->regionName(d->ownerAt(1, coordinate), language);
}
