/*
 * Passes an item's value through unconverted, whatever type it has.
 */
#include "av/THDefaultMetadataConverter.h"

QVariant
THDefaultMetadataConverter::displayValueFromMetadataItem(const AVMetadataItem& item) const {
    return item.value();
}
