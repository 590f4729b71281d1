/*
 * Holds one metadata entry as loosely typed variants and reads its value back as text, number,
 * bytes or date. Each reader picks by the variant's stored type and returns none when that type
 * does not fit, so callers can try one after another. The log description builds on the text
 * reader.
 */
#include "platform/AVMetadataItem.h"

AVMetadataItem::AVMetadataItem(const QVariant& key, const QString& keySpace,
                               const QString& commonKey, const QVariant& value)
    : m_key(key), m_keySpace(keySpace), m_commonKey(commonKey), m_value(value) {}

namespace {

// Bool counts as a number here, so a true value reads as 1 through numberValue() but as "true"
// through stringValue().
bool isNumberType(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<QString> AVMetadataItem::stringValue() const {
    if (m_value.typeId() == QMetaType::QString)
        return m_value.toString();
    if (isNumberType(m_value)) {
        // Seventeen significant digits let a double survive the trip through text unchanged; 0.1
        // becomes "0.10000000000000001".
        if (m_value.typeId() == QMetaType::Double || m_value.typeId() == QMetaType::Float)
            return QString::number(m_value.toDouble(), 'g', 17);
        return m_value.toString();
    }
    if (m_value.typeId() == QMetaType::QDateTime)
        return m_value.toDateTime().toString(Qt::ISODate);
    return std::nullopt;
}

std::optional<double> AVMetadataItem::numberValue() const {
    if (isNumberType(m_value))
        return m_value.toDouble();
    return std::nullopt;
}

std::optional<QByteArray> AVMetadataItem::dataValue() const {
    if (m_value.typeId() == QMetaType::QByteArray)
        return m_value.toByteArray();
    return std::nullopt;
}

std::optional<QDateTime> AVMetadataItem::dateValue() const {
    if (m_value.typeId() == QMetaType::QDateTime) {
        const QDateTime date = m_value.toDateTime();
        return date.isValid() ? std::optional(date) : std::nullopt;
    }
    if (m_value.typeId() != QMetaType::QString)
        return std::nullopt;
    // Sixteen characters is the length of "2019-05-04T10:20"; a bare "2019-05-04" has ten and
    // gives none, where Qt would read it as midnight.
    const QString text = m_value.toString().trimmed();
    // A date without a time ("2019") is not a point in time.
    if (text.size() < 16)
        return std::nullopt;
    QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid())
        date = QDateTime::fromString(text, Qt::ISODate);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

QString AVMetadataItem::description() const {
    QString key;
    // A numeric key prints as eight zero-padded hex digits, so 0xA96E616D shows as "0xa96e616d".
    if (m_key.typeId() == QMetaType::QString)
        key = m_key.toString();
    else
        key = QStringLiteral("0x%1").arg(m_key.toULongLong(), 8, 16, QLatin1Char('0'));
    QString value;
    if (m_value.typeId() == QMetaType::QByteArray)
        value = QStringLiteral("<%1 bytes>").arg(m_value.toByteArray().size());
    else
        value = stringValue().value_or(
            QStringLiteral("<%1>").arg(QString::fromLatin1(m_value.typeName())));
    // The multi-argument arg() substitutes in one pass, so a "%1" inside a key or value stays
    // literal.
    return QStringLiteral("{keySpace: %1, key: %2, commonKey: %3, value: %4}")
        .arg(m_keySpace, key, m_commonKey.isEmpty() ? QStringLiteral("(none)") : m_commonKey,
             value);
}
