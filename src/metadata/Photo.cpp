/*
 * Turns an image's property dictionary into the sections its page shows, its pixel size and its
 * signed location. The constructor does all the work, in an order that matters: parseAllList()
 * reads the dictionary as stored, then initGPS() rewrites the latitude and longitude in the
 * model's own copy. Most sections take the same path: appendRows() picks the entries whose keys
 * stand in a PhotoKeys list, sortRows() orders them by title, and sectionOf() drops a section
 * without rows. The GPS section builds its rows key by key instead.
 */
#include "metadata/Photo.h"

#include "format/Localizer.h"
#include "format/TextNumber.h"
#include "format/ValueManager.h"
#include "metadata/PropertyGroups.h"
#include "metadata/private/PhotoKeys.h"
#include "settings/SettingInstance.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

const QString kGPS = PropertyGroups::kGps;

// Rows of a sorted section go by their titles, compared by UTF-16 code unit
// (upper case before lower case, a prefix before the longer text).
void sortRows(QList<SectionValue>& rows) {
    // In the PNG section "sRGBIntent" comes after "YPixelsPerMeter", since a lower-case "s" has a
    // higher code than "Y". Rows with equal titles keep the order in which they were appended.
    std::stable_sort(rows.begin(), rows.end(), [](const SectionValue& a, const SectionValue& b) {
        return QString::compare(a.title(), b.title(), Qt::CaseSensitive) < 0;
    });
}

std::optional<SectionValue> sectionOf(const QString& title, const QList<SectionValue>& rows) {
    // No rows means no section at all, so the page shows no bare heading for a group without
    // listed keys.
    if (rows.isEmpty())
        return std::nullopt;
    return SectionValue::section(title, rows);
}

// "<degrees text>" or "<degrees text> <reference>" for a GPS value and its reference key.
QString degreesWithReference(const QVariantMap& group, const QString& key, const QString& refKey) {
    // The number goes through its plain text before it is formatted as degrees. A missing
    // reference leaves the degrees without a trailing space.
    const QString degrees =
        ValueManager::stringWithCoordinateString(ValueManager::plainText(group.value(key)));
    const QVariant reference = group.value(refKey);
    if (!reference.isValid())
        return degrees;
    return degrees + QLatin1Char(' ') + ValueManager::plainText(reference);
}

// Where each key of a key list stands (the first place, for a key listed twice); one table
// per list, made when the list is first used. The lists are static, so their address names
// them. Each thread has its own tables: no lock is taken for every group of every file.
const QHash<QString, qsizetype>& positionsIn(const QStringList& keys) {
    thread_local std::unordered_map<const QStringList*, QHash<QString, qsizetype>> tables;
    // References into an unordered_map stay valid when it grows, so the table returned here
    // survives the making of tables for other lists.
    QHash<QString, qsizetype>& table = tables[&keys];
    if (table.isEmpty()) {
        // Walking backwards lets the first place win, because a later insert replaces an earlier
        // one. "LensModel" stands at 5 and 11 in makerCanon(): 11 is stored first, then
        // overwritten by 5.
        for (qsizetype i = keys.size() - 1; i >= 0; --i)
            table.insert(keys.at(i), i);
    }
    return table;
}

} // namespace

Photo::Photo(const ImageProperties& ref)
    : Photo(ref, SettingInstance::sharedSingleton(), ValueManager::shareInstance()) {}

// The model keeps pointers to both objects, not copies. The values object must outlive each use of
// geValue(), on copies of the model as well.
Photo::Photo(const ImageProperties& ref, const SettingInstance& settings,
             const ValueManager& values)
    : m_settings(&settings), m_values(&values), m_ref(ref) {
    if (m_ref.isEmpty())
        return;
    m_allList = parseAllList();
    // After the sections, so the GPS rows show the values as the file stores them.
    initGPS();
    // The size is read through a double and cut to a whole number, so it may be stored as an
    // integer or as a real.
    m_pixelWidth =
        static_cast<qint64>(TextNumber::toDouble(m_ref.value(QStringLiteral("PixelWidth"))));
    m_pixelHeight =
        static_cast<qint64>(TextNumber::toDouble(m_ref.value(QStringLiteral("PixelHeight"))));
}

std::optional<SectionValue> Photo::geValue(const QVariantMap& group, const QString& key) const {
    const auto it = group.constFind(key);
    if (it == group.constEnd() || !it->isValid())
        return std::nullopt;
    return SectionValue::row(key, m_values->parseValue(key, *it));
}

void Photo::appendRows(QList<SectionValue>& rows, const QVariantMap& group,
                       const QStringList& keys) const {
    // The key lists are long and most groups hold few of their keys (this runs for every
    // file of a batch): the group's keys are looked up in the list, not the other way round.
    if (group.isEmpty())
        return;
    const QHash<QString, qsizetype>& positions = positionsIn(keys);
    // The rows are made from the entries found here: no second lookup of the key.
    std::vector<std::pair<qsizetype, QVariantMap::const_iterator>> present;
    // The iterators kept here point into the caller's group, which must stay alive and unchanged
    // until the rows are made.
    present.reserve(size_t(group.size()));
    for (auto it = group.constBegin(); it != group.constEnd(); ++it) {
        const auto position = positions.constFind(it.key());
        if (position != positions.constEnd() && it->isValid())
            present.emplace_back(*position, it);
    }
    // The map is walked in its own key order, so the order of the list has to be restored. Each
    // key has its own position, so no two entries tie.
    std::sort(present.begin(), present.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    rows.reserve(rows.size() + qsizetype(present.size()));
    for (const auto& [position, it] : present)
        rows.append(SectionValue::row(it.key(), m_values->parseValue(it.key(), *it)));
}

// The order of these calls is the order of the sections on the page. The GPS section is asked for
// without a setting; its setting decides inside gpsList() how many rows it has.
QList<SectionValue> Photo::parseAllList() const {
    QList<SectionValue> list;
    auto add = [&list](std::optional<SectionValue> section) {
        if (section)
            list.append(*section);
    };
    const SettingInstance& s = *m_settings;
    add(gpsList());
    if (s.common())
        add(commonList());
    if (s.cramer()) {
        add(groupList(PropertyGroups::kMakerNikon, PhotoKeys::makerNikon()));
        add(groupList(PropertyGroups::kMakerCanon, PhotoKeys::makerCanon()));
    }
    if (s.exif())
        add(exifList());
    if (s.tiff())
        add(groupList(PropertyGroups::kTiff, PhotoKeys::tiff()));
    if (s.png())
        add(groupList(PropertyGroups::kPng, PhotoKeys::png()));
    if (s.jfif())
        add(groupList(PropertyGroups::kJfif, PhotoKeys::jfif()));
    if (s.iptc())
        add(iptcList());
    if (s.ciff())
        add(groupList(PropertyGroups::kCiff, PhotoKeys::ciff()));
    if (s.imb())
        add(groupList(PropertyGroups::k8bim, PhotoKeys::imb()));
    return list;
}

std::optional<SectionValue> Photo::groupList(const QString& groupKey,
                                             const QStringList& keys) const {
    QList<SectionValue> rows;
    appendRows(rows, m_ref.group(groupKey), keys);
    sortRows(rows);
    // The heading comes from the key lookup here, while the Exif and IPTC sections use the group
    // key itself as their title.
    return sectionOf(ValueManager::stringForKey(groupKey), rows);
}

std::optional<SectionValue> Photo::commonList() const {
    QList<SectionValue> rows;
    appendRows(rows, m_ref.map(), PhotoKeys::common());
    // These rows are not sorted: they stay in the order of the key list.
    return sectionOf(Localizer::text(QStringLiteral("Common")), rows);
}

QList<SectionValue> Photo::exifAuxList() const {
    QList<SectionValue> rows;
    appendRows(rows, m_ref.group(PropertyGroups::kExifAux), PhotoKeys::exifAux());
    sortRows(rows);
    return rows;
}

std::optional<SectionValue> Photo::exifList() const {
    QList<SectionValue> rows;
    appendRows(rows, m_ref.group(PropertyGroups::kExif), PhotoKeys::exif());
    sortRows(rows);
    // The auxiliary rows are added after the sort, so they follow the Exif rows as a second sorted
    // run. Auxiliary entries alone are enough to make the section appear.
    rows.append(exifAuxList());
    return sectionOf(PropertyGroups::kExif, rows);
}

std::optional<SectionValue> Photo::iptcList() const {
    const QVariantMap group = m_ref.group(PropertyGroups::kIptc);
    QList<SectionValue> rows;
    // The joined list must be static: positionsIn() knows a list by its address, and a temporary
    // could take the address of an earlier list and get its table.
    static const QStringList keys = PhotoKeys::iptc() + PhotoKeys::iptcExtension();
    appendRows(rows, group, keys);
    // The contact details are a map nested in the group. Their rows are added before the sort, so
    // they mix with the other IPTC rows.
    const QVariant contact = group.value(QStringLiteral("CreatorContactInfo"));
    if (contact.typeId() == QMetaType::QVariantMap)
        appendRows(rows, contact.toMap(), PhotoKeys::iptcContact());
    sortRows(rows);
    return sectionOf(PropertyGroups::kIptc, rows);
}

std::optional<SectionValue> Photo::gpsList() const {
    if (!m_ref.hasGroup(kGPS))
        return std::nullopt;
    const QVariantMap group = m_ref.group(kGPS);
    QList<SectionValue> rows;
    auto plain = [&](const QString& key) {
        if (auto row = geValue(group, key))
            rows.append(*row);
    };
    auto degrees = [&](const QString& key, const QString& refKey) {
        if (group.value(key).isValid())
            rows.append(SectionValue::row(key, degreesWithReference(group, key, refKey)));
    };

    plain(QStringLiteral("GPSVersion"));
    degrees(QStringLiteral("Latitude"), QStringLiteral("LatitudeRef"));
    degrees(QStringLiteral("Longitude"), QStringLiteral("LongitudeRef"));
    // When both values read as 0, the whole section is dropped, including the rows made above.
    if (TextNumber::toDouble(group.value(QStringLiteral("Latitude"))) == 0 &&
        TextNumber::toDouble(group.value(QStringLiteral("Longitude"))) == 0)
        return std::nullopt;

    const QVariant altitude = group.value(QStringLiteral("Altitude"));
    if (altitude.isValid()) {
        // An altitude of 35.5 shows as "35.50 m". A value that is neither a number nor a text
        // still gets its row, with an empty value.
        QVariant text;
        if (TextNumber::isNumber(altitude) || altitude.typeId() == QMetaType::QString)
            text = TextNumber::format("%.2f m", TextNumber::toDouble(altitude));
        rows.append(SectionValue::row(QStringLiteral("Altitude"), text));
    }

    if (m_settings->gps()) {
        for (const char* key : {"Satellites", "Status", "MeasureMode", "DOP"})
            plain(QLatin1String(key));
        degrees(QStringLiteral("Speed"), QStringLiteral("SpeedRef"));
        degrees(QStringLiteral("ImgDirection"), QStringLiteral("ImgDirectionRef"));
        degrees(QStringLiteral("DestBearing"), QStringLiteral("DestBearingRef"));
        for (const char* key :
             {"Track", "MapDatum", "DestLatitude", "DestLongitude", "HPositioningError",
              "DestDistance", "ProcessingMethod", "AreaInformation", "Differential"})
            plain(QLatin1String(key));
    }
    return SectionValue::section(kGPS, rows);
}

// Signs the coordinate by its hemisphere letters. The stored sign is removed first, so -33.9 with
// "S" becomes 33.9 and then -33.9, not a positive value.
void Photo::initGPS() {
    if (!m_ref.hasGroup(kGPS))
        return;
    QVariantMap group = m_ref.group(kGPS);
    // This must be read before the inserts below, which give the group both keys even when one was
    // missing.
    const bool both = group.value(QStringLiteral("Latitude")).isValid() &&
                      group.value(QStringLiteral("Longitude")).isValid();
    const QString latRef = group.value(QStringLiteral("LatitudeRef")).toString();
    const QString lngRef = group.value(QStringLiteral("LongitudeRef")).toString();
    double latitude = std::fabs(TextNumber::toDouble(group.value(QStringLiteral("Latitude"))));
    double longitude = std::fabs(TextNumber::toDouble(group.value(QStringLiteral("Longitude"))));
    if (latRef == QLatin1String("S") || latRef == QLatin1String("s"))
        latitude = -latitude;
    if (lngRef == QLatin1String("W") || lngRef == QLatin1String("w"))
        longitude = -longitude;
    // Returning here leaves the defaults in place: no GPS group, the coordinate (0, -1) and no
    // location.
    if (latitude == 0 && longitude == 0)
        return;
    group.insert(QStringLiteral("Latitude"), latitude);
    group.insert(QStringLiteral("Longitude"), longitude);
    // group() returned a copy, so the signed values reach the dictionary only through this call.
    m_ref.setGroup(kGPS, group);
    m_gps = group;
    m_latitude = latitude;
    m_longitude = longitude;
    m_hasLatitudeAndLongitude = both;
}

bool Photo::isValidCoordinate(const Coordinate& c) {
    const bool inRange = !std::isnan(c.latitude) && !std::isnan(c.longitude) && c.latitude >= -90 &&
                         c.latitude <= 90 && c.longitude >= -180 && c.longitude <= 180;
    return inRange && !(c.latitude == 0 && c.longitude == 0);
}

bool Photo::hasLocation() const {
    return m_hasLatitudeAndLongitude && isValidCoordinate(coordinate());
}

// The reverse of the signing in initGPS(): (-33.9, 151.2) gives 33.9 with "S" and 151.2 with "E".
QVariantMap Photo::gpsWithLat(double latitude, double longitude) {
    QVariantMap gps;
    gps.insert(QStringLiteral("Latitude"), std::fabs(latitude));
    gps.insert(QStringLiteral("LatitudeRef"),
               latitude > 0 ? QStringLiteral("N") : QStringLiteral("S"));
    gps.insert(QStringLiteral("Longitude"), std::fabs(longitude));
    gps.insert(QStringLiteral("LongitudeRef"),
               longitude > 0 ? QStringLiteral("E") : QStringLiteral("W"));
    return {{kGPS, gps}};
}
