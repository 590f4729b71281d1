#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <string>
#include <unordered_map>
#include <vector>

// Where Exiv2's keys go in the property dictionary: one line per key whose group, name or
// value form differs from the plain mapping, and the key sets that decide the rest.
class ExivKeyMap {
public:
    // How a value is turned into a property value beyond the default for its Exiv2 type.
    enum Flag : unsigned {
        Plain = 0,
        AlwaysList = 1,    // arrays even with one element
        VersionDigits = 2, // "0232" -> [2, 3, 2]
        ByteList = 4,      // undefined bytes as a list of integers
        ByteNumber = 8,    // a single undefined byte as an integer
        Degrees = 16,      // degrees, minutes, seconds -> decimal degrees
        TimeText = 32,     // hours, minutes, seconds -> "hh:mm:ss"
        PrefixedText = 64, // undefined text that starts with an 8-byte character code
        LensRange = 128,   // Canon lens focal range -> LensInfo [short, long, 0, 0]
        // Canon's setting arrays keep a slot for every field: -1 (0xffff) marks one the
        // camera did not record, and a camera temperature of 0 one it did not measure.
        UnsetWhenAllOnes = 256,
        UnsetWhenZero = 512,
    };

    struct Target {
        QString group; // empty: the key is dropped
        QString key;
        unsigned flags = Plain;
    };
    using TargetMap = std::unordered_map<std::string, std::vector<Target>>;

    // Exif keys with a property key, group or value form of their own.
    static const TargetMap& specialTargets();
    // The "{CIFF}" group of a Canon CRW file, from the keys Exiv2 maps its records to.
    static const TargetMap& ciffTargets();
    // IFD0 fields that belong to "{TIFF}".
    static const QSet<QString>& tiffKeys();
    // IFD0 fields that describe the primary image's pixels (for the top-level fields).
    static const QSet<QString>& structureKeys();
    // Exif fields some files keep in IFD0 instead of the Exif IFD (TIFF and some RAW files).
    static const QSet<QString>& exifInIfd0Keys();
    // IPTC-IIM dataset names (Exiv2's) -> property keys.
    static const QHash<QString, QString>& iimKeys();
    // XMP properties that carry IPTC fields -> property keys.
    static const QHash<QString, QString>& xmpIptcKeys();
    // IIM fields that may repeat: XMP gives them as lists too.
    static bool iptcListKey(const QString& key);
};
