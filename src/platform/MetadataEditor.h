#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

#include <functional>

// Rewrites the metadata of an image file held in memory without some of its entries, through
// Exiv2's writer: the picture data is copied as it is (a JPEG's scans byte for byte), and so
// is every entry that is not taken out. Every Exiv2 exception is caught here.
//
// Pure functions of their input; callable from any thread.
namespace MetadataEditor {

struct Removal {
    // Whether the entry under this Exiv2 key ("Exif.GPSInfo.GPSLatitude", "Iptc.Application2.City",
    // "Xmp.dc.creator", "Xmp.mwg-rs.Regions/mwg-rs:RegionList[1]/mwg-rs:Name") goes; the file
    // comment is asked as "Comment".
    std::function<bool(const QString& key)> removes;
    // Every maker-note entry goes (the makers' own blocks, which no one else can read).
    bool makerNotes = false;
    // The Exif thumbnail goes.
    bool thumbnail = false;
};

// True when the writer can rewrite files that start with `head` (their first bytes): JPEG,
// PNG, WebP and TIFF.
bool canEdit(const QByteArray& head);

// Takes the bytes of the rewritten file in order, in one or more pieces; false when they
// cannot be kept.
using Sink = std::function<bool(const char* data, qint64 size)>;

// Hands the file without the entries `removal` picks to `sink`, straight from the writer's
// buffer and, for a JPEG's scans, from `file` (a photo's pictures are not copied once
// more); false, with `error` in the user's words, when it cannot be rewritten or `sink`
// fails.
bool edit(const QByteArray& file, const Removal& removal, const Sink& sink, QString* error);

// The same for a file read from `source` (open, at its start): of a JPEG only the head up to
// its first scan is held in memory, and the scans go from `source` to `sink` in pieces.
bool edit(QIODevice& source, const Removal& removal, const Sink& sink, QString* error);

} // namespace MetadataEditor
