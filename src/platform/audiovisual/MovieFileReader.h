#pragma once

#include "platform/audiovisual/AssetContents.h"

#include <QString>

// Reads what an asset knows about a file: container, duration, tracks, creation date and the
// metadata items of every tag system the file carries.
namespace MovieFileReader {

AssetContents read(const QString& path);

} // namespace MovieFileReader
