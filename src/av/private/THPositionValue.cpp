#include "av/private/THPositionValue.h"

#include "av/THMetadataConverter.h"

#include <QVariantMap>

namespace THPositionValue {

namespace {

QVariant numberOrNull(int value, bool present) {
    return present && value > 0 ? QVariant(value) : THMetadataConverter::nullMarker();
}

} // namespace

QVariant displayValue(const AVMetadataItem& item, const QString& numberKey,
                      const QString& countKey) {
    QVariantMap result;
    if (const auto data = item.dataValue()) {
        if (data->size() < 6)
            return {};
        const auto* bytes = reinterpret_cast<const uchar*>(data->constData());
        const int number = (bytes[2] << 8) | bytes[3];
        const int count = (bytes[4] << 8) | bytes[5];
        result.insert(numberKey, numberOrNull(number, true));
        result.insert(countKey, numberOrNull(count, true));
        return result;
    }
    const auto text = item.stringValue();
    if (!text)
        return {};
    const QStringList parts = text->split(QLatin1Char('/'));
    bool numberOk = false, countOk = false;
    const int number = parts.value(0).trimmed().toInt(&numberOk);
    const int count = parts.size() > 1 ? parts.value(1).trimmed().toInt(&countOk) : 0;
    result.insert(numberKey, numberOrNull(number, numberOk));
    result.insert(countKey, numberOrNull(count, countOk));
    return result;
}

std::optional<AVMetadataItem> itemFromDisplayValue(const QVariant& value,
                                                   const AVMetadataItem& item,
                                                   const QString& numberKey,
                                                   const QString& countKey) {
    const QVariantMap map = value.toMap();
    const int number = qBound(0, map.value(numberKey).toInt(), 0xFFFF);
    const int count = qBound(0, map.value(countKey).toInt(), 0xFFFF);
    AVMetadataItem result = item;
    if (item.dataValue()) {
        QByteArray data(8, '\0');
        data[2] = char(number >> 8);
        data[3] = char(number & 0xFF);
        data[4] = char(count >> 8);
        data[5] = char(count & 0xFF);
        result.setValue(data);
    } else {
        result.setValue(count > 0 ? QStringLiteral("%1/%2").arg(number).arg(count)
                                  : QString::number(number));
    }
    return result;
}

} // namespace THPositionValue
