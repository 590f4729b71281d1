#pragma once

#include "platform/audiovisual/AssetContents.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

// Reads the metadata of QuickTime and MPEG-4 family files straight from their boxes, with the
// key spaces and four-character codes the demuxers do not keep: moov/meta with its keys
// (QuickTime metadata, "mdta"), moov/udta/meta/ilst (iTunes, "mdir") and the moov/udta
// "©xyz"-style user-data atoms. Every size is checked against the bytes there are; what does
// not add up is skipped.
namespace IsoMetadataReader {

// The items of a file, in file order; none when it is not such a file.
QList<AssetContents::FormattedItem> readDevice(QIODevice& device);

// The items of the children of a moov box (its payload, header excluded).
QList<AssetContents::FormattedItem> readMoovPayload(const QByteArray& payload);

} // namespace IsoMetadataReader
