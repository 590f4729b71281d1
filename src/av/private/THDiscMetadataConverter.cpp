#include "av/private/THDiscMetadataConverter.h"

#include "av/THMetadata.h"
#include "av/private/THPositionValue.h"

QVariant THDiscMetadataConverter::displayValueFromMetadataItem(const AVMetadataItem& item) const {
    return THPositionValue::displayValue(item, THMetadataKeyDiscNumber, THMetadataKeyDiscCount);
}

std::optional<AVMetadataItem>
THDiscMetadataConverter::metadataItemFromDisplayValue(const QVariant& value,
                                                      const AVMetadataItem& item) const {
    return THPositionValue::itemFromDisplayValue(value, item, THMetadataKeyDiscNumber,
                                                 THMetadataKeyDiscCount);
}
