#pragma once

#include "metadata/ImageProperties.h"
#include "platform/ReadError.h"

#include <QImage>
#include <QList>
#include <QUrl>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <utility>

// An image file opened for reading: its property dictionary (top-level fields and one map
// per metadata group), the container properties and thumbnails decoded at reduced cost.
//
// The file is parsed once, when the source is made; every failure of the underlying
// libraries stays inside and shows as an absent value or a null image. One instance is used
// by one thread at a time; separate instances may be used from any threads at once.
class ImageSource {
public:
    // nullptr for a file that cannot be opened as an image (missing, empty, unknown) or that
    // holds nothing usable (no metadata block and no pixel size); `error`, when given, then
    // says why (and None otherwise). A damaged part drops only what it holds.
    // `privacy`: whether copyEmbedded() will be asked (it gives nothing otherwise); without
    // it the fields only a privacy check needs are not gathered.
    static std::unique_ptr<ImageSource> createWithURL(const QUrl& url, ReadError* error = nullptr,
                                                      bool privacy = true);
    ~ImageSource();

    // The metadata of an XMP sidecar file (a bare XMP packet, as photo managers keep one beside
    // a photo): its property dictionary, with XMP's Exif and GPS properties in the groups of a
    // photo's own, and the text fields a privacy check reads (every XMP property). None, with
    // `error`, for anything but a regular file, for one above the XMP caps ("maxXmpBytes",
    // "maxXmpProperties") and for one that does not parse. Callable from any thread.
    struct XmpSidecar {
        ImageProperties properties;
        QList<std::pair<QString, QString>> fields;
    };
    static std::optional<XmpSidecar> readXmpSidecar(const QString& path, bool privacy,
                                                    ReadError* error = nullptr);
    // The same of an XMP packet held in memory (one that another file carries).
    static std::optional<XmpSidecar> readXmpPacket(const QByteArray& packet, bool privacy,
                                                   ReadError* error = nullptr);

    ImageSource(const ImageSource&) = delete;
    ImageSource& operator=(const ImageSource&) = delete;

    // The dictionary of the image at `index` (only 0 for now); none for other indexes.
    std::optional<ImageProperties> copyPropertiesAtIndex(int index) const;
    // The container map; holds "FileSize", the file's byte count.
    std::optional<QVariantMap> copyProperties() const;

    struct ThumbnailOptions {
        bool createThumbnailWithTransform = true;   // turn upright by the orientation
        bool createThumbnailFromImageAlways = true; // from the full image, not an embedded one
        int thumbnailMaxPixelSize = 0;              // longer side at most this; 0: full size
    };
    // null on failure; `error`, when given, then says why (TooLarge for a picture above the
    // decoding caps, whose properties stay readable).
    QImage createThumbnailAtIndex(int index, const ThumbnailOptions& options,
                                  ReadError* error = nullptr) const;

    // The main picture small, for comparing it with other pictures rather than showing it:
    // turned upright, `maxSide` pixels on its longer side at most, no colour profile attached.
    // A JPEG is decoded by libjpeg itself at its cheapest scale (see JpegReduced); other
    // formats as createThumbnailAtIndex. Null on failure.
    QImage createComparisonPicture(int maxSide) const;

    // The main picture at its full size, for writing it anew: turned upright, a TIFF's first
    // page of the largest size, a camera RAW file developed by LibRaw (or its largest preview
    // when that is at least half as wide as the sensor). Null, with `error`, when there is no
    // such picture (NoFullSizePicture when only a smaller one can be decoded).
    QImage createMainPicture(ReadError* error = nullptr) const;

    // What only a privacy check asks of a file. The pictures stored beside the main one (EXIF
    // thumbnail, previews; not a RAW file's preview that stands for its picture), decoded as
    // createComparisonPicture decodes the main one (at most `maxSide` pixels on their longer
    // side, turned upright as the main picture is, no colour profile attached) from the bytes
    // the reader kept of them (a source made with `privacy` only). The text fields the
    // dictionary leaves out, under their Exiv2 keys ("Xmp.xmpMM.History[1]/stEvt:action"):
    // every XMP property, the serial-number and owner fields of the Exif block and its maker
    // notes, and the file comment as "Comment". Pictures claiming more pixels than the main
    // picture are not decoded but counted in `larger`; the same bytes pointed at twice count
    // once; the others are decoded when they claim at most 16 megapixels, four at most.
    // Without `decode` none is decoded: only `larger` is counted (for a check that compares no
    // pictures).
    struct Embedded {
        QList<QImage> pictures;
        int larger = 0;
        QList<std::pair<QString, QString>> fields;
    };
    Embedded copyEmbedded(int maxSide, bool decode = true) const;

    // A JPEG whose file ends before its picture data (the scan): its metadata reads, its
    // picture never will.
    bool pictureDataMissing() const;

    struct Data;

private:
    explicit ImageSource(std::unique_ptr<Data> data);
    QImage decodeThumbnail(int index, const ThumbnailOptions& options, ReadError* error) const;
    std::unique_ptr<Data> d;
};
