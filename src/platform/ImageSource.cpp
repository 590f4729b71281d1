#include "ImageSource.h"

#include "ExivReader.h"
#include "GifHeader.h"
#include "HeifReader.h"
#include "IccProfile.h"
#include "JpegHeader.h"
#include "PngChunks.h"
#include "PsdHeader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QTransform>

#include <cmath>

namespace {

thread_local QString t_lastError;

enum class Decoder { Qt, Heif, RawPreview };

// Integral values stay integers (72 rather than 72.0), others keep their fraction.
QVariant dpiValue(double dpi) {
    if (!(dpi > 0) || !std::isfinite(dpi) || dpi > 1e9)
        return {};
    const double rounded = std::round(dpi);
    // Whole pixels per metre cannot hold 72 dpi exactly (2835 px/m is 72.009).
    if (std::fabs(dpi - rounded) < 0.05)
        return qlonglong(rounded);
    return dpi;
}

// A field as an integer within [low, high], or `fallback`: the file may hold any number, of
// any type, in any field, and converting an out-of-range real is undefined.
qint64 boundedInteger(const QVariant& v, qint64 low, qint64 high, qint64 fallback) {
    if (!v.isValid())
        return fallback;
    const double d = v.toDouble();
    if (!std::isfinite(d) || d < double(low) || d > double(high))
        return fallback;
    return qint64(d);
}

double firstNumber(const QVariant& v) {
    if (v.typeId() == QMetaType::QVariantList) {
        const QVariantList list = v.toList();
        return list.isEmpty() ? 0.0 : list.first().toDouble();
    }
    return v.toDouble();
}

bool startsWith(const uchar* data, qint64 size, const char* magic, int length, int offset = 0) {
    return size >= offset + length && memcmp(data + offset, magic, size_t(length)) == 0;
}

QImage applyOrientation(const QImage& image, int orientation) {
    switch (orientation) {
    case 2:
        return image.mirrored(true, false);
    case 3:
        return image.mirrored(true, true);
    case 4:
        return image.mirrored(false, true);
    case 5:
        return image.mirrored(true, false).transformed(QTransform().rotate(270));
    case 6:
        return image.transformed(QTransform().rotate(90));
    case 7:
        return image.mirrored(true, false).transformed(QTransform().rotate(90));
    case 8:
        return image.transformed(QTransform().rotate(270));
    default:
        return image;
    }
}

// Decodes encoded bytes at the smallest size that still gives `maxSide` after the
// orientation is applied; the codec does the reduction where it can (JPEG DCT scaling).
QImage decodeScaled(const QByteArray& bytes, int maxSide, int orientation, bool transform) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    const QSize stored = reader.size();
    if (maxSide > 0 && stored.isValid() && (stored.width() > maxSide || stored.height() > maxSide))
        reader.setScaledSize(stored.scaled(maxSide, maxSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (maxSide > 0 && (image.width() > maxSide || image.height() > maxSide))
        image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return transform ? applyOrientation(image, orientation) : image;
}

QString colorModelOfPhotometric(int photometric) {
    switch (photometric) {
    case 0:
    case 1:
        return QStringLiteral("Gray");
    case 5:
        return QStringLiteral("CMYK");
    case 8:
    case 9:
    case 10:
        return QStringLiteral("Lab");
    default:
        return QStringLiteral("RGB");
    }
}

} // namespace

// One head buffer per thread is kept for the next source: reading thousands of files in a
// row then costs no allocation (and no page faults) per file.
thread_local QByteArray t_spareHead;

struct ImageSource::Data {
    QFile file;
    QByteArray head;              // the start of a JPEG file, read instead of mapping it
    const uchar* bytes = nullptr; // the file's bytes (or its head for JPEG)
    qint64 size = 0;              // bytes available at `bytes`
    qint64 fileSize = 0;
    Decoder decoder = Decoder::Qt;
    int orientation = 1;
    ImageProperties properties;

    ~Data() {
        if (head.capacity() > t_spareHead.capacity()) {
            head.resize(0);
            t_spareHead.swap(head);
        }
    }

    // Reads the next `length` bytes of the file onto the end of `head`.
    bool appendToHead(qint64 length) {
        const qsizetype old = head.size();
        head.resize(old + qsizetype(length));
        const qint64 got = file.read(head.data() + old, length);
        head.resize(old + qsizetype(std::max<qint64>(got, 0)));
        bytes = reinterpret_cast<const uchar*>(head.constData());
        size = head.size();
        return got == length;
    }

    bool mapAll() {
        if (size == fileSize)
            return true;
        if (const uchar* mapped = file.map(0, fileSize)) {
            bytes = mapped;
            size = fileSize;
            return true;
        }
        return false;
    }
};

namespace {

// A JPEG's metadata lies before its scan data; reading that much (in one read) is cheaper
// than mapping the whole file when thousands of files are read in a row.
constexpr qint64 kJpegHead = 64 * 1024;
constexpr qint64 kMaxSide = 1 << 30;
constexpr qint64 kJpegHeadLimit = 1024 * 1024;
constexpr qint64 kJpegTail = 4096;

// Checks the JPEG structure, mapping the whole file only when the head is not enough.
JpegHeader checkJpeg(ImageSource::Data& d) {
    JpegHeader jpeg = JpegHeader::parse(d.bytes, d.size);
    // Grow the head while the markers run past it; map the file only for huge headers.
    while (jpeg.needMore && d.size < d.fileSize && d.head.size() < kJpegHeadLimit) {
        const qint64 want = std::min(d.fileSize, qint64(d.head.size()) * 4);
        if (!d.appendToHead(want - d.head.size()))
            break;
        jpeg = JpegHeader::parse(d.bytes, d.size);
    }
    if (jpeg.needMore && d.size < d.fileSize && d.mapAll())
        jpeg = JpegHeader::parse(d.bytes, d.size);
    if (!jpeg.valid)
        return jpeg;
    bool complete = false;
    if (d.size == d.fileSize) {
        complete = JpegHeader::hasEndMarker(d.bytes, d.size, jpeg.scanStart);
    } else {
        // The end marker is almost always in the last bytes; look further only if not.
        const qint64 tailStart = std::max(jpeg.scanStart, d.fileSize - kJpegTail);
        char tail[kJpegTail];
        d.file.seek(tailStart);
        const qint64 got = d.file.read(tail, d.fileSize - tailStart);
        complete =
            got > 0 && JpegHeader::hasEndMarker(reinterpret_cast<const uchar*>(tail), got, 0);
        if (!complete && tailStart > jpeg.scanStart && d.mapAll())
            complete = JpegHeader::hasEndMarker(d.bytes, d.size, jpeg.scanStart);
    }
    if (!complete) {
        jpeg.valid = false;
        jpeg.error = QStringLiteral("truncated image data");
    }
    return jpeg;
}

} // namespace

ImageSource::ImageSource(std::unique_ptr<Data> data) : d(std::move(data)) {}

ImageSource::~ImageSource() = default;

QString ImageSource::lastError() {
    return t_lastError;
}

std::unique_ptr<ImageSource> ImageSource::createWithURL(const QUrl& url) {
    auto fail = [](const QString& reason) {
        t_lastError = reason;
        return std::unique_ptr<ImageSource>();
    };
    if (!url.isLocalFile())
        return fail(QStringLiteral("not a local file"));
    const QString path = url.toLocalFile();
    const QFileInfo info(path);
    if (!info.exists())
        return fail(QStringLiteral("no such file"));
    if (!info.isFile())
        return fail(QStringLiteral("not a regular file"));

    auto d = std::make_unique<Data>();
    d->file.setFileName(path);
    if (!d->file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fail(d->file.errorString());
    d->fileSize = d->file.size();
    if (d->fileSize <= 0)
        return fail(QStringLiteral("empty file"));
    d->head.swap(t_spareHead);
    d->head.resize(0);
    d->appendToHead(std::min(d->fileSize, kJpegHead));
    const bool isJpeg = d->head.startsWith("\xFF\xD8\xFF");
    if (!isJpeg) {
        d->bytes = nullptr;
        d->size = 0;
        d->head.resize(0);
        if (!d->mapAll())
            return fail(d->file.errorString());
    }
    JpegHeader jpeg;
    if (isJpeg) {
        jpeg = checkJpeg(*d);
        if (!jpeg.valid)
            return fail(jpeg.error);
    }
    const uchar* bytes = d->bytes;
    const qint64 size = d->size;

    const ExivReader::Result exiv = ExivReader::read(bytes, size);
    QVariantMap top;
    QVariantMap groups = exiv.ok ? exiv.groups : QVariantMap();
    QByteArray icc = exiv.iccProfile;
    qint64 width = exiv.pixelWidth;
    qint64 height = exiv.pixelHeight;
    const QVariantMap& fields = exiv.imageFields;
    QVariant dpiX, dpiY;
    QVariant orientationFromBlocks;

    // The container decides which of our own readers checks the structure; the file name's
    // extension plays no part.
    if (isJpeg) {
        width = jpeg.width;
        height = jpeg.height;
        top.insert(QStringLiteral("Depth"), jpeg.precision);
        top.insert(QStringLiteral("ColorModel"), jpeg.components == 1   ? QStringLiteral("Gray")
                                                 : jpeg.components == 4 ? QStringLiteral("CMYK")
                                                                        : QStringLiteral("RGB"));
        QVariantMap jfif;
        if (jpeg.hasJfif) {
            jfif.insert(QStringLiteral("JFIFVersion"),
                        QVariantList{jpeg.jfifMajor, jpeg.jfifMinor / 10, jpeg.jfifMinor % 10});
            jfif.insert(QStringLiteral("DensityUnit"), jpeg.densityUnit);
            jfif.insert(QStringLiteral("XDensity"), jpeg.xDensity);
            jfif.insert(QStringLiteral("YDensity"), jpeg.yDensity);
            const double factor = jpeg.densityUnit == 1 ? 1.0 : jpeg.densityUnit == 2 ? 2.54 : 0.0;
            if (factor > 0) {
                dpiX = dpiValue(jpeg.xDensity * factor);
                dpiY = dpiValue(jpeg.yDensity * factor);
            }
        }
        if (jpeg.progressive)
            jfif.insert(QStringLiteral("IsProgressive"), true);
        if (!jfif.isEmpty())
            groups.insert(QStringLiteral("{JFIF}"), jfif);
        if (!jpeg.iccProfile.isEmpty())
            icc = jpeg.iccProfile;
    } else if (startsWith(bytes, size, "\x89PNG", 4)) {
        const PngChunks png = PngChunks::parse(bytes, size);
        if (!png.valid)
            return fail(png.error);
        width = png.width;
        height = png.height;
        top.insert(QStringLiteral("Depth"), png.bitDepth);
        top.insert(QStringLiteral("ColorModel"),
                   (png.colorType & 2) ? QStringLiteral("RGB") : QStringLiteral("Gray"));
        top.insert(QStringLiteral("HasAlpha"), (png.colorType & 4) != 0 || png.hasTransparency);
        top.insert(QStringLiteral("IsIndexed"), png.colorType == 3);
        if (!png.group.isEmpty())
            groups.insert(QStringLiteral("{PNG}"), png.group);
        if (png.physUnit == 1) {
            dpiX = dpiValue(png.xPixelsPerUnit * 0.0254);
            dpiY = dpiValue(png.yPixelsPerUnit * 0.0254);
        }
        if (!png.iccProfile.isEmpty())
            icc = png.iccProfile;
    } else if (startsWith(bytes, size, "GIF8", 4)) {
        const GifHeader gif = GifHeader::parse(bytes, size);
        if (!gif.valid)
            return fail(gif.error);
        width = gif.width;
        height = gif.height;
        top.insert(QStringLiteral("Depth"), 8);
        top.insert(QStringLiteral("ColorModel"), QStringLiteral("RGB"));
        top.insert(QStringLiteral("IsIndexed"), true);
        top.insert(QStringLiteral("HasAlpha"), gif.hasTransparency);
        groups.insert(QStringLiteral("{GIF}"), gif.group);
    } else if (startsWith(bytes, size, "8BPS", 4)) {
        const PsdHeader psd = PsdHeader::parse(bytes, size);
        if (!psd.valid)
            return fail(psd.error);
        width = psd.width;
        height = psd.height;
        top.insert(QStringLiteral("Depth"), psd.depth);
        static const QHash<int, QString> models = {{1, QStringLiteral("Gray")},
                                                   {3, QStringLiteral("RGB")},
                                                   {4, QStringLiteral("CMYK")},
                                                   {9, QStringLiteral("Lab")}};
        if (models.contains(psd.colorMode))
            top.insert(QStringLiteral("ColorModel"), models.value(psd.colorMode));
        top.insert(QStringLiteral("IsIndexed"), psd.colorMode == 2);
        QVariantMap imb{{QStringLiteral("Version"), psd.version}};
        if (!psd.layerNames.isEmpty())
            imb.insert(QStringLiteral("LayerNames"),
                       QVariantList(psd.layerNames.cbegin(), psd.layerNames.cend()));
        groups.insert(QStringLiteral("{8BIM}"), imb);
    } else if (exiv.container == ExivReader::Container::Bmff) {
        const HeifReader::Info heif = HeifReader::read(bytes, size);
        if (heif.valid) {
            d->decoder = Decoder::Heif;
            width = heif.width;
            height = heif.height;
            top.insert(QStringLiteral("Depth"), heif.bitDepth);
            top.insert(QStringLiteral("ColorModel"), QStringLiteral("RGB"));
            top.insert(QStringLiteral("HasAlpha"), heif.hasAlpha);
            top.insert(QStringLiteral("PrimaryImage"), heif.primaryIndex);
            if (!heif.iccProfile.isEmpty())
                icc = heif.iccProfile;
            // Exiv2 misses Exif items stored in some layouts (e.g. inside 'idat').
            if (!groups.contains(QStringLiteral("{Exif}")) &&
                !groups.contains(QStringLiteral("{TIFF}"))) {
                QVariantMap blocks = ExivReader::readBlocks(heif.exif, heif.xmp);
                const QVariant blockOrientation = blocks.take(QStringLiteral("Orientation"));
                if (blockOrientation.isValid())
                    orientationFromBlocks = blockOrientation;
                for (auto it = blocks.cbegin(); it != blocks.cend(); ++it)
                    groups.insert(it.key(), it.value());
            }
        } else if (exiv.ok && !exiv.groups.isEmpty()) {
            d->decoder = Decoder::RawPreview; // Canon CR3
        } else {
            return fail(heif.error.isEmpty() ? exiv.error : heif.error);
        }
    } else if (!exiv.ok) {
        return fail(exiv.error);
    } else if (exiv.container == ExivReader::Container::WebP) {
        // RIFF size against the file: a cut file cannot decode.
        const quint32 riff = quint32(bytes[4]) | (quint32(bytes[5]) << 8) |
                             (quint32(bytes[6]) << 16) | (quint32(bytes[7]) << 24);
        if (size < 12 || qint64(riff) + 8 > size)
            return fail(QStringLiteral("truncated image data"));
        bool alpha = false;
        if (startsWith(bytes, size, "VP8X", 4, 12) && size > 20)
            alpha = bytes[20] & 0x10;
        else if (startsWith(bytes, size, "VP8L", 4, 12) && size > 24)
            alpha = bytes[24] & 0x10;
        top.insert(QStringLiteral("Depth"), 8);
        top.insert(QStringLiteral("ColorModel"), QStringLiteral("RGB"));
        top.insert(QStringLiteral("HasAlpha"), alpha);
    } else if (exiv.container == ExivReader::Container::Tiff ||
               exiv.container == ExivReader::Container::Raw ||
               exiv.container == ExivReader::Container::Crw) {
        if (exiv.container != ExivReader::Container::Tiff)
            d->decoder = Decoder::RawPreview;
        const int photometric = int(
            boundedInteger(fields.value(QStringLiteral("PhotometricInterpretation")), 0, 65535, 2));
        const double bits = firstNumber(fields.value(QStringLiteral("BitsPerSample")));
        if (bits >= 1 && bits <= 64)
            top.insert(QStringLiteral("Depth"), int(bits));
        top.insert(QStringLiteral("ColorModel"), d->decoder == Decoder::RawPreview
                                                     ? QStringLiteral("RGB")
                                                     : colorModelOfPhotometric(photometric));
        if (d->decoder == Decoder::Qt) {
            top.insert(QStringLiteral("HasAlpha"), fields.contains(QStringLiteral("ExtraSamples")));
            top.insert(QStringLiteral("IsIndexed"), photometric == 3);
            top.insert(QStringLiteral("IsFloat"),
                       firstNumber(fields.value(QStringLiteral("SampleFormat"))) == 3);
        }
    } else {
        // Formats Exiv2 knows without metadata of interest (BMP, TGA, ...): Qt must be
        // able to decode them to count as images.
        QBuffer buffer;
        const QByteArray raw = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), size);
        buffer.setData(raw);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QSize s = reader.size();
        if (!reader.canRead() || !s.isValid())
            return fail(QStringLiteral("unsupported image format"));
        width = s.width();
        height = s.height();
    }

    if (width <= 0 || height <= 0) {
        const QVariantMap exif = groups.value(QStringLiteral("{Exif}")).toMap();
        width = boundedInteger(exif.value(QStringLiteral("PixelXDimension")), 0, kMaxSide, 0);
        height = boundedInteger(exif.value(QStringLiteral("PixelYDimension")), 0, kMaxSide, 0);
    }
    if (width <= 0 || height <= 0)
        return fail(QStringLiteral("no image size"));
    top.insert(QStringLiteral("PixelWidth"), width);
    top.insert(QStringLiteral("PixelHeight"), height);

    QVariant orientation = fields.value(QStringLiteral("Orientation"));
    if (!orientation.isValid())
        orientation = orientationFromBlocks;
    if (!orientation.isValid())
        orientation =
            groups.value(QStringLiteral("{TIFF}")).toMap().value(QStringLiteral("Orientation"));
    if (const qint64 value = boundedInteger(orientation, 1, 8, 0)) {
        d->orientation = int(value);
        top.insert(QStringLiteral("Orientation"), qlonglong(d->orientation));
    }

    if (!dpiX.isValid() && fields.contains(QStringLiteral("XResolution"))) {
        const qint64 unit = boundedInteger(fields.value(QStringLiteral("ResolutionUnit")), 1, 3, 2);
        const double factor = unit == 3 ? 2.54 : unit == 2 ? 1.0 : 0.0;
        if (factor > 0) {
            dpiX = dpiValue(firstNumber(fields.value(QStringLiteral("XResolution"))) * factor);
            dpiY = dpiValue(firstNumber(fields.value(QStringLiteral("YResolution"))) * factor);
        }
    }
    if (dpiX.isValid())
        top.insert(QStringLiteral("DPIWidth"), dpiX);
    if (dpiY.isValid())
        top.insert(QStringLiteral("DPIHeight"), dpiY);

    if (!icc.isEmpty()) {
        const QString name = IccProfile::name(icc);
        if (!name.isEmpty())
            top.insert(QStringLiteral("ProfileName"), name);
    }
    if (!top.contains(QStringLiteral("IsFloat")))
        top.insert(QStringLiteral("IsFloat"), false);
    if (!top.contains(QStringLiteral("HasAlpha")))
        top.insert(QStringLiteral("HasAlpha"), false);
    if (!top.contains(QStringLiteral("IsIndexed")))
        top.insert(QStringLiteral("IsIndexed"), false);

    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        top.insert(it.key(), it.value());
    d->properties = ImageProperties(top);
    t_lastError.clear();
    return std::unique_ptr<ImageSource>(new ImageSource(std::move(d)));
}

std::optional<ImageProperties> ImageSource::copyPropertiesAtIndex(int index) const {
    if (index != 0)
        return std::nullopt;
    return d->properties;
}

std::optional<QVariantMap> ImageSource::copyProperties() const {
    return QVariantMap{{QStringLiteral("FileSize"), d->fileSize}};
}

QImage ImageSource::createThumbnailAtIndex(int index, const ThumbnailOptions& options) const {
    if (index != 0)
        return {};
    const int maxSide = std::max(0, options.thumbnailMaxPixelSize);
    const bool transform = options.createThumbnailWithTransform;
    if (!d->mapAll())
        return {};
    // Embedded EXIF thumbnails are never used: they are small and often stale, so every
    // thumbnail comes from the full image (or, for camera RAW, its full-size preview).
    switch (d->decoder) {
    case Decoder::Heif: {
        QImage image = HeifReader::decode(d->bytes, d->size, transform);
        if (!image.isNull() && maxSide > 0 && (image.width() > maxSide || image.height() > maxSide))
            image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return image;
    }
    case Decoder::RawPreview: {
        const QByteArray preview = ExivReader::largestPreview(d->bytes, d->size);
        if (!preview.isEmpty())
            return decodeScaled(preview, maxSide, d->orientation, transform);
        break; // no preview: the file's own first image, if a codec reads it
    }
    case Decoder::Qt:
        break;
    }
    const QByteArray raw =
        QByteArray::fromRawData(reinterpret_cast<const char*>(d->bytes), qsizetype(d->size));
    return decodeScaled(raw, maxSide, d->orientation, transform);
}
