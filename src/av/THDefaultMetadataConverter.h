#pragma once

#include "av/THMetadataConverter.h"

// The item's value as it is.
class THDefaultMetadataConverter : public THMetadataConverter {
public:
    QVariant displayValueFromMetadataItem(const AVMetadataItem& item) const override;
};
