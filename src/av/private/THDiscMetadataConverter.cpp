/*
 * Hands the item to the shared position parser, which stores both results under the disc keys.
 */
#include "av/private/THDiscMetadataConverter.h"

#include "av/THMetadataKeys.h"
#include "av/private/THPositionValue.h"

QVariant THDiscMetadataConverter::displayValueFromMetadataItem(const AVMetadataItem& item) const {
    return THPositionValue::displayValue(item, THMetadataKeyDiscNumber, THMetadataKeyDiscCount);
}
