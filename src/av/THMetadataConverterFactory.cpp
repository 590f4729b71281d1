/*
 * Compares the key with the special keys in turn and falls back to the pass-through converter for
 * the rest, an empty key included. The result is therefore never null and can be used unchecked;
 * each call makes a new converter, which the caller owns.
 */
#include "av/THMetadataConverterFactory.h"

#include "av/THArtworkMetadataConverter.h"
#include "av/THMetadataKeys.h"
#include "av/private/THCommentMetadataConverter.h"
#include "av/private/THDiscMetadataConverter.h"
#include "av/private/THGenreMetadataConverter.h"
#include "av/private/THTrackMetadataConverter.h"

std::unique_ptr<THMetadataConverter>
THMetadataConverterFactory::converterForKey(const QString& key) const {
    if (key == THMetadataKeyArtwork)
        return std::make_unique<THArtworkMetadataConverter>();
    if (key == THMetadataKeyTrackNumber)
        return std::make_unique<THTrackMetadataConverter>();
    if (key == THMetadataKeyDiscNumber)
        return std::make_unique<THDiscMetadataConverter>();
    if (key == THMetadataKeyComments)
        return std::make_unique<THCommentMetadataConverter>();
    if (key == THMetadataKeyGenre)
        return std::make_unique<THGenreMetadataConverter>();
    return std::make_unique<THDefaultMetadataConverter>();
}
