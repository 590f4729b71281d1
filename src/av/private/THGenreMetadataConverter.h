#pragma once

#include "av/THMetadataConverter.h"

// A genre as text: a text item as it is ("(17)" and "17" read as the numbered genre); a
// numbered genre (the iTunes "gnre" atom counts from 1, ID3 from 0) as its name.
class THGenreMetadataConverter : public THMetadataConverter {
public:
    QVariant displayValueFromMetadataItem(const AVMetadataItem& item) const override;

    // The name of an ID3 genre number (0 is "Blues"); empty when out of range.
    static QString genreName(int id3Index);
};
