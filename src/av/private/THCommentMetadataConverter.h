#pragma once

#include "av/THMetadataConverter.h"

// A comment as text: the item's text, with the content descriptor of an ID3 comment frame
// left out.
class THCommentMetadataConverter : public THMetadataConverter {
public:
    QVariant displayValueFromMetadataItem(const AVMetadataItem& item) const override;
};
