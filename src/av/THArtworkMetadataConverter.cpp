/*
 * Takes the picture bytes from an item's value, bare or inside a dictionary, and decodes them;
 * missing bytes and undecodable bytes both give an invalid QVariant.
 */
#include "av/THArtworkMetadataConverter.h"

#include <QImage>
#include <QVariantMap>

QVariant
THArtworkMetadataConverter::displayValueFromMetadataItem(const AVMetadataItem& item) const {
    QByteArray data;
    if (item.value().typeId() == QMetaType::QByteArray)
        data = item.value().toByteArray();
    else if (item.value().typeId() == QMetaType::QVariantMap)
        data = item.value().toMap().value(QStringLiteral("data")).toByteArray();
    if (data.isEmpty())
        return {};
    QImage image;
    if (!image.loadFromData(data))
        return {};
    return image;
}
