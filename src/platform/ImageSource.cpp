#include "platform/ImageSource.h"

#include "format/ByteReader.h"
#include "format/DebugLog.h"
#include "metadata/PropertyGroups.h"
#include "platform/ColorProfileText.h"
#include "platform/image/AllocationBudget.h"
#include "platform/image/BoundedFileDevice.h"
#include "platform/image/ExivReader.h"
#include "platform/image/FileBytes.h"
#include "platform/image/GifHeader.h"
#include "platform/image/HeifReader.h"
#include "platform/image/HiddenFields.h"
#include "platform/image/IccProfile.h"
#include "platform/image/JpegHeader.h"
#include "platform/image/JpegReduced.h"
#include "platform/image/LibRawReader.h"
#include "platform/image/PngChunks.h"
#include "platform/image/PsdHeader.h"
#include "platform/image/TiffMessages.h"
#include "platform/image/XmpPacketLimit.h"
#include "settings/SettingInstance.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QSet>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sys/stat.h>

namespace {

enum class Decoder { Qt, Jpeg, Heif, RawPreview };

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

// What a decode may cost, from the user's settings.
struct DecodeCaps {
    qint64 maxPixels;
    int maxScans;
    static DecodeCaps fromSettings() {
        const SettingInstance& settings = SettingInstance::sharedSingleton();
        return {settings.maxDecodePixels(), settings.maxJpegScans()};
    }
};

// How many blocks of a progressive JPEG's frame one bit of its data must cover at most.
constexpr qint64 kBlocksPerBit = 64;

// A JPEG's decode costs memory by its frame size (a progressive decode keeps every
// coefficient, outside Qt's allocation limit) and time by its scans (each one is a pass over
// the whole picture): both are checked before the decoder starts.
ReadError checkJpegCost(const JpegHeader& jpeg, QIODevice& device, const DecodeCaps& caps) {
    if (!jpeg.valid || jpeg.scanStart < 0)
        return ReadError::CannotDecode;
    if (qint64(jpeg.width) * jpeg.height > caps.maxPixels) {
        qCDebug(lumivantDebug, "jpeg----:%d x %d is above maxDecodePixels", jpeg.width,
                jpeg.height);
        return ReadError::TooLarge;
    }
    // A progressive decode keeps every coefficient of the frame, however little data there
    // is. Huffman-coded data spends at least a bit on every block of its first scan: a few
    // hundred bytes that claim a hundred megapixels hold next to none of them (a file cut
    // short keeps far more than the bound asks).
    const qint64 blocks = (qint64(jpeg.width) + 7) / 8 * ((qint64(jpeg.height) + 7) / 8);
    if (jpeg.progressive && !jpeg.arithmetic &&
        (device.size() - jpeg.scanStart) * 8 * kBlocksPerBit < blocks) {
        qCDebug(lumivantDebug, "jpeg----:%d x %d in %lld bytes of data", jpeg.width, jpeg.height,
                device.size() - jpeg.scanStart);
        return ReadError::CannotDecode;
    }
    // The first scan starts at scanStart; the others follow it.
    if (JpegHeader::countScans(device, jpeg.scanStart, caps.maxScans - 1) > caps.maxScans - 1) {
        qCDebug(lumivantDebug, "jpeg----:more than %d scans (maxJpegScans)", caps.maxScans);
        return ReadError::TooLarge;
    }
    return device.seek(0) ? ReadError::None : ReadError::CannotDecode;
}

// The most bytes a JPEG's data can take for its frame: a block of 64 coefficients costs at
// most about 240 bytes with byte stuffing, under 4 per pixel and component. A file longer
// than twice that holds nothing a decoder needs, however far it goes.
qint64 jpegByteLimit(const JpegHeader& jpeg) {
    return jpeg.scanStart + 8 * qint64(jpeg.width) * jpeg.height * jpeg.components + (1 << 20);
}

bool isTiffHead(const uchar* bytes, qint64 size) {
    return size >= 4 &&
           (std::memcmp(bytes, "II*\0", 4) == 0 || std::memcmp(bytes, "MM\0*", 4) == 0);
}

// Decodes at the smallest size that still gives `maxSide` after the orientation is applied;
// the codec does the reduction where it can (JPEG DCT scaling). A picture above the pixel
// cap is refused before its decoder allocates.
QImage decodeScaled(QIODevice& device, int maxSide, int orientation, bool transform,
                    qint64 maxPixels, ReadError* error, int page = 0) {
    const QByteArray head = device.peek(4);
    if (isTiffHead(reinterpret_cast<const uchar*>(head.constData()), head.size()))
        TiffMessages::quiet();
    QImageReader reader(&device);
    reader.setAutoTransform(false);
    if (page > 0)
        reader.jumpToImage(page);
    const QSize stored = reader.size();
    if (stored.isValid() && qint64(stored.width()) * stored.height() > maxPixels) {
        *error = ReadError::TooLarge;
        return {};
    }
    if (maxSide > 0 && stored.isValid() && (stored.width() > maxSide || stored.height() > maxSide))
        reader.setScaledSize(stored.scaled(maxSide, maxSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull()) {
        qCDebug(lumivantDebug, "decode----:%s", qPrintable(reader.errorString()));
        *error = ReadError::CannotDecode;
        return {};
    }
    if (maxSide > 0 && (image.width() > maxSide || image.height() > maxSide))
        image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return transform ? applyOrientation(image, orientation) : image;
}

// Of a file with several pictures (a TIFF's pages and reduced-resolution images), the first
// of the largest size: the main picture.
int largestPage(QIODevice& device) {
    const QByteArray head = device.peek(4);
    if (!isTiffHead(reinterpret_cast<const uchar*>(head.constData()), head.size()))
        return 0; // the other formats' further pictures are frames of one animation
    TiffMessages::quiet();
    QImageReader pages(&device);
    int best = 0;
    qint64 largest = 0;
    const int count = std::min(pages.imageCount(), 64);
    for (int i = 0; i < count && pages.jumpToImage(i); ++i) {
        const QSize size = pages.size();
        if (qint64(size.width()) * size.height() > largest) {
            largest = qint64(size.width()) * size.height();
            best = i;
        }
    }
    return best;
}

// Whether a camera RAW file's preview can stand for its picture: at least half as wide as
// the sensor.
bool wideEnough(const QImage& preview, qint64 sensorSide) {
    return !preview.isNull() &&
           2 * qint64(std::max(preview.width(), preview.height())) >= sensorSide;
}

// The longer side of the picture LibRaw develops; 0 for a file it takes for no camera RAW.
qint64 sensorSideOf(const QString& path) {
    const LibRawReader::Info raw = LibRawReader::read(path);
    return std::max(raw.width, raw.height);
}

// The bytes a decoder reads: the file's bytes in memory when all of them are there, the file
// through bounded reads otherwise (never mapped: a file cut short meanwhile is a read error,
// not SIGBUS).
class DecoderInput {
public:
    DecoderInput(const FileBytes& bytes, const QString& path, qint64 limit)
        : m_bytes(bytes), m_file(path, limit) {
        if (bytes.isWhole()) {
            m_whole.setData(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                    qsizetype(bytes.size())));
            m_whole.open(QIODevice::ReadOnly);
        }
    }
    // Null when the file does not open.
    QIODevice* device() {
        QIODevice& device = m_bytes.isWhole() ? static_cast<QIODevice&>(m_whole) : m_file;
        return device.isOpen() || device.open(QIODevice::ReadOnly) ? &device : nullptr;
    }
    // The whole file, when it is in memory.
    const FileBytes* whole() const { return m_bytes.isWhole() ? &m_bytes : nullptr; }

private:
    const FileBytes& m_bytes;
    QBuffer m_whole;
    BoundedFileDevice m_file;
};

// A picture decoded for comparing it (JpegReduced), at `maxSide` at most and turned by
// `orientation`.
QImage comparable(QImage image, int maxSide, int orientation) {
    if (image.isNull())
        return image;
    if (image.width() > maxSide || image.height() > maxSide)
        image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return applyOrientation(image, orientation);
}

// An encoded picture held in memory (a RAW file's preview), with the same caps. With
// `forComparing` a JPEG is decoded as createComparisonPicture decodes the main picture, by
// libjpeg straight; what libjpeg leaves (CMYK) goes through the Qt reader as the rest.
QImage decodeBytes(const QByteArray& bytes, int maxSide, int orientation, bool transform,
                   const DecodeCaps& caps, ReadError* error, bool forComparing = false) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    if (bytes.startsWith("\xFF\xD8")) {
        const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
        const JpegHeader jpeg = JpegHeader::parse(data, bytes.size());
        if (const ReadError cost = checkJpegCost(jpeg, buffer, caps); cost != ReadError::None) {
            *error = cost;
            return {};
        }
        if (forComparing && maxSide > 0) {
            const QImage image = comparable(JpegReduced::decode(data, bytes.size(), maxSide),
                                            maxSide, transform ? orientation : 1);
            if (!image.isNull())
                return image;
        }
    }
    return decodeScaled(buffer, maxSide, orientation, transform, caps.maxPixels, error);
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

struct ImageSource::Data {
    QString path;
    FileBytes bytes;
    bool isJpeg = false;
    JpegHeader jpeg; // JPEG files only
    Decoder decoder = Decoder::Qt;
    int orientation = 1;
    // A HEIF file turned by its own transform properties: its EXIF orientation does not apply.
    bool heifTransformed = false;
    ImageProperties properties;
    QList<std::pair<QString, QString>> privacyFields;
    bool embedsPictures = false;
    QList<QByteArray> embeddedPictures; // as stored, for copyEmbedded
};

namespace {

// A JPEG's metadata lies before its scan data: its head is read (growing while the markers
// run past it, up to a bound), never the scan. Most heads fit the first read; copying and
// scanning more than that is a good part of what a batch of photos costs.
constexpr qint64 kJpegHead = 16 * 1024;
// The first read of any other file.
constexpr qint64 kHead = 64 * 1024;
constexpr qint64 kJpegHeadLimit = 16 * 1024 * 1024;
// Other files are read whole up to this size; larger ones only where their metadata is.
constexpr qint64 kWholeFileLimit = 64 * 1024 * 1024;
// Of a larger file that is not a PNG: its head and tail, where writers put the metadata
// (TIFF writers put the directories after the pixel data).
constexpr qint64 kEdge = 16 * 1024 * 1024;
// TIFF offsets are 32-bit: no reader looks beyond this.
constexpr qint64 kWindowLimit = 0xFFFFFFFF;
constexpr qint64 kMaxSide = 1 << 30;

// What Exiv2 may hold while it reads the window: a few copies of what was read (a parse tree
// and the metadata made from it) and room for a file read whole. Fields can claim far more,
// overlapping or in parts of the window that were never read.
AllocationBudget exivBudget(const FileBytes& bytes) {
    qint64 loaded = 0;
    for (const auto& range : bytes.loaded())
        loaded += range.second;
    return AllocationBudget(size_t(4 * loaded + kWholeFileLimit));
}

// Reads the part of the file that the metadata readers look at.
void readForMetadata(ImageSource::Data& d) {
    FileBytes& bytes = d.bytes;
    const qint64 fileSize = bytes.fileSize();
    bytes.readPrefix(std::min(fileSize, kJpegHead));
    if (bytes.size() >= 3 && memcmp(bytes.data(), "\xFF\xD8\xFF", 3) == 0) {
        d.isJpeg = true;
        d.jpeg = JpegHeader::parse(bytes.data(), bytes.size());
        while (d.jpeg.needMore && bytes.size() < fileSize && bytes.size() < kJpegHeadLimit) {
            const bool complete =
                bytes.readPrefix(std::min({fileSize, bytes.size() * 4, kJpegHeadLimit}));
            d.jpeg = JpegHeader::parse(bytes.data(), bytes.size());
            if (!complete)
                break; // the file is shorter than it was: keep what was read
        }
        return;
    }
    bytes.readPrefix(std::min(fileSize, kHead));
    if (fileSize <= kWholeFileLimit) {
        bytes.readPrefix(fileSize);
    } else if (bytes.size() >= 8 && memcmp(bytes.data(), "\x89PNG", 4) == 0) {
        // The window ends where the reading stopped: past it the chunks are only claims.
        const auto ranges = PngChunks::rangesWithoutPixels(bytes, kWholeFileLimit);
        bytes.readRanges(ranges.back().first + ranges.back().second, ranges);
    } else {
        const qint64 window = std::min(fileSize, kWindowLimit);
        bytes.readRanges(window, {{0, kEdge}, {window - kEdge, kEdge}});
    }
}

// What the readers of one container have gathered so far: the top-level fields, the groups,
// the pixel size and the colour profile.
struct Gathered {
    Gathered(ImageSource::Data& d, const ExivReader::Result& exiv)
        : d(d), bytes(d.bytes.data()), size(d.bytes.size()), exiv(exiv) {}

    ImageSource::Data& d;
    const uchar* bytes;
    qint64 size;
    const ExivReader::Result& exiv;
    std::optional<PngChunks> png; // PNG files only: read before Exiv2
    QVariantMap top;
    QVariantMap groups;
    QByteArray icc;
    qint64 width = 0;
    qint64 height = 0;
    QVariant dpiX, dpiY;
    QVariant orientationFromBlocks;

    // Adds the groups of another reader where the file's own are missing.
    void addMissingGroups(const QVariantMap& more) {
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            if (!groups.contains(it.key()))
                groups.insert(it.key(), it.value());
    }
};

bool isJpeg(const Gathered& g) {
    return g.d.isJpeg;
}

// The segments before the scan; a file cut before its frame header keeps its metadata
// segments (Exiv2 reads them) and has no size or picture.
ReadError readJpeg(Gathered& g) {
    const JpegHeader& jpeg = g.d.jpeg;
    if (jpeg.valid) {
        g.width = jpeg.width;
        g.height = jpeg.height;
        g.top.insert(QStringLiteral("Depth"), jpeg.precision);
        g.top.insert(QStringLiteral("ColorModel"), jpeg.components == 1   ? QStringLiteral("Gray")
                                                   : jpeg.components == 4 ? QStringLiteral("CMYK")
                                                                          : QStringLiteral("RGB"));
        if (jpeg.scanStart >= 0)
            g.d.decoder = Decoder::Jpeg;
    }
    if (jpeg.strayRuns > 0)
        qCDebug(lumivantDebug, "jpeg----:skipped %d runs of stray bytes between markers",
                jpeg.strayRuns);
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
    return jpeg.error;
}

bool isPng(const Gathered& g) {
    return startsWith(g.bytes, g.size, "\x89PNG", 4);
}

ReadError readPng(Gathered& g) {
    const PngChunks& png = *g.png;
    // Only our own chunk parse gives the profile: Exiv2 hands out a buffer it never filled
    // when a profile does not inflate.
    g.icc = png.iccProfile;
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
    return png.error;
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
    return gif.error;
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

// Camera RAW through LibRaw, where Exiv2 cannot read the format (Canon CR3 with Exiv2
// 0.27): what it finds fills the groups Exiv2 left empty, and the preview is LibRaw's.
bool readWithLibRaw(Gathered& g) {
    const LibRawReader::Info raw = LibRawReader::read(g.d.path);
    if (!raw.valid)
        return false;
    g.addMissingGroups(raw.groups);
    if (g.width <= 0 || g.height <= 0) {
        g.width = raw.width;
        g.height = raw.height;
    }
    if (raw.orientation > 0 && !g.orientationFromBlocks.isValid())
        g.orientationFromBlocks = raw.orientation;
    g.top.insert(QStringLiteral("ColorModel"), QStringLiteral("RGB"));
    g.d.decoder = Decoder::RawPreview;
    return true;
}

// HEIF, HEIC and AVIF through libheif; an ISO media file that libheif cannot read (Canon
// CR3) through LibRaw and Exiv2.
ReadError readBmff(Gathered& g) {
    const HeifReader::Info heif = HeifReader::read(g.bytes, g.size);
    if (!heif.valid) {
        if (readWithLibRaw(g) || !g.groups.isEmpty()) {
            g.d.decoder = Decoder::RawPreview;
            return ReadError::None;
        }
        return heif.error != ReadError::None ? heif.error : g.exiv.error;
    }
    g.d.decoder = Decoder::Heif;
    g.d.heifTransformed = heif.hasTransform;
    g.width = heif.width;
    g.height = heif.height;
    g.top.insert(QStringLiteral("Depth"), heif.bitDepth);
    g.top.insert(QStringLiteral("ColorModel"), QStringLiteral("RGB"));
    g.top.insert(QStringLiteral("HasAlpha"), heif.hasAlpha);
    g.top.insert(QStringLiteral("PrimaryImage"), heif.primaryIndex);
    if (!heif.iccProfile.isEmpty())
        g.icc = heif.iccProfile;
    // Exiv2 misses Exif items stored in some layouts (e.g. inside 'idat'), and gives up on
    // the whole file for one bad part (an ICC profile of the wrong length): the Exif and XMP
    // items then come through libheif.
    const bool exivFailed = g.exiv.error != ReadError::None;
    const bool noExif =
        !g.groups.contains(PropertyGroups::kExif) && !g.groups.contains(PropertyGroups::kTiff);
    if (exivFailed || noExif) {
        QVariantMap blocks = ExivReader::readBlocks(noExif ? heif.exif : QByteArray(), heif.xmp);
        const QVariant blockOrientation = blocks.take(QStringLiteral("Orientation"));
        if (blockOrientation.isValid())
            g.orientationFromBlocks = blockOrientation;
        g.addMissingGroups(blocks);
    }
    return ReadError::None;
}

bool isWebP(const Gathered& g) {
    return g.exiv.ok && g.exiv.container == ExivReader::Container::WebP;
}

ReadError readWebP(Gathered& g) {
    const uchar* bytes = g.bytes;
    bool alpha = false;
    if (startsWith(bytes, g.size, "VP8X", 4, 12) && g.size > 20)
        alpha = bytes[20] & 0x10;
    else if (startsWith(bytes, g.size, "VP8L", 4, 12) && g.size > 24)
        alpha = bytes[24] & 0x10;
    g.top.insert(QStringLiteral("Depth"), 8);
    g.top.insert(QStringLiteral("ColorModel"), QStringLiteral("RGB"));
    g.top.insert(QStringLiteral("HasAlpha"), alpha);
    // RIFF size against the file: a cut file keeps its metadata but cannot decode.
    const quint32 riff = g.size < 12 ? 0 : ByteReader(bytes, g.size).le32(4);
    if (g.size < 12 || qint64(riff) + 8 > g.d.bytes.fileSize())
        return ReadError::TruncatedData;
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
// `whole`: the format is an image only if Qt decodes it, so a failure is no partial read.
struct ContainerReader {
    bool (*recognise)(const Gathered&);
    ReadError (*read)(Gathered&);
    bool whole = false;
};

constexpr ContainerReader kContainers[] = {
    {isJpeg, readJpeg},
    {isPng, readPng},
    {isGif, readGif},
    {isPsd, readPsd},
    {isBmff, readBmff},
    {isWebP, readWebP},
    {isTiffOrRaw, readTiffOrRaw},
    {isOther, readOther, true},
};

// The fields every container leaves to the same rules: the pixel size (from the Exif block
// when the container has none), the orientation, the resolution and the profile name.
// Only a file with nothing usable, no metadata block and no pixel size, is unreadable.
ReadError finish(Gathered& g) {
    if (g.width <= 0 || g.height <= 0) {
        const QVariantMap exif = g.groups.value(PropertyGroups::kExif).toMap();
        g.width = boundedInteger(exif.value(QStringLiteral("PixelXDimension")), 0, kMaxSide, 0);
        g.height = boundedInteger(exif.value(QStringLiteral("PixelYDimension")), 0, kMaxSide, 0);
    }
    const bool sized = g.width > 0 && g.height > 0;
    if (!sized && g.groups.isEmpty() && g.icc.isEmpty())
        return ReadError::InvalidImageSize;
    QVariantMap& top = g.top;
    if (sized) {
        top.insert(QStringLiteral("PixelWidth"), g.width);
        top.insert(QStringLiteral("PixelHeight"), g.height);
    }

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

// What the readers above leave out of a privacy check: the texts of maker notes Exiv2 cannot
// take apart and of JPEG segments it does not read, and IPTC in a JPEG's AFCP trailer (at the
// file's end, read on its own, bounded).
QList<std::pair<QString, QString>> hiddenFields(const FileBytes& bytes) {
    const ByteReader head(bytes.data(), bytes.size());
    if (head.be16(0) != 0xFFD8)
        return HiddenFields::fromExif(head);
    QList<std::pair<QString, QString>> fields = HiddenFields::fromJpeg(head);
    constexpr qint64 kLargestTrailer = 1024 * 1024;
    char last[12];
    if (bytes.fileSize() > 12 && bytes.readAt(bytes.fileSize() - 12, last, 12)) {
        const qint64 start = HiddenFields::afcpStart(ByteReader(last, 12), bytes.fileSize());
        if (start > 0 && bytes.fileSize() - start <= kLargestTrailer) {
            QByteArray trailer(bytes.fileSize() - start, Qt::Uninitialized);
            if (bytes.readAt(start, trailer.data(), trailer.size()))
                fields += HiddenFields::fromAfcp(ByteReader(trailer));
        }
    }
    return fields;
}

} // namespace

ImageSource::ImageSource(std::unique_ptr<Data> data) : d(std::move(data)) {}

bool ImageSource::pictureDataMissing() const {
    return d->isJpeg && d->jpeg.scanStart < 0;
}

ImageSource::~ImageSource() = default;

std::unique_ptr<ImageSource> ImageSource::createWithURL(const QUrl& url, ReadError* error,
                                                        bool privacy) {
    auto fail = [error](ReadError reason) {
        if (error)
            *error = reason;
        return std::unique_ptr<ImageSource>();
    };
    if (!url.isLocalFile())
        return fail(ReadError::NotLocalFile);
    const QString path = url.toLocalFile();
    auto d = std::make_unique<Data>();
    d->path = path;
    // Anything but a regular file is never opened (a device can act on being opened); one
    // stat tells, and the path is only examined further, for the reason, when it or the
    // opening fails: a batch pays no extra lookups per file.
    const auto failWithReason = [&](ReadError fallback) {
        const ReadError reason = ReadErrors::checkPath(path);
        return fail(reason != ReadError::None ? reason : fallback);
    };
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return failWithReason(ReadError::CannotOpen);
    if (const ReadError reason = d->bytes.open(path); reason != ReadError::None)
        return failWithReason(reason);
    readForMetadata(*d);

    // Parsing an XMP packet can cost far more than its size: oversized ones are disabled in
    // our copy of the bytes before Exiv2 sees them. Only the parts read can hold one; the
    // window of a large file is mostly zeros that no page backs.
    const XmpPacketLimit xmpLimit = XmpPacketLimit::fromSettings();
    for (const auto& [offset, length] : d->bytes.loaded())
        xmpLimit.disableOversized(d->bytes.data() + offset, length);
    std::optional<PngChunks> png;
    if (startsWith(d->bytes.data(), d->bytes.size(), "\x89PNG", 4)) {
        png = PngChunks::parse(d->bytes.data(), d->bytes.size(), xmpLimit.maxBytes());
        for (const PngChunks::XmpChunk& chunk : std::as_const(png->xmpChunks))
            if (chunk.oversized || !xmpLimit.allows(chunk.packet))
                d->bytes.data()[chunk.keywordOffset] ^= 0x20; // a keyword Exiv2 passes by
    }

    const ExivReader::Result exiv = [&] {
        const AllocationBudget budget = exivBudget(d->bytes);
        return ExivReader::read(d->bytes.data(), d->bytes.size(), privacy);
    }();
    Gathered g(*d, exiv);
    g.png = std::move(png);
    if (exiv.ok) {
        g.groups = exiv.groups;
        g.icc = exiv.iccProfile;
        g.width = exiv.pixelWidth;
        g.height = exiv.pixelHeight;
    }
    const ContainerReader* reader =
        std::find_if(std::begin(kContainers), std::end(kContainers),
                     [&g](const ContainerReader& candidate) { return candidate.recognise(g); });
    ReadError damage = exiv.error != ReadError::None ? exiv.error : ReadError::UnknownFormat;
    if (reader != std::end(kContainers)) {
        // A damaged part leaves the rest: the reason is logged, and only a file with nothing
        // usable fails below.
        if (const ReadError reason = reader->read(g); reason != ReadError::None) {
            if (reader->whole)
                return fail(reason);
            qCDebug(lumivantDebug, "image----:%s: %s", qPrintable(path),
                    qPrintable(ReadErrors::text(reason)));
            damage = reason;
        } else {
            // Metadata that would take more memory than a reader may have says so.
            damage =
                exiv.error == ReadError::OutOfMemory ? exiv.error : ReadError::InvalidImageSize;
        }
    }
    if (reader == std::end(kContainers) || finish(g) != ReadError::None)
        return fail(damage);
    d->properties = ImageProperties(g.top);
    for (const auto& [group, key, text] : exiv.printed)
        d->properties.setPrinted(group, key, text);
    d->privacyFields = exiv.privacyFields;
    if (privacy) {
        d->privacyFields += ColorProfileText::fields(g.icc);
        d->privacyFields += hiddenFields(d->bytes);
    }
    d->embedsPictures = exiv.embedsPictures;
    d->embeddedPictures = exiv.embeddedPictures;
    if (error)
        *error = ReadError::None;
    return std::unique_ptr<ImageSource>(new ImageSource(std::move(d)));
}

std::optional<ImageSource::XmpSidecar> ImageSource::readXmpSidecar(const QString& path,
                                                                   bool privacy, ReadError* error) {
    ReadError reason = ReadError::None;
    const auto fail = [&](ReadError why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // FileBytes opens without blocking and takes regular files only.
    FileBytes bytes;
    if (reason = bytes.open(path); reason != ReadError::None)
        return fail(reason);
    const XmpPacketLimit xmpLimit = XmpPacketLimit::fromSettings();
    if (bytes.fileSize() > xmpLimit.maxBytes())
        return fail(ReadError::TooLarge);
    if (!bytes.readPrefix(bytes.fileSize()))
        return fail(ReadError::TruncatedData);
    return readXmpPacket(QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                         privacy, error);
}

std::optional<ImageSource::XmpSidecar> ImageSource::readXmpPacket(const QByteArray& packet,
                                                                  bool privacy, ReadError* error) {
    const ExivReader::Result exiv = ExivReader::readXmpPacket(packet, privacy);
    if (!exiv.ok) {
        if (error)
            *error = exiv.error;
        return std::nullopt;
    }
    XmpSidecar sidecar;
    sidecar.properties = ImageProperties(exiv.groups);
    for (const auto& [group, key, text] : exiv.printed)
        sidecar.properties.setPrinted(group, key, text);
    sidecar.fields = exiv.privacyFields;
    if (error)
        *error = ReadError::None;
    return sidecar;
}

std::optional<ImageProperties> ImageSource::copyPropertiesAtIndex(int index) const {
    if (index != 0)
        return std::nullopt;
    return d->properties;
}

std::optional<QVariantMap> ImageSource::copyProperties() const {
    return QVariantMap{{QStringLiteral("FileSize"), d->bytes.fileSize()}};
}

QImage ImageSource::createThumbnailAtIndex(int index, const ThumbnailOptions& options,
                                           ReadError* error) const {
    ReadError reason = ReadError::CannotDecode;
    QImage image = decodeThumbnail(index, options, &reason);
    if (error)
        *error = image.isNull() ? reason : ReadError::None;
    return image;
}

namespace {

// Embedded pictures are thumbnails and previews: one claiming more pixels than this is
// never decoded, nor more than this many different ones per file.
constexpr qint64 kLargestEmbedded = 4096 * 4096;
constexpr int kMostEmbedded = 4;

// The size an encoded picture claims, read from its header only; empty when unknown.
QSize claimedSize(const QByteArray& encoded) {
    if (encoded.startsWith("\xFF\xD8")) {
        const JpegHeader jpeg =
            JpegHeader::parse(reinterpret_cast<const uchar*>(encoded.constData()), encoded.size());
        return jpeg.valid ? QSize(jpeg.width, jpeg.height) : QSize();
    }
    QBuffer buffer;
    buffer.setData(encoded);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size();
}

} // namespace

ImageSource::Embedded ImageSource::copyEmbedded(int maxSide, bool decode) const {
    Embedded embedded;
    embedded.fields = d->privacyFields;
    // The reader kept the pictures as stored; most files have none.
    if (!d->embedsPictures)
        return embedded;
    QList<QByteArray> pictures = d->embeddedPictures;
    // A RAW file's largest preview is what the reader shows as its picture; its own size says
    // little about what the previews may show.
    const bool raw = d->decoder == Decoder::RawPreview;
    QSet<QByteArray> seen;
    if (raw && !pictures.isEmpty())
        seen.insert(pictures.takeLast());
    const qint64 mainPixels =
        raw ? 0
            : d->properties.value(QStringLiteral("PixelWidth")).toLongLong() *
                  d->properties.value(QStringLiteral("PixelHeight")).toLongLong();
    const DecodeCaps caps = DecodeCaps::fromSettings();
    for (const QByteArray& encoded : std::as_const(pictures)) {
        // Several directories may point at the same bytes: one picture.
        if (seen.contains(encoded))
            continue;
        seen.insert(encoded);
        const QSize claimed = claimedSize(encoded);
        const qint64 pixels = qint64(claimed.width()) * claimed.height();
        // More picture than the file's own: something else, whatever it shows.
        if (mainPixels > 0 && pixels > mainPixels) {
            ++embedded.larger;
            continue;
        }
        if (!decode || pixels <= 0 || pixels > kLargestEmbedded ||
            embedded.pictures.size() >= kMostEmbedded)
            continue;
        ReadError error = ReadError::None;
        const QImage picture =
            decodeBytes(encoded, std::max(1, maxSide), d->orientation, true, caps, &error, true);
        if (!picture.isNull())
            embedded.pictures.append(picture);
    }
    return embedded;
}

QImage ImageSource::decodeThumbnail(int index, const ThumbnailOptions& options,
                                    ReadError* error) const {
    if (index != 0)
        return {};
    const int maxSide = std::max(0, options.thumbnailMaxPixelSize);
    const bool transform = options.createThumbnailWithTransform;
    const DecodeCaps caps = DecodeCaps::fromSettings();
    FileBytes& bytes = d->bytes;
    // Embedded EXIF thumbnails are never used: they are small and often stale, so every
    // thumbnail comes from the full image (or, for camera RAW, its full-size preview).
    switch (d->decoder) {
    case Decoder::Jpeg: {
        DecoderInput input(bytes, d->path, jpegByteLimit(d->jpeg));
        QIODevice* device = input.device();
        if (!device)
            return {};
        if (const ReadError cost = checkJpegCost(d->jpeg, *device, caps); cost != ReadError::None) {
            *error = cost;
            return {};
        }
        return decodeScaled(*device, maxSide, d->orientation, transform, caps.maxPixels, error);
    }
    case Decoder::Heif: {
        // A large file is read where libheif asks, never whole.
        QImage image = bytes.isWhole() ? HeifReader::decode(bytes.data(), bytes.size(), transform,
                                                            caps.maxPixels)
                                       : HeifReader::decode(bytes, transform, caps.maxPixels);
        if (image.isNull())
            return {};
        // Without transform properties of its own the file is turned by its EXIF orientation.
        if (transform && !d->heifTransformed)
            image = applyOrientation(image, d->orientation);
        if (maxSide > 0 && (image.width() > maxSide || image.height() > maxSide))
            image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return image;
    }
    case Decoder::RawPreview: {
        const QByteArray preview = [&] {
            const AllocationBudget budget = exivBudget(bytes);
            return ExivReader::largestPreview(bytes.data(), bytes.size());
        }();
        if (!preview.isEmpty()) {
            QImage image = decodeBytes(preview, maxSide, d->orientation, transform, caps, error);
            if (!image.isNull() || *error == ReadError::TooLarge)
                return image;
        }
        // Exiv2 finds no preview it can use: LibRaw's, then the file's own first image.
        const LibRawReader::Preview raw = LibRawReader::preview(d->path, caps.maxPixels);
        if (!raw.encoded.isEmpty())
            return decodeBytes(raw.encoded, maxSide, d->orientation, transform, caps, error);
        if (!raw.bitmap.isNull()) {
            QImage image = raw.bitmap;
            if (maxSide > 0 && (image.width() > maxSide || image.height() > maxSide))
                image =
                    image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            return transform ? applyOrientation(image, d->orientation) : image;
        }
        break;
    }
    case Decoder::Qt:
        break;
    }
    DecoderInput input(bytes, d->path, bytes.fileSize());
    QIODevice* device = input.device();
    if (!device)
        return {};
    const int page = largestPage(*device);
    if (!device->seek(0))
        return {};
    return decodeScaled(*device, maxSide, d->orientation, transform, caps.maxPixels, error, page);
}

QImage ImageSource::createComparisonPicture(int maxSide) const {
    maxSide = std::max(1, maxSide);
    if (d->decoder == Decoder::Jpeg) {
        DecoderInput input(d->bytes, d->path, jpegByteLimit(d->jpeg));
        QIODevice* device = input.device();
        if (!device ||
            checkJpegCost(d->jpeg, *device, DecodeCaps::fromSettings()) != ReadError::None)
            return {};
        const FileBytes* whole = input.whole();
        const QImage image =
            comparable(whole ? JpegReduced::decode(whole->data(), whole->size(), maxSide)
                             : JpegReduced::decode(*device, maxSide),
                       maxSide, d->orientation);
        if (!image.isNull())
            return image;
        // What libjpeg does not turn into RGB (CMYK) the Qt reader may.
    }
    ThumbnailOptions options;
    options.thumbnailMaxPixelSize = maxSide;
    return createThumbnailAtIndex(0, options);
}

QImage ImageSource::createMainPicture(ReadError* error) const {
    ReadError reason = ReadError::CannotDecode;
    const auto fail = [&](ReadError why) {
        if (error)
            *error = why;
        return QImage();
    };
    const DecodeCaps caps = DecodeCaps::fromSettings();
    QImage image;
    if (d->decoder == Decoder::RawPreview) {
        // The preview the page shows when it is at least half as wide as the sensor (it is
        // the camera's own rendering, and quick); else the picture developed by LibRaw.
        ImageSource::ThumbnailOptions options;
        options.createThumbnailWithTransform = false;
        image = decodeThumbnail(0, options, &reason);
        const QVariantMap& top = d->properties.map();
        qint64 sensorSide = std::max(top.value(QStringLiteral("PixelWidth")).toLongLong(),
                                     top.value(QStringLiteral("PixelHeight")).toLongLong());
        // The size the file's first directory gives can be that of a small preview: LibRaw
        // knows the sensor's.
        if (wideEnough(image, sensorSide))
            sensorSide = std::max(sensorSide, sensorSideOf(d->path));
        if (!wideEnough(image, sensorSide)) {
            QSize developed;
            image = LibRawReader::develop(d->path, caps.maxPixels, &developed);
            if (image.isNull())
                return fail(reason == ReadError::TooLarge ? reason : ReadError::NoFullSizePicture);
        }
        image = applyOrientation(image, d->orientation);
    } else if (d->decoder == Decoder::Qt) {
        // Of a file with several pictures (a TIFF's pages and reduced-resolution images), the
        // first of the largest size.
        FileBytes& bytes = d->bytes;
        QBuffer whole;
        if (bytes.isWhole()) {
            whole.setData(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                  qsizetype(bytes.size())));
            whole.open(QIODevice::ReadOnly);
        }
        BoundedFileDevice file(d->path, bytes.fileSize());
        QIODevice& device = bytes.isWhole() ? static_cast<QIODevice&>(whole) : file;
        if (!device.isOpen() && !device.open(QIODevice::ReadOnly))
            return fail(ReadError::CannotOpen);
        const int best = largestPage(device);
        if (!device.seek(0))
            return fail(ReadError::CannotDecode);
        QImageReader reader(&device);
        reader.setAutoTransform(false);
        if (best > 0)
            reader.jumpToImage(best);
        const QSize stored = reader.size();
        if (stored.isValid() && qint64(stored.width()) * stored.height() > caps.maxPixels)
            return fail(ReadError::TooLarge);
        image = reader.read();
        if (image.isNull())
            return fail(ReadError::CannotDecode);
        // A camera RAW file that reads as a TIFF whose only picture is a small preview
        // (Phase One): LibRaw develops it, or there is no picture to write.
        if (isTiffHead(bytes.data(), bytes.size())) {
            if (const qint64 sensorSide = sensorSideOf(d->path); !wideEnough(image, sensorSide)) {
                QSize developed;
                image = LibRawReader::develop(d->path, caps.maxPixels, &developed);
                if (image.isNull())
                    return fail(ReadError::NoFullSizePicture);
            }
        }
        image = applyOrientation(image, d->orientation);
    } else {
        ImageSource::ThumbnailOptions options;
        image = decodeThumbnail(0, options, &reason);
        if (image.isNull())
            return fail(reason);
    }
    // A picture smaller than the file says its picture is (an EXIF thumbnail, a
    // reduced-resolution page) is not the picture.
    const QVariantMap& top = d->properties.map();
    const qint64 width = top.value(QStringLiteral("PixelWidth")).toLongLong();
    const qint64 height = top.value(QStringLiteral("PixelHeight")).toLongLong();
    if (d->decoder == Decoder::Qt && width > 0 && height > 0 &&
        qint64(image.width()) * image.height() < width * height)
        return fail(ReadError::NoFullSizePicture);
    if (error)
        *error = ReadError::None;
    return image;
}
