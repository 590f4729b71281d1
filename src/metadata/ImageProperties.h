#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The property dictionary of one image: top-level fields ("PixelWidth", "Orientation", ...)
// and named groups ("{Exif}", "{GPS}", ...) as nested maps. Values keep their kinds apart:
// integers (qlonglong), reals (double), booleans, texts, lists, data (QByteArray), dates
// (QDateTime) and maps.
//
// The JSON form keeps those kinds: integers and texts as themselves, reals as JSON numbers
// (integral reals as {"$real": 2}), data as {"$data": "<base64>"}, dates as
// {"$date": "<ISO 8601>"}. Maps and lists nest as JSON objects and arrays.
class ImageProperties {
public:
    ImageProperties() = default;
    explicit ImageProperties(QVariantMap map) : m_map(std::move(map)) {}

    bool isEmpty() const { return m_map.isEmpty(); }
    const QVariantMap& map() const { return m_map; }
    QVariantMap& map() { return m_map; }

    QVariant value(const QString& key) const { return m_map.value(key); }
    // The nested group under a key, or an empty map when the key holds no map.
    QVariantMap group(const QString& key) const;
    bool hasGroup(const QString& key) const;
    void setGroup(const QString& key, const QVariantMap& group) { m_map.insert(key, group); }

    // What the reader makes of a stored value, where it has its own readable form of it
    // ("Single" for a Canon focus mode of 4, "PowerShot S40" for a Canon model
    // number), by group ("" for a top-level field) and key. Kept beside the dictionary, not in
    // it: the copied text, the JSON form and comparisons see only what the file stores.
    QString printed(const QString& group, const QString& key) const;
    void setPrinted(const QString& group, const QString& key, const QString& text);
    const QHash<QString, QString>& allPrinted() const { return m_printed; }

    QByteArray toJson(bool indented = true) const;
    // Parses the JSON form; on malformed input returns an empty dictionary and sets *error.
    static ImageProperties fromJson(const QByteArray& json, QString* error = nullptr);

    // The tagged JSON value of any property value, and back (used for the whole tree and by
    // the command line when it prints single values).
    static QJsonValue valueToJson(const QVariant& value);
    static QVariant valueFromJson(const QJsonValue& value);

    friend bool operator==(const ImageProperties& a, const ImageProperties& b) {
        return a.m_map == b.m_map;
    }

private:
    QVariantMap m_map;
    QHash<QString, QString> m_printed; // by group, a line feed, and key
};
