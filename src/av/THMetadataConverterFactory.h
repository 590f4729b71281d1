#pragma once

#include "av/THDefaultMetadataConverter.h"

#include <QString>

#include <memory>

// Picks the converter for a model key.
class THMetadataConverterFactory : public THDefaultMetadataConverter {
public:
    // "artwork", "trackNumber", "discNumber", "comments" and "genre" have their own
    // converters; every other key the default one.
    std::unique_ptr<THMetadataConverter> converterForKey(const QString& key) const;
};
