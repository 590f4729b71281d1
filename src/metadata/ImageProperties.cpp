/*
 * Reads and writes one image's property dictionary as nested groups, as readable side texts and as
 * tagged JSON. toJson() and fromJson() hand the tree to valueToJson() and valueFromJson(), which
 * call themselves for each list element and map entry. The two must change together: a kind that
 * JSON lacks is written as an object with one "$" member, and the reader recognises it by that
 * member's name. The side texts stay out of the JSON, so a dictionary read back from JSON has
 * none.
 */
#include "metadata/ImageProperties.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

QVariantMap ImageProperties::group(const QString& key) const {
    const auto it = m_map.constFind(key);
    // The type counts as well as the key: a "{GPS}" entry holding a text or a list gives an empty
    // map, the same result as a missing key.
    if (it == m_map.constEnd() || it->typeId() != QMetaType::QVariantMap)
        return {};
    return it->toMap();
}

QString ImageProperties::printed(const QString& group, const QString& key) const {
    if (m_printed.isEmpty())
        return {};
    // The line feed keeps the two parts apart. FNumber in "{Exif}" is stored under "{Exif}", a
    // line feed and "FNumber"; a top-level Orientation starts with the line feed, as its group is
    // empty.
    return m_printed.value(group + QLatin1Char('\n') + key);
}

void ImageProperties::setPrinted(const QString& group, const QString& key, const QString& text) {
    m_printed.insert(group + QLatin1Char('\n') + key, text);
}

bool ImageProperties::hasGroup(const QString& key) const {
    const auto it = m_map.constFind(key);
    return it != m_map.constEnd() && it->typeId() == QMetaType::QVariantMap;
}

// Whole-number types end up as 64-bit JSON integers, so an Int comes back from valueFromJson() as
// a qlonglong. A type without a case of its own is written as its text, and an invalid value as
// null.
QJsonValue ImageProperties::valueToJson(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULong:
        return QJsonValue(value.toLongLong());
    case QMetaType::ULongLong:
        return QJsonValue(static_cast<qint64>(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float: {
        // 2.5 is written as a plain number, while 2.0 becomes {"$real": 2}. JSON has no NaN or
        // infinity, so both become {"$real": null}, which reads back as NaN.
        const double d = value.toDouble();
        // JSON writers print 2.0 as 2, which would read back as an integer.
        if (!std::isfinite(d) || d == std::trunc(d))
            return QJsonObject{
                {QStringLiteral("$real"), std::isfinite(d) ? QJsonValue(d) : QJsonValue()}};
        return d;
    }
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QByteArray:
        return QJsonObject{
            {QStringLiteral("$data"), QString::fromLatin1(value.toByteArray().toBase64())}};
    case QMetaType::QDateTime:
        return QJsonObject{
            {QStringLiteral("$date"), value.toDateTime().toString(Qt::ISODateWithMs)}};
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QJsonArray array;
        for (const QVariant& element : value.toList())
            array.append(valueToJson(element));
        return array;
    }
    case QMetaType::QVariantMap: {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            object.insert(it.key(), valueToJson(it.value()));
        return object;
    }
    default:
        return value.isValid() ? QJsonValue(value.toString()) : QJsonValue();
    }
}

QVariant ImageProperties::valueFromJson(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double: {
        // Qt's toVariant() yields a qlonglong for a number held as an integer; this is what keeps
        // 2 apart from 2.5, which leaves as a double.
        const QVariant v = value.toVariant();
        if (v.typeId() == QMetaType::LongLong)
            return v;
        return value.toDouble();
    }
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array: {
        QVariantList list;
        for (const QJsonValue& element : value.toArray())
            list.append(valueFromJson(element));
        return list;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        // Tags are looked for in objects with exactly one member. A one-entry map whose key is no
        // tag falls through and is read as an ordinary map.
        if (object.size() == 1) {
            const QString tag = object.constBegin().key();
            const QJsonValue inner = object.constBegin().value();
            if (tag == QLatin1String("$real"))
                return inner.isNull() ? std::nan("") : inner.toDouble();
            if (tag == QLatin1String("$data"))
                return QByteArray::fromBase64(inner.toString().toLatin1());
            if (tag == QLatin1String("$date"))
                return QDateTime::fromString(inner.toString(), Qt::ISODateWithMs);
        }
        QVariantMap map;
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            map.insert(it.key(), valueFromJson(it.value()));
        return map;
    }
    default:
        return {};
    }
}

QByteArray ImageProperties::toJson(bool indented) const {
    const QJsonValue json = valueToJson(m_map);
    return QJsonDocument(json.toObject())
        .toJson(indented ? QJsonDocument::Indented : QJsonDocument::Compact);
}

ImageProperties ImageProperties::fromJson(const QByteArray& json, QString* error) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Valid JSON with an array at the top is refused too, with a message of its own because the
    // parser reports no error for it.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        if (error)
            *error = parseError.error != QJsonParseError::NoError
                         ? parseError.errorString()
                         : QStringLiteral("the document is not a JSON object");
        return {};
    }
    return ImageProperties(valueFromJson(document.object()).toMap());
}
