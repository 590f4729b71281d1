#pragma once

#include "metadata/Coordinate.h"
#include "metadata/ImageProperties.h"
#include "metadata/SectionValue.h"

#include <QList>
#include <QVariantMap>

#include <optional>

class SettingInstance;
class ValueManager;

// The metadata model of one image: the sections its page shows, in a fixed order and gated
// by the user's settings, plus its pixel size and its location.
//
// Building a model signs the GPS latitude and longitude inside its own copy of the property
// dictionary (`ref()`), so whoever reads the tree afterwards sees signed degrees.
class Photo {
public:
    // An empty model: no sections, pixel size 0 x 0, coordinate (0, -1).
    Photo() = default;
    // Builds the model of a property dictionary; an empty dictionary gives the empty model.
    explicit Photo(const ImageProperties& ref);
    Photo(const ImageProperties& ref, const SettingInstance& settings, const ValueManager& values);

    const ImageProperties& ref() const { return m_ref; }
    // The GPS group with signed coordinates, or none when the image has no usable location.
    const std::optional<QVariantMap>& gps() const { return m_gps; }
    const QList<SectionValue>& allList() const { return m_allList; }
    qint64 pixelWidth() const { return m_pixelWidth; }
    qint64 pixelHeight() const { return m_pixelHeight; }
    Coordinate coordinate() const { return {m_latitude, m_longitude}; }

    // A coordinate value is a place on earth when it is in range (latitude -90...90, longitude
    // -180...180, neither NaN) and not exactly (0, 0), the value of a receiver without a fix.
    // Every quadrant counts: south of the equator and west of Greenwich included.
    static bool isValidCoordinate(const Coordinate& coordinate);

    // True when the image's GPS group holds both a latitude and a longitude and the signed
    // coordinate is valid. An image without them keeps the coordinate (0, -1), which is not a
    // location because nothing was read, whatever that value would say.
    bool hasLocation() const;
    // Whether the GPS group holds a latitude and a longitude, valid or not.
    bool hasLatitudeAndLongitude() const { return m_hasLatitudeAndLongitude; }

    // The property set {"{GPS}": {Latitude, LatitudeRef, Longitude, LongitudeRef}} of a
    // signed coordinate: unsigned degrees plus hemisphere letters ("S"/"W" for 0 and below).
    static QVariantMap gpsWithLat(double latitude, double longitude);

    // A row for a key of a group, its value from the value lookup; none when the key has no
    // value in the group.
    std::optional<SectionValue> geValue(const QVariantMap& group, const QString& key) const;

private:
    QList<SectionValue> parseAllList() const;
    std::optional<SectionValue> gpsList() const;
    std::optional<SectionValue> commonList() const;
    std::optional<SectionValue> exifList() const;
    QList<SectionValue> exifAuxList() const;
    std::optional<SectionValue> iptcList() const;
    // The common shape of the plain group lists: look the keys up, sort, make the section.
    std::optional<SectionValue> groupList(const QString& groupKey, const QStringList& keys) const;
    // Rows for keys of a group, at most one per key text, in the order of `keys` (one of the
    // static key lists).
    void appendRows(QList<SectionValue>& rows, const QVariantMap& group,
                    const QStringList& keys) const;
    void initGPS();

    const SettingInstance* m_settings = nullptr;
    const ValueManager* m_values = nullptr;

    ImageProperties m_ref;
    std::optional<QVariantMap> m_gps;
    QList<SectionValue> m_allList;
    qint64 m_pixelWidth = 0;
    qint64 m_pixelHeight = 0;
    double m_latitude = 0;
    double m_longitude = -1.0;
    bool m_hasLatitudeAndLongitude = false;
};
