#include "av/private/THCommentMetadataConverter.h"

QVariant
THCommentMetadataConverter::displayValueFromMetadataItem(const AVMetadataItem& item) const {
    // The reader already keeps only the text of an ID3 comment frame.
    if (const auto text = item.stringValue())
        return *text;
    return {};
}

std::optional<AVMetadataItem>
THCommentMetadataConverter::metadataItemFromDisplayValue(const QVariant& value,
                                                         const AVMetadataItem& item) const {
    AVMetadataItem result = item;
    result.setValue(value.toString());
    return result;
}
