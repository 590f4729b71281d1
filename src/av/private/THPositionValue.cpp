/*
 * Reads a "number of count" pair from binary data or text into a map under the caller's two keys.
 * Data is tried first, and data that is too short ends the attempt without a look at the text.
 */
#include "av/private/THPositionValue.h"

#include "av/THMetadataConverter.h"

#include <QVariantMap>

namespace THPositionValue {

namespace {

// Zero counts as not given, just like a part that failed to parse.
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
        // Big-endian pairs: 00 00 00 03 00 0C gives number 3 and count 12.
        const int number = (bytes[2] << 8) | bytes[3];
        const int count = (bytes[4] << 8) | bytes[5];
        result.insert(numberKey, numberOrNull(number, true));
        result.insert(countKey, numberOrNull(count, true));
        return result;
    }
    const auto text = item.stringValue();
    if (!text)
        return {};
    // "3" leaves countOk false, so the count gets the null marker; text without a number still
    // gives a map, with both entries null.
    const QStringList parts = text->split(QLatin1Char('/'));
    bool numberOk = false, countOk = false;
    const int number = parts.value(0).trimmed().toInt(&numberOk);
    const int count = parts.size() > 1 ? parts.value(1).trimmed().toInt(&countOk) : 0;
    result.insert(numberKey, numberOrNull(number, numberOk));
    result.insert(countKey, numberOrNull(count, countOk));
    return result;
}

} // namespace THPositionValue
