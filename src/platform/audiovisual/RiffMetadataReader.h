#pragma once

#include "platform/audiovisual/AssetContents.h"

#include <QList>

class QIODevice;

// Reads what an AVI file keeps in RIFF chunks that the demuxer passes by: the maker note of a
// Pentax movie (LIST "hydt", chunk "hymn"), as items named by their fields
// ("MakerNote.Pentax.SerialNumber"), and an XMP packet (chunk "_PMX"), as one data item of the
// type AVMetadataDataTypeXmp. Only the chunk headers of the top level are read on the way, at
// most a few thousand; a packet above the XMP caps is left out. Sizes that do not fit the file
// end the reading.
namespace RiffMetadataReader {

// The items of the device's file, in file order; none when it is not an AVI file.
QList<AssetContents::FormattedItem> readDevice(QIODevice& device);

} // namespace RiffMetadataReader
