#pragma once

#include <QString>
#include <QtGlobal>

// The common key of an item of each tag system; empty when the key has none.
namespace MetadataCommonKeys {

// QuickTime metadata keys such as "com.apple.quicktime.location.ISO6709".
QString forQuickTimeKey(const QString& key);
// QuickTime user-data and iTunes atoms by their four-character code.
QString forAtom(quint32 code);
// ID3 frame ids of version 2.2 ("TT2") and 2.3/2.4 ("TIT2").
QString forId3Frame(const QString& frameId);
// Tag names of the demuxers ("title", "album", "creation_time", ...).
QString forContainerTag(const QString& name);

} // namespace MetadataCommonKeys
