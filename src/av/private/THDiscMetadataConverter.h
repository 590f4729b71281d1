#pragma once

#include "av/THMetadataConverter.h"

// The disc position of an audio file: {"discNumber": n, "discCount": count} from an iTunes binary
// atom (two reserved bytes, then 16-bit number and count) or an ID3 text "n" or "n/count"; an entry
// the item does not give holds the null marker.
class THDiscMetadataConverter : public THMetadataConverter {
public:
    QVariant displayValueFromMetadataItem(const AVMetadataItem& item) const override;
};
