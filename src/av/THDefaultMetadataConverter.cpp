#include "av/THDefaultMetadataConverter.h"

QVariant
THDefaultMetadataConverter::displayValueFromMetadataItem(const AVMetadataItem& item) const {
    return item.value();
}

std::optional<AVMetadataItem>
THDefaultMetadataConverter::metadataItemFromDisplayValue(const QVariant& value,
                                                         const AVMetadataItem& item) const {
    AVMetadataItem result = item;
    result.setValue(value);
    return result;
}
