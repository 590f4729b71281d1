#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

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

// The file without the entries `removal` picks; none, with `error` in the user's words, when
// it cannot be rewritten.
std::optional<QByteArray> edit(const QByteArray& file, const Removal& removal, QString* error);

} // namespace MetadataEditor
