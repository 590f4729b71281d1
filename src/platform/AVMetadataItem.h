#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

// One metadata entry of a movie or audio file.
//
// `key` is a text (QuickTime metadata keys such as "com.apple.quicktime.make", ID3 frame ids
// such as "TIT2") or a four-character code as an unsigned 32-bit number (iTunes and QuickTime
// user-data atoms: 0xA96E616D is ©nam). `value` is a QString, a number (qint64 or double), a
// QByteArray (pictures, binary atoms), a QDateTime or a QVariantMap. A plain value type: copy
// it freely, read it from any thread.
class AVMetadataItem {
public:
    AVMetadataItem() = default;
    AVMetadataItem(const QVariant& key, const QString& keySpace, const QString& commonKey,
                   const QVariant& value);

    const QVariant& key() const { return m_key; }
    const QString& keySpace() const { return m_keySpace; }
    // The common key ("title", "location", ...) or empty when the item has none.
    const QString& commonKey() const { return m_commonKey; }
    const QVariant& value() const { return m_value; }
    // A text value as is, a number or date as text; none for data and maps.
    std::optional<QString> stringValue() const;
    // A number value; none for anything else.
    std::optional<double> numberValue() const;
    // A data value; none for anything else.
    std::optional<QByteArray> dataValue() const;
    // A date value, or a text value in ISO 8601 form read as a date; none otherwise.
    std::optional<QDateTime> dateValue() const;
    // The data type of a picture ("image/jpeg", "image/png", ...) where the file names it.
    const QString& dataType() const { return m_dataType; }
    void setDataType(const QString& type) { m_dataType = type; }
    // The language of a text value (ISO 639-2, "und" when the file gives none).
    const QString& extendedLanguageTag() const { return m_language; }
    void setExtendedLanguageTag(const QString& language) { m_language = language; }

    void setValue(const QVariant& value) { m_value = value; }
    void setCommonKey(const QString& key) { m_commonKey = key; }

    // Short description for the debug log.
    QString description() const;

    friend bool operator==(const AVMetadataItem&, const AVMetadataItem&) = default;

private:
    QVariant m_key;
    QString m_keySpace;
    QString m_commonKey;
    QVariant m_value;
    QString m_dataType;
    QString m_language;
};
