// Damaged and hostile files: a damaged part drops only what it holds, and a small crafted
// file cannot make a reader spend much more than a real picture of its kind would.
#include "ImageFixtures.h"
#include "TestApp.h"
#include "platform/ImageSource.h"

#include <QFileInfo>
#include <QtEndian>

#include <zlib.h>

#include <gtest/gtest.h>

using namespace ImageFixtures;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return file.fileName();
}

struct Segment {
    int marker;
    qsizetype offset; // of its FF
    qsizetype end;
};

// The marker segments of a well-formed JPEG up to and including its first scan header.
QList<Segment> segmentsOf(const QByteArray& jpeg) {
    QList<Segment> segments;
    qsizetype pos = 2;
    while (pos + 4 <= jpeg.size()) {
        const int marker = uchar(jpeg[pos + 1]);
        const qsizetype end = pos + 2 + qFromBigEndian<quint16>(jpeg.constData() + pos + 2);
        segments.append({marker, pos, end});
        if (marker == 0xDA)
            break;
        pos = end;
    }
    return segments;
}

// The same JPEG with a frame header that claims another size.
QByteArray withFrameSize(QByteArray jpeg, int width, int height) {
    for (const Segment& s : segmentsOf(jpeg)) {
        if (s.marker >= 0xC0 && s.marker <= 0xC2) {
            qToBigEndian<quint16>(quint16(height), jpeg.data() + s.offset + 5);
            qToBigEndian<quint16>(quint16(width), jpeg.data() + s.offset + 7);
        }
    }
    return jpeg;
}

QByteArray pngChunk(const char* type, const QByteArray& data) {
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    chunk += QByteArray(type) + data;
    const QByteArray typed = QByteArray(type) + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(
        quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))),
        crc.data());
    return chunk + crc;
}

// A zlib stream, as PNG text chunks hold it (qCompress puts the length before it).
QByteArray compressed(const QByteArray& data) {
    return qCompress(data).mid(4);
}

class DamagedFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ensureTestApp(); }
    QTemporaryDir dir;
};

// Real camera files damaged the way copies and careless writers damage them: the camera,
// the exposure and the picture that precede the damage are still read, as exiftool reads
// them.
TEST_F(DamagedFilesTest, DamagedPartsDropOnlyWhatTheyHold) {
    const QString canon = corpusFile(QStringLiteral("ianare_exif-samples/jpg/Canon_40D.jpg"));
    const QString heic = corpusFile(QStringLiteral("ianare_exif-samples/heic/IMG_5195.HEIC"));
    if (canon.isEmpty() || heic.isEmpty())
        GTEST_SKIP() << "shared sample files not present";
    const QByteArray jpeg = bytesOf(canon);
    const QList<Segment> segments = segmentsOf(jpeg);
    ASSERT_GT(segments.size(), 3);
    const qsizetype scan = segments.last().end;

    // The ICC profile's own length field no longer matches its box.
    QByteArray badIcc = bytesOf(heic);
    const qsizetype colr = badIcc.indexOf("colrprof");
    ASSERT_GT(colr, 0);
    char* iccLength = badIcc.data() + colr + 8;
    qToBigEndian<quint32>(qFromBigEndian<quint32>(iccLength) + 1000, iccLength);

    const struct {
        const char* name;
        QByteArray bytes;
        bool picture;
    } cases[] = {
        {"stray.jpg",
         jpeg.left(segments[1].offset) + QByteArray("\x00\x12\x34junk", 7) +
             jpeg.mid(segments[1].offset),
         true},
        {"cut-in-scan.jpg", jpeg.left(scan + (jpeg.size() - scan) / 2), true},
        {"bad-icc.heic", badIcc, true},
    };
    for (const auto& c : cases) {
        const QString path = write(dir, QString::fromLatin1(c.name), c.bytes);
        const QJsonObject peer = exiftoolRead(path);
        ReadError reason = ReadError::None;
        const auto source = ImageSource::createWithURL(QUrl::fromLocalFile(path), &reason);
        ASSERT_TRUE(source) << c.name << ": " << ReadErrors::text(reason).toStdString();
        const ImageProperties p = *source->copyPropertiesAtIndex(0);
        const QVariantMap tiff = p.group(QStringLiteral("{TIFF}"));
        const QVariantMap exif = p.group(QStringLiteral("{Exif}"));
        EXPECT_EQ(tiff.value(QStringLiteral("Make")).toString(), peer["EXIF:Make"].toString())
            << c.name;
        EXPECT_EQ(tiff.value(QStringLiteral("Model")).toString(), peer["EXIF:Model"].toString())
            << c.name;
        EXPECT_NEAR(exif.value(QStringLiteral("ExposureTime")).toDouble(),
                    peer["EXIF:ExposureTime"].toDouble(), 1e-9)
            << c.name;
        EXPECT_GT(p.value(QStringLiteral("PixelWidth")).toInt(), 0) << c.name;
        ImageSource::ThumbnailOptions options;
        options.thumbnailMaxPixelSize = 64;
        EXPECT_EQ(source->createThumbnailAtIndex(0, options).isNull(), !c.picture) << c.name;
    }
}

// A file cut short keeps what was read before the cut; only one with nothing usable (no
// metadata block and no pixel size) gives no source, with the reason.
TEST_F(DamagedFilesTest, OnlyFilesWithNothingUsableAreUnreadable) {
    const QString jpegPath =
        convert(dir, QStringLiteral("whole.jpg"),
                {QStringLiteral("-size"), QStringLiteral("256x192"), QStringLiteral("plasma:")});
    const QString pngPath =
        convert(dir, QStringLiteral("whole.png"),
                {QStringLiteral("-size"), QStringLiteral("256x192"), QStringLiteral("plasma:")});
    const QString gifPath =
        convert(dir, QStringLiteral("whole.gif"),
                {QStringLiteral("-size"), QStringLiteral("256x192"), QStringLiteral("plasma:")});
    ASSERT_FALSE(jpegPath.isEmpty() || pngPath.isEmpty() || gifPath.isEmpty());
    const QByteArray jpeg = bytesOf(jpegPath);
    const QByteArray png = bytesOf(pngPath);
    const QByteArray gif = bytesOf(gifPath);
    const qsizetype frameEnd = [&] {
        for (const Segment& s : segmentsOf(jpeg))
            if (s.marker == 0xC0)
                return s.end;
        return qsizetype(0);
    }();
    ASSERT_GT(frameEnd, 0);

    const struct {
        const char* name;
        QByteArray bytes;
        ReadError reason; // None: read, 256 x 192
    } cases[] = {
        {"half.jpg", jpeg.left(jpeg.size() / 2), ReadError::None},
        {"header-only.jpg", jpeg.left(frameEnd), ReadError::None},
        {"half.png", png.left(png.size() / 2), ReadError::None},
        {"screen-only.gif", gif.left(13), ReadError::None},
        {"empty.jpg", QByteArray(), ReadError::EmptyFile},
        {"text.jpg", QByteArray("just some text, not a picture\n"), ReadError::UnknownFormat},
        {"marker-only.jpg", jpeg.left(6), ReadError::TruncatedData},
        {"signature.png", png.left(8), ReadError::TruncatedData},
        {"noise.tif", QByteArray("II*\0\x08\0\0\0\xff\xff", 10) + QByteArray(64, '\xee'),
         ReadError::InvalidImageSize},
        {"no-screen.gif", QByteArray("GIF89a\0\0\0\0\0\0\0;", 14), ReadError::InvalidImageSize},
    };
    for (const auto& c : cases) {
        const QString path = write(dir, QString::fromLatin1(c.name), c.bytes);
        ReadError reason = ReadError::None;
        const auto source = ImageSource::createWithURL(QUrl::fromLocalFile(path), &reason);
        EXPECT_EQ(reason, c.reason) << c.name << ": " << ReadErrors::text(reason).toStdString();
        EXPECT_EQ(source != nullptr, c.reason == ReadError::None) << c.name;
        if (source) {
            const ImageProperties p = *source->copyPropertiesAtIndex(0);
            EXPECT_EQ(p.value(QStringLiteral("PixelWidth")).toInt(), 256) << c.name;
            EXPECT_EQ(p.value(QStringLiteral("PixelHeight")).toInt(), 192) << c.name;
            ImageSource::ThumbnailOptions options;
            options.thumbnailMaxPixelSize = 64;
            (void)source->createThumbnailAtIndex(0, options); // produced or absent, no fault
        }
    }
    ReadError reason = ReadError::None;
    EXPECT_EQ(ImageSource::createWithURL(QUrl::fromLocalFile(dir.filePath("missing.jpg")), &reason),
              nullptr);
    EXPECT_EQ(reason, ReadError::NoSuchFile);
    EXPECT_EQ(
        ImageSource::createWithURL(QUrl(QStringLiteral("https://example.org/a.jpg")), &reason),
        nullptr);
    EXPECT_EQ(reason, ReadError::NotLocalFile);
}

// Canon CR3 through LibRaw where Exiv2 gives up: the camera, the exposure, the date and the
// size as exiftool reads them.
TEST_F(DamagedFilesTest, CanonCr3) {
    const QString cr3 = corpusFile(QStringLiteral("exiftool_exiftool/t/images/CanonRaw.cr3"));
    if (cr3.isEmpty())
        GTEST_SKIP() << "shared sample files not present";
    const QJsonObject peer = exiftoolRead(cr3);
    const auto source = ImageSource::createWithURL(QUrl::fromLocalFile(cr3));
    ASSERT_TRUE(source);
    const ImageProperties p = *source->copyPropertiesAtIndex(0);
    const QVariantMap tiff = p.group(QStringLiteral("{TIFF}"));
    const QVariantMap exif = p.group(QStringLiteral("{Exif}"));
    EXPECT_EQ(tiff.value(QStringLiteral("Make")).toString(), peer["EXIF:Make"].toString());
    EXPECT_EQ(tiff.value(QStringLiteral("Model")).toString(), peer["EXIF:Model"].toString());
    EXPECT_DOUBLE_EQ(exif.value(QStringLiteral("ExposureTime")).toDouble(),
                     peer["EXIF:ExposureTime"].toDouble());
    EXPECT_DOUBLE_EQ(exif.value(QStringLiteral("FNumber")).toDouble(),
                     peer["EXIF:FNumber"].toDouble());
    EXPECT_DOUBLE_EQ(exif.value(QStringLiteral("FocalLength")).toDouble(),
                     peer["EXIF:FocalLength"].toDouble());
    EXPECT_EQ(exif.value(QStringLiteral("ISOSpeedRatings")).toList().value(0).toInt(),
              peer["EXIF:ISO"].toInt());
    EXPECT_EQ(exif.value(QStringLiteral("DateTimeOriginal")).toString(),
              peer["EXIF:DateTimeOriginal"].toString());
    EXPECT_EQ(p.value(QStringLiteral("PixelWidth")).toInt(), peer["EXIF:ImageWidth"].toInt());
    EXPECT_EQ(p.value(QStringLiteral("PixelHeight")).toInt(), peer["EXIF:ImageHeight"].toInt());
}

// Small JPEGs that would make a decoder allocate gigabytes or pass over the picture
// thousands of times get no picture (too large), and keep their properties.
TEST_F(DamagedFilesTest, JpegDecodingIsCapped) {
    const QString grey =
        convert(dir, QStringLiteral("grey.jpg"),
                {QStringLiteral("-size"), QStringLiteral("8x8"), QStringLiteral("xc:gray50"),
                 QStringLiteral("-colorspace"), QStringLiteral("Gray"),
                 QStringLiteral("-interlace"), QStringLiteral("Plane")});
    ASSERT_FALSE(grey.isEmpty());
    const QByteArray small = bytesOf(grey);
    const qsizetype lastScan = small.lastIndexOf("\xFF\xDA");
    ASSERT_GT(lastScan, 0);
    const QByteArray scanHeader =
        small.mid(lastScan, 2 + qFromBigEndian<quint16>(small.constData() + lastScan + 2));

    const struct {
        const char* name;
        QByteArray bytes;
        int width;
    } cases[] = {
        // A progressive decode keeps every coefficient: 4 GB for this frame.
        {"bomb.jpg", withFrameSize(small, 46000, 46000), 46000},
        // 2,000 empty scans: one pass over the picture each.
        {"scans.jpg",
         withFrameSize(small.chopped(2) + scanHeader.repeated(2000) + "\xFF\xD9", 512, 512), 512},
    };
    for (const auto& c : cases) {
        const QString path = write(dir, QString::fromLatin1(c.name), c.bytes);
        const auto source = ImageSource::createWithURL(QUrl::fromLocalFile(path));
        ASSERT_TRUE(source) << c.name;
        EXPECT_EQ(source->copyPropertiesAtIndex(0)->value(QStringLiteral("PixelWidth")).toInt(),
                  c.width)
            << c.name;
        ImageSource::ThumbnailOptions options;
        options.thumbnailMaxPixelSize = 200;
        ReadError reason = ReadError::None;
        EXPECT_TRUE(source->createThumbnailAtIndex(0, options, &reason).isNull()) << c.name;
        EXPECT_EQ(reason, ReadError::TooLarge) << c.name;
    }
    // The untouched file still decodes.
    const auto source = ImageSource::createWithURL(QUrl::fromLocalFile(grey));
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->createThumbnailAtIndex(0, {}).isNull());
}

// A 5 GB JPEG (sparse: a header and a hole) without an end marker is read without a pass
// over its length.
TEST_F(DamagedFilesTest, HugeJpegIsNotScannedToItsEnd) {
    const QString grey =
        convert(dir, QStringLiteral("grey.jpg"),
                {QStringLiteral("-size"), QStringLiteral("8x8"), QStringLiteral("xc:gray50"),
                 QStringLiteral("-colorspace"), QStringLiteral("Gray")});
    ASSERT_FALSE(grey.isEmpty());
    const QString path = write(dir, QStringLiteral("huge.jpg"), bytesOf(grey).chopped(2));
    ASSERT_TRUE(QFile::resize(path, qint64(5) << 30));
    const auto source = ImageSource::createWithURL(QUrl::fromLocalFile(path));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->copyProperties()->value(QStringLiteral("FileSize")).toLongLong(), qint64(5)
                                                                                            << 30);
    EXPECT_EQ(source->copyPropertiesAtIndex(0)->value(QStringLiteral("PixelWidth")).toInt(), 8);
    (void)source->createThumbnailAtIndex(0, {}); // reads a bounded part of the hole
}

// A file that another program cuts short after it was opened is a read error when its
// picture is decoded, never a crash: small files (read whole) and large ones (read where
// their metadata is, a PNG of 100 MB whose pixel data is a hole).
TEST_F(DamagedFilesTest, FileCutShortWhileReadIsNoCrash) {
    const QString small =
        convert(dir, QStringLiteral("small.png"),
                {QStringLiteral("-size"), QStringLiteral("600x400"), QStringLiteral("plasma:")});
    ASSERT_FALSE(small.isEmpty());
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(4000, header.data());
    qToBigEndian<quint32>(2500, header.data() + 4);
    header[8] = 8; // grey, 8 bits
    const qint64 pixelBytes = 100'000'000;
    QByteArray large = QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
                       pngChunk("tEXt", QByteArray("Title\0Large", 11));
    large += QByteArray(4, '\0');
    qToBigEndian<quint32>(quint32(pixelBytes), large.data() + large.size() - 4);
    large += "IDAT";
    const QString largePath = write(dir, QStringLiteral("large.png"), large);
    ASSERT_TRUE(QFile::resize(largePath, large.size() + pixelBytes + 4));
    {
        QFile file(largePath);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(pngChunk("IEND", {}));
    }
    for (const QString& path : {small, largePath}) {
        const auto source = ImageSource::createWithURL(QUrl::fromLocalFile(path));
        ASSERT_TRUE(source) << path.toStdString();
        EXPECT_GT(source->copyPropertiesAtIndex(0)->value(QStringLiteral("PixelWidth")).toInt(), 0);
        ASSERT_TRUE(QFile::resize(path, 100));
        ImageSource::ThumbnailOptions options;
        options.thumbnailMaxPixelSize = 64;
        (void)source->createThumbnailAtIndex(0, options);
    }
}

// An XMP packet above the caps is skipped, plain or compressed; the rest of the file is
// read, and a packet within the caps is read as before.
TEST_F(DamagedFilesTest, OversizedXmpIsSkipped) {
    const QString base =
        convert(dir, QStringLiteral("base.png"),
                {QStringLiteral("-size"), QStringLiteral("16x16"), QStringLiteral("xc:white")});
    ASSERT_FALSE(base.isEmpty());
    const QByteArray png = bytesOf(base);
    auto packet = [](int properties) {
        QByteArray body;
        for (int i = 0; i < properties; ++i)
            body += "<t:p" + QByteArray::number(i) + ">1</t:p" + QByteArray::number(i) + ">";
        return "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
               "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
               "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
               "rdf:about=\"\" xmlns:aux=\"http://ns.adobe.com/exif/1.0/aux/\" "
               "xmlns:t=\"http://example.org/t/\"><aux:SerialNumber>42</aux:SerialNumber>" +
               body + "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
    };
    auto withXmp = [&](const QByteArray& xmp, bool compress) {
        const QByteArray text = QByteArray("XML:com.adobe.xmp\0", 18) +
                                QByteArray(compress ? "\x01\x00" : "\x00\x00", 2) +
                                QByteArray(2, '\0') + (compress ? compressed(xmp) : xmp);
        return png.left(33) + pngChunk("iTXt", text) + png.mid(33);
    };
    const struct {
        const char* name;
        QByteArray bytes;
        bool read;
    } cases[] = {
        {"small.png", withXmp(packet(10), false), true},
        {"many.png", withXmp(packet(30000), false), false},
        {"many-compressed.png", withXmp(packet(30000), true), false},
    };
    for (const auto& c : cases) {
        const QString path = write(dir, QString::fromLatin1(c.name), c.bytes);
        const auto source = ImageSource::createWithURL(QUrl::fromLocalFile(path));
        ASSERT_TRUE(source) << c.name;
        const ImageProperties p = *source->copyPropertiesAtIndex(0);
        EXPECT_EQ(p.value(QStringLiteral("PixelWidth")).toInt(), 16) << c.name;
        EXPECT_EQ(p.group(QStringLiteral("{ExifAux}")).value(QStringLiteral("SerialNumber")),
                  c.read ? QVariant(QStringLiteral("42")) : QVariant())
            << c.name;
    }
}

// A PNG profile that does not inflate is left out (Exiv2 would hand out a buffer it never
// filled: fuzz/run-valgrind.sh shows those bytes reaching Little CMS).
TEST_F(DamagedFilesTest, PngProfileThatDoesNotInflateIsLeftOut) {
    const auto source = ImageSource::createWithURL(
        QUrl::fromLocalFile(dataFile(QStringLiteral("png-iccp-broken.png"))));
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->copyPropertiesAtIndex(0)->map().contains(QStringLiteral("ProfileName")));
}

} // namespace
