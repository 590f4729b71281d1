#include "av/private/THTrackMetadataConverter.h"

#include "av/THMetadata.h"
#include "av/private/THPositionValue.h"

QVariant THTrackMetadataConverter::displayValueFromMetadataItem(const AVMetadataItem& item) const {
    return THPositionValue::displayValue(item, THMetadataKeyTrackNumber, THMetadataKeyTrackCount);
}

std::optional<AVMetadataItem>
THTrackMetadataConverter::metadataItemFromDisplayValue(const QVariant& value,
                                                       const AVMetadataItem& item) const {
    return THPositionValue::itemFromDisplayValue(value, item, THMetadataKeyTrackNumber,
                                                 THMetadataKeyTrackCount);
}
