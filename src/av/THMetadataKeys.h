#pragma once

#include <QString>

// The model keys that have converters of their own, and the fields a position item fills.
inline const QString THMetadataKeyArtwork = QStringLiteral("artwork");
inline const QString THMetadataKeyTrackNumber = QStringLiteral("trackNumber");
inline const QString THMetadataKeyTrackCount = QStringLiteral("trackCount");
inline const QString THMetadataKeyDiscNumber = QStringLiteral("discNumber");
inline const QString THMetadataKeyDiscCount = QStringLiteral("discCount");
inline const QString THMetadataKeyComments = QStringLiteral("comments");
inline const QString THMetadataKeyGenre = QStringLiteral("genre");
