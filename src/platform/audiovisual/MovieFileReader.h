#pragma once

#include "platform/AVAssetSampleFilter.h"
#include "platform/audiovisual/AssetContents.h"

#include <QString>

// Reads what an asset knows about a file: container, duration, tracks, creation date and the
// metadata items of every tag system the file carries.
namespace MovieFileReader {

AssetContents read(const QString& path);

// The first `count` samples of every video track (cover pictures aside), in file order; fewer
// when the file ends or a bounded number of packets gave no more. None for a file that cannot
// be read.
QList<AVAssetTrackSamples> leadingVideoSamples(const QString& path, int count);

} // namespace MovieFileReader
