#include "ImageSource.h"

#include "ExivReader.h"
#include "GifHeader.h"
#include "HeifReader.h"
#include "IccProfile.h"
#include "JpegHeader.h"
#include "PngChunks.h"
#include "PropertyGroups.h"
#include "PsdHeader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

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
    QList<std::pair<QString, QString>> privacyFields;
    bool embedsPictures = false;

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
        jpeg.error = ReadError::TruncatedData;
    }
    return jpeg;
}

// What the readers of one container have gathered so far: the top-level fields, the groups,
// the pixel size and the colour profile.
struct Gathered {
    Gathered(ImageSource::Data& d, const ExivReader::Result& exiv, const JpegHeader& jpeg)
        : d(d), bytes(d.bytes), size(d.size), exiv(exiv), jpeg(jpeg) {}

    ImageSource::Data& d;
    const uchar* bytes;
    qint64 size;
    const ExivReader::Result& exiv;
    JpegHeader jpeg; // JPEG files only: checked before anything else
    QVariantMap top;
    QVariantMap groups;
    QByteArray icc;
    qint64 width = 0;
    qint64 height = 0;
    QVariant dpiX, dpiY;
    QVariant orientationFromBlocks;
};

bool isJpeg(const Gathered& g) {
    return g.jpeg.valid;
}

ReadError readJpeg(Gathered& g) {
    const JpegHeader& jpeg = g.jpeg;
    g.width = jpeg.width;
    g.height = jpeg.height;
    g.top.insert(QStringLiteral("Depth"), jpeg.precision);
    g.top.insert(QStringLiteral("ColorModel"), jpeg.components == 1   ? QStringLiteral("Gray")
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
            g.dpiX = dpiValue(jpeg.xDensity * factor);
            g.dpiY = dpiValue(jpeg.yDensity * factor);
        }
    }
    if (jpeg.progressive)
        jfif.insert(QStringLiteral("IsProgressive"), true);
    if (!jfif.isEmpty())
        g.groups.insert(PropertyGroups::kJfif, jfif);
    if (!jpeg.iccProfile.isEmpty())
        g.icc = jpeg.iccProfile;
    return ReadError::None;
}

bool isPng(const Gathered& g) {
    return startsWith(g.bytes, g.size, "\x89PNG", 4);
}

ReadError readPng(Gathered& g) {
    const PngChunks png = PngChunks::parse(g.bytes, g.size);
    if (!png.valid)
        return png.error;
    g.width = png.width;
    g.height = png.height;
    g.top.insert(QStringLiteral("Depth"), png.bitDepth);
    g.top.insert(QStringLiteral("ColorModel"),
                 (png.colorType & 2) ? QStringLiteral("RGB") : QStringLiteral("Gray"));
    g.top.insert(QStringLiteral("HasAlpha"), (png.colorType & 4) != 0 || png.hasTransparency);
    g.top.insert(QStringLiteral("IsIndexed"), png.colorType == 3);
    if (!png.group.isEmpty())
        g.groups.insert(PropertyGroups::kPng, png.group);
    if (png.physUnit == 1) {
        g.dpiX = dpiValue(png.xPixelsPerUnit * 0.0254);
        g.dpiY = dpiValue(png.yPixelsPerUnit * 0.0254);
    }
    if (!png.iccProfile.isEmpty())
        g.icc = png.iccProfile;
    return ReadError::None;
}

bool isGif(const Gathered& g) {
    return startsWith(g.bytes, g.size, "GIF8", 4);
}

ReadError readGif(Gathered& g) {
    const GifHeader gif = GifHeader::parse(g.bytes, g.size);
    if (!gif.valid)
        return gif.error;
    g.width = gif.width;
    g.height = gif.height;
    g.top.insert(QStringLiteral("Depth"), 8);
    g.top.insert(QStringLiteral("ColorModel"), QStringLiteral("RGB"));
    g.top.insert(QStringLiteral("IsIndexed"), true);
    g.top.insert(QStringLiteral("HasAlpha"), gif.hasTransparency);
    g.groups.insert(PropertyGroups::kGif, gif.group);
    return ReadError::None;
}

bool isPsd(const Gathered& g) {
    return startsWith(g.bytes, g.size, "8BPS", 4);
}

ReadError readPsd(Gathered& g) {
    const PsdHeader psd = PsdHeader::parse(g.bytes, g.size);
    if (!psd.valid)
        return psd.error;
    g.width = psd.width;
    g.height = psd.height;
    g.top.insert(QStringLiteral("Depth"), psd.depth);
    static const QHash<int, QString> models = {{1, QStringLiteral("Gray")},
                                               {3, QStringLiteral("RGB")},
                                               {4, QStringLiteral("CMYK")},
                                               {9, QStringLiteral("Lab")}};
    if (models.contains(psd.colorMode))
        g.top.insert(QStringLiteral("ColorModel"), models.value(psd.colorMode));
    g.top.insert(QStringLiteral("IsIndexed"), psd.colorMode == 2);
    QVariantMap imb{{QStringLiteral("Version"), psd.version}};
    if (!psd.layerNames.isEmpty())
        imb.insert(QStringLiteral("LayerNames"),
                   QVariantList(psd.layerNames.cbegin(), psd.layerNames.cend()));
    g.groups.insert(PropertyGroups::k8bim, imb);
    return ReadError::None;
}

bool isBmff(const Gathered& g) {
    return g.exiv.container == ExivReader::Container::Bmff;
}

// HEIF, HEIC and AVIF through libheif; an ISO media file that libheif cannot read but Exiv2
// can (Canon CR3) shows its metadata and its preview.
ReadError readBmff(Gathered& g) {
    const HeifReader::Info heif = HeifReader::read(g.bytes, g.size);
    if (!heif.valid) {
        if (g.exiv.ok && !g.exiv.groups.isEmpty()) {
            g.d.decoder = Decoder::RawPreview;
            return ReadError::None;
        }
        return heif.error != ReadError::None ? heif.error : g.exiv.error;
    }
    g.d.decoder = Decoder::Heif;
    g.width = heif.width;
    g.height = heif.height;
    g.top.insert(QStringLiteral("Depth"), heif.bitDepth);
    g.top.insert(QStringLiteral("ColorModel"), QStringLiteral("RGB"));
    g.top.insert(QStringLiteral("HasAlpha"), heif.hasAlpha);
    g.top.insert(QStringLiteral("PrimaryImage"), heif.primaryIndex);
    if (!heif.iccProfile.isEmpty())
        g.icc = heif.iccProfile;
    // Exiv2 misses Exif items stored in some layouts (e.g. inside 'idat').
    if (!g.groups.contains(PropertyGroups::kExif) && !g.groups.contains(PropertyGroups::kTiff)) {
        QVariantMap blocks = ExivReader::readBlocks(heif.exif, heif.xmp);
        const QVariant blockOrientation = blocks.take(QStringLiteral("Orientation"));
        if (blockOrientation.isValid())
            g.orientationFromBlocks = blockOrientation;
        for (auto it = blocks.cbegin(); it != blocks.cend(); ++it)
            g.groups.insert(it.key(), it.value());
    }
    return ReadError::None;
}

bool isWebP(const Gathered& g) {
    return g.exiv.ok && g.exiv.container == ExivReader::Container::WebP;
}

ReadError readWebP(Gathered& g) {
    const uchar* bytes = g.bytes;
    // RIFF size against the file: a cut file cannot decode.
    if (g.size < 12)
        return ReadError::TruncatedData;
    const quint32 riff = quint32(bytes[4]) | (quint32(bytes[5]) << 8) | (quint32(bytes[6]) << 16) |
                         (quint32(bytes[7]) << 24);
    if (qint64(riff) + 8 > g.size)
        return ReadError::TruncatedData;
    bool alpha = false;
    if (startsWith(bytes, g.size, "VP8X", 4, 12) && g.size > 20)
        alpha = bytes[20] & 0x10;
    else if (startsWith(bytes, g.size, "VP8L", 4, 12) && g.size > 24)
        alpha = bytes[24] & 0x10;
    g.top.insert(QStringLiteral("Depth"), 8);
    g.top.insert(QStringLiteral("ColorModel"), QStringLiteral("RGB"));
    g.top.insert(QStringLiteral("HasAlpha"), alpha);
    return ReadError::None;
}

bool isTiffOrRaw(const Gathered& g) {
    using C = ExivReader::Container;
    return g.exiv.ok && (g.exiv.container == C::Tiff || g.exiv.container == C::Raw ||
                         g.exiv.container == C::Crw);
}

ReadError readTiffOrRaw(Gathered& g) {
    const QVariantMap& fields = g.exiv.imageFields;
    if (g.exiv.container != ExivReader::Container::Tiff)
        g.d.decoder = Decoder::RawPreview;
    const int photometric =
        int(boundedInteger(fields.value(QStringLiteral("PhotometricInterpretation")), 0, 65535, 2));
    const double bits = firstNumber(fields.value(QStringLiteral("BitsPerSample")));
    if (bits >= 1 && bits <= 64)
        g.top.insert(QStringLiteral("Depth"), int(bits));
    g.top.insert(QStringLiteral("ColorModel"), g.d.decoder == Decoder::RawPreview
                                                   ? QStringLiteral("RGB")
                                                   : colorModelOfPhotometric(photometric));
    if (g.d.decoder == Decoder::Qt) {
        g.top.insert(QStringLiteral("HasAlpha"), fields.contains(QStringLiteral("ExtraSamples")));
        g.top.insert(QStringLiteral("IsIndexed"), photometric == 3);
        g.top.insert(QStringLiteral("IsFloat"),
                     firstNumber(fields.value(QStringLiteral("SampleFormat"))) == 3);
    }
    return ReadError::None;
}

// Formats Exiv2 knows without metadata of interest (BMP, TGA, ...): Qt must be able to
// decode them to count as images.
bool isOther(const Gathered& g) {
    return g.exiv.ok;
}

ReadError readOther(Gathered& g) {
    QBuffer buffer;
    const QByteArray raw =
        QByteArray::fromRawData(reinterpret_cast<const char*>(g.bytes), qsizetype(g.size));
    buffer.setData(raw);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize s = reader.size();
    if (!reader.canRead() || !s.isValid())
        return ReadError::UnknownFormat;
    g.width = s.width();
    g.height = s.height();
    return ReadError::None;
}

// The containers in the order they are tried. The file's content decides, never its name:
// our own readers recognise their formats by signature, the rest by what Exiv2 found.
struct ContainerReader {
    bool (*recognise)(const Gathered&);
    ReadError (*read)(Gathered&);
};

constexpr ContainerReader kContainers[] = {
    {isJpeg, readJpeg},
    {isPng, readPng},
    {isGif, readGif},
    {isPsd, readPsd},
    {isBmff, readBmff},
    {isWebP, readWebP},
    {isTiffOrRaw, readTiffOrRaw},
    {isOther, readOther},
};

// The fields every container leaves to the same rules: the pixel size (from the Exif block
// when the container has none), the orientation, the resolution and the profile name.
ReadError finish(Gathered& g) {
    if (g.width <= 0 || g.height <= 0) {
        const QVariantMap exif = g.groups.value(PropertyGroups::kExif).toMap();
        g.width = boundedInteger(exif.value(QStringLiteral("PixelXDimension")), 0, kMaxSide, 0);
        g.height = boundedInteger(exif.value(QStringLiteral("PixelYDimension")), 0, kMaxSide, 0);
    }
    if (g.width <= 0 || g.height <= 0)
        return ReadError::InvalidImageSize;
    QVariantMap& top = g.top;
    top.insert(QStringLiteral("PixelWidth"), g.width);
    top.insert(QStringLiteral("PixelHeight"), g.height);

    const QVariantMap& fields = g.exiv.imageFields;
    QVariant orientation = fields.value(QStringLiteral("Orientation"));
    if (!orientation.isValid())
        orientation = g.orientationFromBlocks;
    if (!orientation.isValid())
        orientation =
            g.groups.value(PropertyGroups::kTiff).toMap().value(QStringLiteral("Orientation"));
    if (const qint64 value = boundedInteger(orientation, 1, 8, 0)) {
        g.d.orientation = int(value);
        top.insert(QStringLiteral("Orientation"), qlonglong(g.d.orientation));
    }

    if (!g.dpiX.isValid() && fields.contains(QStringLiteral("XResolution"))) {
        const qint64 unit = boundedInteger(fields.value(QStringLiteral("ResolutionUnit")), 1, 3, 2);
        const double factor = unit == 3 ? 2.54 : unit == 2 ? 1.0 : 0.0;
        if (factor > 0) {
            g.dpiX = dpiValue(firstNumber(fields.value(QStringLiteral("XResolution"))) * factor);
            g.dpiY = dpiValue(firstNumber(fields.value(QStringLiteral("YResolution"))) * factor);
        }
    }
    if (g.dpiX.isValid())
        top.insert(QStringLiteral("DPIWidth"), g.dpiX);
    if (g.dpiY.isValid())
        top.insert(QStringLiteral("DPIHeight"), g.dpiY);

    if (!g.icc.isEmpty()) {
        const QString name = IccProfile::name(g.icc);
        if (!name.isEmpty())
            top.insert(QStringLiteral("ProfileName"), name);
    }
    for (const char* flag : {"IsFloat", "HasAlpha", "IsIndexed"}) {
        const QString key = QString::fromLatin1(flag);
        if (!top.contains(key))
            top.insert(key, false);
    }
    for (auto it = g.groups.cbegin(); it != g.groups.cend(); ++it)
        top.insert(it.key(), it.value());
    return ReadError::None;
}

} // namespace

ImageSource::ImageSource(std::unique_ptr<Data> data) : d(std::move(data)) {}

ImageSource::~ImageSource() = default;

std::unique_ptr<ImageSource> ImageSource::createWithURL(const QUrl& url, ReadError* error) {
    auto fail = [error](ReadError reason) {
        if (error)
            *error = reason;
        return std::unique_ptr<ImageSource>();
    };
    if (!url.isLocalFile())
        return fail(ReadError::NotLocalFile);
    const QString path = url.toLocalFile();
    if (const ReadError reason = ReadErrors::checkPath(path); reason != ReadError::None)
        return fail(reason);

    auto d = std::make_unique<Data>();
    d->file.setFileName(path);
    if (!d->file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fail(ReadError::CannotOpen);
    d->fileSize = d->file.size();
    if (d->fileSize <= 0)
        return fail(ReadError::EmptyFile);
    d->head.swap(t_spareHead);
    d->head.resize(0);
    d->appendToHead(std::min(d->fileSize, kJpegHead));
    JpegHeader jpeg;
    if (d->head.startsWith("\xFF\xD8\xFF")) {
        jpeg = checkJpeg(*d);
        if (!jpeg.valid)
            return fail(jpeg.error);
    } else {
        d->bytes = nullptr;
        d->size = 0;
        d->head.resize(0);
        if (!d->mapAll())
            return fail(ReadError::CannotOpen);
    }

    const ExivReader::Result exiv = ExivReader::read(d->bytes, d->size);
    Gathered g(*d, exiv, jpeg);
    if (exiv.ok) {
        g.groups = exiv.groups;
        g.icc = exiv.iccProfile;
        g.width = exiv.pixelWidth;
        g.height = exiv.pixelHeight;
    }
    const ContainerReader* reader =
        std::find_if(std::begin(kContainers), std::end(kContainers),
                     [&g](const ContainerReader& candidate) { return candidate.recognise(g); });
    if (reader == std::end(kContainers))
        return fail(exiv.error != ReadError::None ? exiv.error : ReadError::UnknownFormat);
    if (const ReadError reason = reader->read(g); reason != ReadError::None)
        return fail(reason);
    if (const ReadError reason = finish(g); reason != ReadError::None)
        return fail(reason);
    d->properties = ImageProperties(g.top);
    d->privacyFields = exiv.privacyFields;
    d->embedsPictures = exiv.embedsPictures;
    if (error)
        *error = ReadError::None;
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

QImage ImageSource::createThumbnailAtIndex(int index, const ThumbnailOptions& options,
                                           ReadError* error) const {
    QImage image = decodeThumbnail(index, options);
    if (error)
        *error = image.isNull() ? ReadError::CannotDecode : ReadError::None;
    return image;
}

ImageSource::Embedded ImageSource::copyEmbedded(int maxSide) const {
    Embedded embedded;
    embedded.fields = d->privacyFields;
    // The pictures take a second parse; most files have none.
    if (!d->embedsPictures || !d->mapAll())
        return embedded;
    QList<QByteArray> pictures = ExivReader::embeddedPictures(d->bytes, d->size);
    // A RAW file's largest preview is what the reader shows as its picture.
    if (d->decoder == Decoder::RawPreview && !pictures.isEmpty())
        pictures.removeLast();
    for (const QByteArray& bytes : std::as_const(pictures)) {
        const QImage picture = decodeScaled(bytes, std::max(1, maxSide), d->orientation, true);
        if (!picture.isNull())
            embedded.pictures.append(picture);
    }
    return embedded;
}

QImage ImageSource::decodeThumbnail(int index, const ThumbnailOptions& options) const {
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
