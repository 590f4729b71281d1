#pragma once

#include "platform/audiovisual/AssetContents.h"

#include <QByteArray>
#include <QList>

class QIODevice;

// Reads an ID3v2 tag (versions 2.2, 2.3 and 2.4) at the start of a file into items keyed by
// frame id: text frames as texts, pictures (APIC/PIC) as data with their MIME type, comments
// as texts, anything else as data. Frames that are compressed or encrypted, or whose sizes do
// not fit the tag, are skipped.
namespace Id3TagReader {

// The items of the tag at the device's start; none when there is no tag.
QList<AssetContents::FormattedItem> readDevice(QIODevice& device);

// The items of a whole tag (header included).
QList<AssetContents::FormattedItem> readTag(const QByteArray& tag);

} // namespace Id3TagReader
