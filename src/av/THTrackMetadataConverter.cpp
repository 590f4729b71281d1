/*
 * Turns a track item into its display value and back by handing THPositionValue the field names
 * for number and count, so both directions use the same pair of names.
 */
#include "THTrackMetadataConverter.h"

#include "THMetadata.h"
#include "THPositionValue.h"

QVariant THTrackMetadataConverter::displayValueFromMetadataItem(const AVMetadataItem& item) const {
    return THPositionValue::displayValue(item, THMetadataKeyTrackNumber, THMetadataKeyTrackCount);
}

std::optional<AVMetadataItem>
THTrackMetadataConverter::metadataItemFromDisplayValue(const QVariant& value,
                                                       const AVMetadataItem& item) const {
    return THPositionValue::itemFromDisplayValue(value, item, THMetadataKeyTrackNumber,
                                                 THMetadataKeyTrackCount);
}
