#pragma once

#include <QString>

// Why a file could not be read. Every reader reports its failures with these values; the
// command line prints their texts after "cannot read FILE:" and a page shows them where the
// picture would be.
enum class ReadError {
    None,
    NotLocalFile,
    NoSuchFile,
    NotRegularFile,
    PermissionDenied,
    CannotOpen,
    EmptyFile,
    UnknownFormat,
    NotMediaFile,
    CorruptStructure,
    TruncatedData,
    InvalidImageSize,
    NoImageFrame,
    UnreadableMetadata,
    TooLarge,
    CannotDecode,
    NoVideoTrack,
    NoVideoFrame,
    TimedOut,
    OutOfMemory,
    NeedsApplication,
    NoFullSizePicture, // only a thumbnail or a small preview of the picture can be decoded
    Count              // the number of reasons; not a reason
};

namespace ReadErrors {

// The text of a reason in the user's language ("truncated image data" in English); empty
// for None (and for a value that is no reason).
QString text(ReadError error);

// The localization key of a reason ("ReadErrorTruncatedData"); empty for None.
QString key(ReadError error);

// The reason a path cannot be opened at all (missing, not a regular file, unreadable), or
// None when it can be.
ReadError checkPath(const QString& path);

} // namespace ReadErrors
