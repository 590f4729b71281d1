/*
 * Builds a table of display values from an asset in two passes, the common items first and then
 * the items of three accepted formats. Both passes go through addMetadataItem(), which finds the
 * field for a key, runs its converter and stores the result with setValue(), so a later item
 * replaces or clears what an earlier one gave. setValue() is the one place that writes m_fields
 * and decides which types are kept; text(), artwork() and dataList() rely on that filtering.
 */
#include "av/THMetadata.h"

#include "av/private/AVMetadataItemTHAdditions.h"
#include "format/DebugLog.h"
#include "format/TextNumber.h"
#include "format/ValueManager.h"
#include "platform/AVAsset.h"
#include "platform/AVFoundationKeys.h"

namespace {

const QString kArtwork = QStringLiteral("artwork");
const QString kLocation = QStringLiteral("location");
const QString kCreationDate = QStringLiteral("creationDate");

QString itemsText(const QList<AVMetadataItem>& items) {
    QStringList parts;
    for (const AVMetadataItem& item : items)
        parts.append(item.description());
    return QStringLiteral("(") + parts.join(QStringLiteral(", ")) + QStringLiteral(")");
}

} // namespace

// The asset constructor delegates here, so the mapping is complete before the first item arrives;
// with an empty mapping each item would be ignored.
THMetadata::THMetadata() : m_keyMapping(buildKeyMapping()) {}

THMetadata::THMetadata(const AVAsset& asset) : THMetadata() {
    const QList<AVMetadataItem> common = asset.commonMetadata();
    // qCDebug evaluates its arguments only when the category is enabled, so these lists are not
    // put into text otherwise.
    qCDebug(lumivantDebug, "asset.commonMetadata:%s", qUtf8Printable(itemsText(common)));
    qCDebug(lumivantDebug, "metadata-----:%s", qUtf8Printable(itemsText(asset.metadata())));
    for (const AVMetadataItem& item : common)
        addMetadataItem(item, item.commonKey());

    const QStringList accepted = {AVMetadataFormatQuickTimeMetadata, AVMetadataFormatiTunesMetadata,
                                  AVMetadataFormatID3Metadata};
    for (const QString& format : asset.availableMetadataFormats()) {
        if (!accepted.contains(format))
            continue;
        for (const AVMetadataItem& item : asset.metadataForFormat(format)) {
            const QString key = THAdditions::keyString(item);
            qCDebug(lumivantDebug, "acceptedFormats-----%s: %s", qUtf8Printable(key),
                    qUtf8Printable(ValueManager::plainText(item.value())));
            // A null key string becomes "no key", which addMetadataItem() logs and skips.
            addMetadataItem(item, key.isNull() ? std::nullopt : std::optional(key));
        }
    }
}

QList<std::pair<QString, QString>> THMetadata::buildKeyMapping() {
    QList<std::pair<QString, QString>> mapping;
    for (const QString& key :
         {AVMetadataCommonKeyTitle, AVMetadataCommonKeyCreator, AVMetadataCommonKeyPublisher,
          AVMetadataCommonKeyContributor, AVMetadataCommonKeyCreationDate,
          AVMetadataCommonKeyFormat, AVMetadataCommonKeyLanguage, AVMetadataCommonKeyRelation,
          AVMetadataCommonKeyLocation, AVMetadataCommonKeyCopyrights, AVMetadataCommonKeyAlbumName,
          AVMetadataCommonKeyAuthor, AVMetadataCommonKeyArtist, AVMetadataCommonKeyArtwork,
          AVMetadataCommonKeyMake, AVMetadataCommonKeyModel, AVMetadataCommonKeySoftware})
        mapping.append({key, key});
    return mapping;
}

void THMetadata::addMetadataItem(const AVMetadataItem& item, const std::optional<QString>& key) {
    qCDebug(lumivantDebug, "key----:%s", key ? qUtf8Printable(*key) : "(null)");
    if (!key)
        return;
    QString field;
    for (const auto& [mappedKey, mappedField] : m_keyMapping) {
        if (mappedKey == *key) {
            field = mappedField;
            break;
        }
    }
    if (field.isEmpty())
        return;
    // The converter is a temporary that lives until the end of this statement; the display value
    // is returned by value and outlives it.
    const QVariant display =
        m_converterFactory.converterForKey(field)->displayValueFromMetadataItem(item);
    // A dictionary fills the fields named by its own entries, not the field of the item's key, and
    // setValue() drops names outside the mapping. The default converter returns values untouched,
    // so an item whose raw value is a dictionary takes this path too.
    if (display.typeId() == QMetaType::QVariantMap) {
        const QVariantMap values = display.toMap();
        for (auto it = values.begin(); it != values.end(); ++it)
            if (!THMetadataConverter::isNullMarker(it.value()))
                setValue(it.key(), it.value());
    } else {
        setValue(field, display);
    }
    // The item is recorded even when setValue() kept nothing, so metadata() can hold an item for a
    // field that has no value.
    m_metadata.insert(field, item);
}

QVariant THMetadata::value(const QString& field) const {
    return m_fields.value(field);
}

void THMetadata::setValue(const QString& field, const QVariant& value) {
    const bool known = std::any_of(m_keyMapping.begin(), m_keyMapping.end(),
                                   [&field](const auto& entry) { return entry.second == field; });
    if (!known)
        return;
    // Stays invalid unless a branch below accepts the type, and then the field is removed. So
    // m_fields never holds an invalid value or a null picture: passing a null QImage for the
    // artwork clears it.
    QVariant stored;
    if (field == kArtwork) {
        if (value.typeId() == QMetaType::QImage && !value.value<QImage>().isNull())
            stored = value;
    } else if (value.typeId() == QMetaType::QString) {
        // An empty string is still a valid QVariant, so it is stored and gets a row.
        stored = value;
    } else if (value.typeId() == QMetaType::QDateTime) {
        // dataList() parses this text again with dateWithString2(), so the two formats have to
        // stay in step.
        stored = ValueManager::dateTextWithDate3(value.toDateTime());
    } else if (TextNumber::isNumber(value)) {
        stored = ValueManager::plainText(value);
    }
    if (stored.isValid())
        m_fields.insert(field, stored);
    else
        m_fields.remove(field);
}

std::optional<QString> THMetadata::text(const QString& field) const {
    const auto it = m_fields.constFind(field);
    if (it == m_fields.constEnd() || it->typeId() != QMetaType::QString)
        return std::nullopt;
    return it->toString();
}

void THMetadata::setCreationDate(const std::optional<QString>& date) {
    // No date becomes an invalid QVariant, which makes setValue() clear the field.
    setValue(kCreationDate, date ? QVariant(*date) : QVariant());
}

std::optional<QImage> THMetadata::artwork() const {
    const auto it = m_fields.constFind(kArtwork);
    if (it == m_fields.constEnd())
        return std::nullopt;
    // No type check is needed, since setValue() stores nothing but a non-null QImage under this
    // name.
    return it->value<QImage>();
}

QList<SectionValue> THMetadata::dataList() const {
    QList<SectionValue> rows;
    for (const auto& [key, field] : m_keyMapping) {
        const QVariant value = m_fields.value(field);
        if (!value.isValid())
            continue;
        QVariant shown = value;
        if (key == kLocation) {
            const auto location = gpsLocation();
            shown = location ? QVariant(*location) : QVariant();
        } else if (key == kCreationDate) {
            const QDateTime date = ValueManager::dateWithString2(value.toString());
            shown = date.isValid() ? QVariant(ValueManager::dateTextWithDate(date)) : QVariant();
        }
        rows.append(SectionValue::row(key, shown));
    }
    return rows;
}

std::optional<QVariantMap> THMetadata::gpsLocation() const {
    return getGPSLocation(location());
}

std::optional<QVariantMap> THMetadata::getGPSLocation(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    // ISO 6709 at the fixed widths phones write: "+37.3318" then "-122.0312".
    const double latitude = TextNumber::leadingDouble(text->mid(0, 8));
    // In "+37.3318-122.0312+005/" characters 0 to 7 are the latitude and 8 to 16 the longitude;
    // the rest is not read. mid() past the end of a short text returns an empty string, so the
    // length needs no check.
    const double longitude = TextNumber::leadingDouble(text->mid(8, 9));
    return QVariantMap{{QStringLiteral("Latitude"), latitude},
                       {QStringLiteral("Longitude"), longitude}};
}
