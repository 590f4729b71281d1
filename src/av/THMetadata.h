#pragma once

#include "av/THMetadataConverterFactory.h"
#include "metadata/SectionValue.h"
#include "platform/AVMetadataItem.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

class AVAsset;

// A movie's container metadata: one display value for each of 17 common keys (16 texts and
// the artwork picture), the rows a video page shows and the coordinate of the location text.
//
// Fields are also reached by name (value()/setValue()), which is how the key mapping and the
// converters fill them. Made on one thread and then read on another; not shared while filled.
class THMetadata {
public:
    // An empty model.
    THMetadata();
    // Filled from an asset whose "commonMetadata" and "availableMetadataFormats" have loaded.
    explicit THMetadata(const AVAsset& asset);

    // Common key to field name; 17 entries, each key naming the field of the same name. The
    // order of the list is the order of the rows.
    static QList<std::pair<QString, QString>> buildKeyMapping();

    // Fills the field the key maps to from the item (through the key's converter) and records
    // the item. Keys that are not mapped are ignored.
    void addMetadataItem(const AVMetadataItem& item, const std::optional<QString>& key);

    // One row per field with a value, in mapping order: the title is the key text; the value
    // is the text, the artwork QImage, the coordinate map for "location" (invalid when the
    // text gives none) or the "yyyy:MM:dd HH:mm:ss" text of the creation date (invalid when
    // it does not parse).
    QList<SectionValue> dataList() const;

    // {"Latitude", "Longitude"} of the location text, or none.
    std::optional<QVariantMap> gpsLocation() const;
    // Reads an ISO 6709 text at fixed widths: latitude from the first 8 characters, longitude
    // from the next 9. None for no text.
    static std::optional<QVariantMap> getGPSLocation(const std::optional<QString>& text);

    // Field access by name: a QString, the artwork QImage, or an invalid QVariant for none.
    QVariant value(const QString& field) const;
    // Texts are kept as texts (a date as "yyyy-MM-dd'T'HH:mm:ssZ", a number by its plain
    // text); an invalid value or a value that is not a text clears the field.
    void setValue(const QString& field, const QVariant& value);

    std::optional<QString> title() const { return text(QStringLiteral("title")); }
    std::optional<QString> creator() const { return text(QStringLiteral("creator")); }
    std::optional<QString> publisher() const { return text(QStringLiteral("publisher")); }
    std::optional<QString> contributor() const { return text(QStringLiteral("contributor")); }
    std::optional<QString> creationDate() const { return text(QStringLiteral("creationDate")); }
    void setCreationDate(const std::optional<QString>& date);
    std::optional<QString> format() const { return text(QStringLiteral("format")); }
    std::optional<QString> language() const { return text(QStringLiteral("language")); }
    std::optional<QString> relation() const { return text(QStringLiteral("relation")); }
    std::optional<QString> location() const { return text(QStringLiteral("location")); }
    std::optional<QString> copyrights() const { return text(QStringLiteral("copyrights")); }
    std::optional<QString> albumName() const { return text(QStringLiteral("albumName")); }
    std::optional<QString> author() const { return text(QStringLiteral("author")); }
    std::optional<QString> artist() const { return text(QStringLiteral("artist")); }
    std::optional<QString> make() const { return text(QStringLiteral("make")); }
    std::optional<QString> model() const { return text(QStringLiteral("model")); }
    std::optional<QString> software() const { return text(QStringLiteral("software")); }
    std::optional<QImage> artwork() const;

    // The item each field's value came from (the last one read for its key).
    const QHash<QString, AVMetadataItem>& metadata() const { return m_metadata; }

private:
    std::optional<QString> text(const QString& field) const;

    QList<std::pair<QString, QString>> m_keyMapping;
    QHash<QString, QVariant> m_fields;
    QHash<QString, AVMetadataItem> m_metadata;
    THMetadataConverterFactory m_converterFactory;
};
