#pragma once

#include "platform/ReadError.h"

#include <QString>

#include <memory>
#include <optional>

// The media files a folder stands for, one at a time, in the order a file manager shows them:
// natural name order ("img2" before "img10"), folders first. Each folder is read when the walk
// reaches it, so the first files come before a large tree is listed.
//
// Hidden files and folders (names starting with ".") are passed over unless asked for. Files
// whose type is not an image, video or audio type are passed over and counted. Symbolic links
// are followed, but each folder is entered once: a link back into a folder the walk is inside,
// or to one it has listed already, is reported and not followed (so a fan of links costs no
// more than the folders it leads to). The machine's own folders (/proc, /sys, /dev) are never
// entered from another. Names that are not valid UTF-8 reach their files (see LocalPath).
//
// Not thread-safe: use a listing from one thread at a time (it may move between threads).
class FolderListing {
public:
    struct Options {
        bool recursive = false; // descend into subfolders
        bool hidden = false;    // list hidden files and folders too
    };

    struct Entry {
        enum class Kind {
            Image,
            Video,      // video or audio: read by the audiovisual layer
            Unreadable, // a folder that could not be opened; `error` says why
            Loop,       // a link back into a folder being listed, not followed
            Again,      // a link to a folder listed already, not followed
        };
        QString path; // the folder as given, joined with the names below it
        Kind kind = Kind::Image;
        ReadError error = ReadError::None;
    };

    FolderListing(const QString& folder, Options options);
    ~FolderListing();
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;

    // The next file (or problem) in order; nothing when the walk is done.
    std::optional<Entry> next();

    // Files passed over so far because their type is not a media type.
    qint64 skipped() const;

private:
    struct State;
    std::unique_ptr<State> d;
};
