#pragma once

#include "av/THMetadataConverter.h"

// The picture of a cover-art item: its data value, or the "data" entry of a dictionary value,
// decoded as an image; none when it does not decode.
class THArtworkMetadataConverter : public THMetadataConverter {
public:
    QVariant displayValueFromMetadataItem(const AVMetadataItem& item) const override;
};
