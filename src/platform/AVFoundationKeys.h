#pragma once

#include <QString>

// Identifier texts of the audiovisual layer: media types, metadata formats, key spaces, common
// keys and the export's preset and file type. Callers compare them as plain texts.

// Media types of tracks.
inline const QString AVMediaTypeVideo = QStringLiteral("vide");
inline const QString AVMediaTypeAudio = QStringLiteral("soun");
inline const QString AVMediaTypeSubtitle = QStringLiteral("sbtl");
inline const QString AVMediaTypeText = QStringLiteral("text");
inline const QString AVMediaTypeTimecode = QStringLiteral("tmcd");
inline const QString AVMediaTypeMetadata = QStringLiteral("meta");

// Metadata formats (the containers' own tag systems).
inline const QString AVMetadataFormatQuickTimeMetadata = QStringLiteral("com.apple.quicktime.mdta");
inline const QString AVMetadataFormatQuickTimeUserData = QStringLiteral("com.apple.quicktime.udta");
inline const QString AVMetadataFormatiTunesMetadata = QStringLiteral("com.apple.itunes");
inline const QString AVMetadataFormatID3Metadata = QStringLiteral("org.id3");
// Tags of containers without a format of their own above (Matroska, AVI, RIFF INFO, Vorbis
// comments, ...), as the demuxer names them.
inline const QString AVMetadataFormatContainerTags = QStringLiteral("org.ffmpeg.metadata");
// The RIFF chunks of an AVI file that the demuxer does not read (maker notes, XMP).
inline const QString AVMetadataFormatRiffChunks = QStringLiteral("org.riff.chunks");

// Key spaces.
inline const QString AVMetadataKeySpaceCommon = QStringLiteral("comn");
inline const QString AVMetadataKeySpaceQuickTimeMetadata = QStringLiteral("mdta");
inline const QString AVMetadataKeySpaceQuickTimeUserData = QStringLiteral("udta");
inline const QString AVMetadataKeySpaceiTunes = QStringLiteral("itsk");
inline const QString AVMetadataKeySpaceID3 = QStringLiteral("org.id3");
inline const QString AVMetadataKeySpaceContainerTags = QStringLiteral("ffmp");
inline const QString AVMetadataKeySpaceRiffChunks = QStringLiteral("riff");

// The data type of an item that holds a whole XMP packet.
inline const QString AVMetadataDataTypeXmp = QStringLiteral("application/rdf+xml");

// Common keys.
inline const QString AVMetadataCommonKeyTitle = QStringLiteral("title");
inline const QString AVMetadataCommonKeyCreator = QStringLiteral("creator");
inline const QString AVMetadataCommonKeySubject = QStringLiteral("subject");
inline const QString AVMetadataCommonKeyDescription = QStringLiteral("description");
inline const QString AVMetadataCommonKeyPublisher = QStringLiteral("publisher");
inline const QString AVMetadataCommonKeyContributor = QStringLiteral("contributor");
inline const QString AVMetadataCommonKeyCreationDate = QStringLiteral("creationDate");
inline const QString AVMetadataCommonKeyLastModifiedDate = QStringLiteral("lastModifiedDate");
inline const QString AVMetadataCommonKeyType = QStringLiteral("type");
inline const QString AVMetadataCommonKeyFormat = QStringLiteral("format");
inline const QString AVMetadataCommonKeyIdentifier = QStringLiteral("identifier");
inline const QString AVMetadataCommonKeySource = QStringLiteral("source");
inline const QString AVMetadataCommonKeyLanguage = QStringLiteral("language");
inline const QString AVMetadataCommonKeyRelation = QStringLiteral("relation");
inline const QString AVMetadataCommonKeyLocation = QStringLiteral("location");
inline const QString AVMetadataCommonKeyCopyrights = QStringLiteral("copyrights");
inline const QString AVMetadataCommonKeyAlbumName = QStringLiteral("albumName");
inline const QString AVMetadataCommonKeyAuthor = QStringLiteral("author");
inline const QString AVMetadataCommonKeyArtist = QStringLiteral("artist");
inline const QString AVMetadataCommonKeyArtwork = QStringLiteral("artwork");
inline const QString AVMetadataCommonKeyMake = QStringLiteral("make");
inline const QString AVMetadataCommonKeyModel = QStringLiteral("model");
inline const QString AVMetadataCommonKeySoftware = QStringLiteral("software");

// Export.
inline const QString AVAssetExportPresetHighestQuality =
    QStringLiteral("AVAssetExportPresetHighestQuality");
inline const QString AVAssetExportPresetPassthrough =
    QStringLiteral("AVAssetExportPresetPassthrough");
inline const QString AVFileTypeQuickTimeMovie = QStringLiteral("com.apple.quicktime-movie");
