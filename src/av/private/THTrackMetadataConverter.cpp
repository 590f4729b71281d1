/*
 * Hands the item to the shared position parser, which stores both results under the track keys.
 */
#include "av/private/THTrackMetadataConverter.h"

#include "av/THMetadataKeys.h"
#include "av/private/THPositionValue.h"

QVariant THTrackMetadataConverter::displayValueFromMetadataItem(const AVMetadataItem& item) const {
    return THPositionValue::displayValue(item, THMetadataKeyTrackNumber, THMetadataKeyTrackCount);
}
