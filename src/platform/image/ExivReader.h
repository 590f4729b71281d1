#pragma once

#include "platform/ReadError.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <tuple>
#include <utility>

// The metadata Exiv2 finds in a file held in memory, already in the shape of the property
// dictionary: one map per group ("{Exif}", "{TIFF}", "{GPS}", ...). Every Exiv2 exception
// is caught here. The Exif, IPTC and XMP blocks, the ICC profile and the pixel size are each
// taken on their own: a failure in one is logged under "lumivant.debug" and drops only that
// part. Exiv2's own messages go to the "lumivant.exiv2" logging category.
class ExivReader {
public:
    enum class Container { Unknown, Jpeg, Png, Gif, Tiff, Raw, Crw, WebP, Bmff, Other };

    struct Result {
        bool ok = false;                   // Exiv2 knows the format (`container`)
        ReadError error = ReadError::None; // why not, or why some part was not read
        Container container = Container::Unknown;
        qint64 pixelWidth = 0;
        qint64 pixelHeight = 0;
        QVariantMap groups;
        QVariantMap imageFields; // primary image's TIFF structure: BitsPerSample, ...
        // Exiv2's readable form of the fields that have one worth showing (see
        // ReadableValue::wantsPrinted), in English, by group and key.
        QList<std::tuple<QString, QString, QString>> printed;
        QByteArray iccProfile;
        // What a privacy check asks beyond the groups: the text fields the groups leave out,
        // under Exiv2's keys (every XMP property, the serial-number and owner fields of the
        // Exif block and its maker notes, and the file comment as "Comment"), and whether
        // fields point at pictures embedded beside the main one (thumbnails, previews).
        QList<std::pair<QString, QString>> privacyFields;
        bool embedsPictures = false;
        // The pictures embedded beside the main one (thumbnails and previews, encoded as
        // stored, smallest first), with `privacy`.
        QList<QByteArray> embeddedPictures;
    };

    // Must run once before any other use, on one thread; later calls do nothing.
    static void initialize();

    // `privacy`: fill `privacyFields`, `embedsPictures` and `embeddedPictures` (left empty
    // otherwise).
    static Result read(const uchar* data, qint64 size, bool privacy = true);

    // The groups of a bare Exif (TIFF structure) block and an XMP packet, as containers
    // that Exiv2 cannot walk itself keep them.
    static QVariantMap readBlocks(const QByteArray& exif, const QByteArray& xmp);

    // A bare XMP packet, as an XMP sidecar file holds it: its Exif and GPS properties in the
    // groups a photo's EXIF block would fill, IPTC Core and the auxiliary fields as a photo's
    // XMP gives them, and with `privacy` every property as a privacy field. Not ok when the
    // packet does not parse or is above the XMP caps.
    static Result readXmpPacket(const QByteArray& packet, bool privacy);

    // The largest preview image embedded in a camera RAW file (usually a JPEG), or empty.
    static QByteArray largestPreview(const uchar* data, qint64 size);
};
