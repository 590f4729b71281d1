#include "av/THArtworkMetadataConverter.h"

#include <QBuffer>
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

std::optional<AVMetadataItem>
THArtworkMetadataConverter::metadataItemFromDisplayValue(const QVariant& value,
                                                         const AVMetadataItem& item) const {
    const QImage image = value.value<QImage>();
    if (image.isNull())
        return std::nullopt;
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return std::nullopt;
    AVMetadataItem result = item;
    result.setValue(data);
    result.setDataType(QStringLiteral("image/png"));
    return result;
}
