#include "av/private/THCommentMetadataConverter.h"

QVariant
THCommentMetadataConverter::displayValueFromMetadataItem(const AVMetadataItem& item) const {
    // The reader already keeps only the text of an ID3 comment frame.
    if (const auto text = item.stringValue())
        return *text;
    return {};
}
