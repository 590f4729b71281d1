/*
 * Checks what ImageSource reads from real image files: properties, thumbnails, the comparison
 * picture and the reasons for refusal. A typical test makes a file with ImageMagick or ffmpeg, may
 * add tags with exiftool, opens it through propertiesOf or createWithURL, and compares the groups
 * with written values or with exiftool's own reading of the same file. Other tests read committed
 * fixtures or a shared sample set, and those that need the sample set are skipped when it is
 * absent. Tags must be written before the source is created, since the tests expect them in its
 * first reading.
 */
#include "platform/ImageSource.h"
#include "ImageFixtures.h"
#include "TestApp.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QVariantList>
#include <cmath>
#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace ImageFixtures;

namespace {

// Empty both when the file gives no source and when the source has no properties at index 0; a
// test that must tell the two apart, or needs the reason, calls createWithURL itself. The source
// is gone once this returns, so the result is used without it.
std::optional<ImageProperties> propertiesOf(const QString& path) {
    const auto source = ImageSource::createWithURL(QUrl::fromLocalFile(path));
    return source ? source->copyPropertiesAtIndex(0) : std::nullopt;
}

// A group that is absent cannot be told from an empty one here where the test looks up a single
// key: the lookup then gives an invalid QVariant, which converts to 0 or an empty string.
QVariantMap groupOf(const ImageProperties& p, const char* group) {
    return p.group(QString::fromLatin1(group));
}

// The tags a camera writes, set with exiftool into an image ImageMagick made.
const QStringList kCameraTags = {
    QStringLiteral("-Make=LumiCam"),
    QStringLiteral("-Model=LumiCam X100"),
    QStringLiteral("-ExposureTime=1/125"),
    QStringLiteral("-FNumber=2.8"),
    QStringLiteral("-ISO=200"),
    QStringLiteral("-FocalLength=4.25"),
    QStringLiteral("-FocalLengthIn35mmFormat=26"),
    QStringLiteral("-DateTimeOriginal=2024:05:06 07:08:09"),
    QStringLiteral("-CreateDate=2024:05:06 07:08:10"),
    QStringLiteral("-GPSLatitude=40.7484"),
    QStringLiteral("-GPSLatitudeRef=N"),
    QStringLiteral("-GPSLongitude=73.9857"),
    QStringLiteral("-GPSLongitudeRef=W"),
    QStringLiteral("-GPSAltitude=35.2"),
    QStringLiteral("-GPSAltitudeRef=0"),
    QStringLiteral("-Orientation#=6"),
    QStringLiteral("-LensModel=Test Lens"),
    QStringLiteral("-UserComment=hello comment"),
};

// The parameter is a file extension, from which ImageMagick picks the container to write. Each run
// builds a new fixture, so the containers do not share a temporary folder.
class CameraTagsTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { ensureTestApp(); }
    QTemporaryDir dir;
};

// Every container a camera or editor writes Exif into reads the same values, and they agree
// with exiftool's reading of the same file.
TEST_P(CameraTagsTest, ValuesAndKindsAgreeWithExiftool) {
    const QString extension = QString::fromLatin1(GetParam());
    const QString path = convert(
        dir, QStringLiteral("camera.") + extension,
        {QStringLiteral("-size"), QStringLiteral("640x480"), QStringLiteral("gradient:red-blue")});
    // A container that the installed ImageMagick cannot write fails the test here; it is not
    // skipped.
    ASSERT_FALSE(path.isEmpty());
    ASSERT_TRUE(exiftoolWrite(path, kCameraTags));
    // Read after the tags are written and in numeric form, so 1/125 arrives as 0.008 and can be
    // compared as a number.
    const QJsonObject peer = exiftoolRead(path);
    ASSERT_FALSE(peer.isEmpty());

    const auto properties = propertiesOf(path);
    ASSERT_TRUE(properties.has_value());
    const QVariantMap exif = groupOf(*properties, "{Exif}");
    const QVariantMap tiff = groupOf(*properties, "{TIFF}");
    const QVariantMap gps = groupOf(*properties, "{GPS}");

    // Rationals are reals; counts integers; lists stay lists.
    EXPECT_EQ(exif.value("ExposureTime").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(exif.value("ExposureTime").toDouble(), peer["EXIF:ExposureTime"].toDouble());
    EXPECT_DOUBLE_EQ(exif.value("FNumber").toDouble(), peer["EXIF:FNumber"].toDouble());
    // Stops the test if the kind is wrong, because the next line takes the first element. ISO 200
    // is expected as a list holding 200, not as a plain number.
    ASSERT_EQ(exif.value("ISOSpeedRatings").typeId(), QMetaType::QVariantList);
    EXPECT_EQ(exif.value("ISOSpeedRatings").toList().value(0).toInt(), peer["EXIF:ISO"].toInt());
    EXPECT_DOUBLE_EQ(exif.value("FocalLength").toDouble(), peer["EXIF:FocalLength"].toDouble());
    EXPECT_EQ(exif.value("FocalLenIn35mmFilm").toInt(),
              peer["EXIF:FocalLengthIn35mmFormat"].toInt());
    // The two dates differ by one second, 07:08:09 and 07:08:10, so a mix-up of DateTimeOriginal
    // and DateTimeDigitized shows. exiftool calls the second one CreateDate.
    EXPECT_EQ(exif.value("DateTimeOriginal").toString(), peer["EXIF:DateTimeOriginal"].toString());
    EXPECT_EQ(exif.value("DateTimeDigitized").toString(), peer["EXIF:CreateDate"].toString());
    EXPECT_EQ(exif.value("LensModel").toString(), QStringLiteral("Test Lens"));
    EXPECT_EQ(exif.value("UserComment").toString(), QStringLiteral("hello comment"));
    // No tag in kCameraTags sets the version, so its kind is checked and its value is not.
    // GPSVersion below is treated the same way.
    EXPECT_EQ(exif.value("ExifVersion").typeId(), QMetaType::QVariantList);

    EXPECT_EQ(tiff.value("Make").toString(), peer["EXIF:Make"].toString());
    EXPECT_EQ(tiff.value("Model").toString(), peer["EXIF:Model"].toString());

    // Coordinates are magnitudes, with the hemisphere in the Ref field: 73.9857 west is Longitude
    // 73.9857 and LongitudeRef W, not -73.9857. Exif stores degrees, minutes and seconds as
    // fractions, so the sum can be off by rounding; 1e-6 of a degree is about 0.1 m on the ground.
    EXPECT_NEAR(gps.value("Latitude").toDouble(), peer["EXIF:GPSLatitude"].toDouble(), 1e-6);
    EXPECT_NEAR(gps.value("Longitude").toDouble(), peer["EXIF:GPSLongitude"].toDouble(), 1e-6);
    EXPECT_EQ(gps.value("LatitudeRef").toString(), QStringLiteral("N"));
    EXPECT_EQ(gps.value("LongitudeRef").toString(), QStringLiteral("W"));
    EXPECT_NEAR(gps.value("Altitude").toDouble(), peer["EXIF:GPSAltitude"].toDouble(), 1e-6);
    EXPECT_EQ(gps.value("GPSVersion").typeId(), QMetaType::QVariantList);

    // In numeric mode exiftool gives the size as two numbers with a space between, such as "640
    // 480". The count is asserted before the parts are indexed.
    const QStringList size = peer["Composite:ImageSize"].toString().split(QLatin1Char(' '));
    ASSERT_EQ(size.size(), 2);
    EXPECT_EQ(properties->value("PixelWidth").toLongLong(), size[0].toLongLong());
    EXPECT_EQ(properties->value("PixelHeight").toLongLong(), size[1].toLongLong());
    // Orientation is reported next to the pixel size as its own number, here compared with the
    // Exif tag.
    EXPECT_EQ(properties->value("Orientation").toInt(), peer["EXIF:Orientation"].toInt());
}

// Six runs of the test above, one per extension. A new entry needs a format that ImageMagick can
// write and exiftool can tag with Exif.
INSTANTIATE_TEST_SUITE_P(Containers, CameraTagsTest,
                         ::testing::Values("jpg", "tif", "png", "webp", "heic", "avif"));

// Each test gets its own temporary folder, removed when the fixture is destroyed, so file names
// need to be unique within one test and no further.
class ImageSourceTest : public ::testing::Test {
protected:
    void SetUp() override { ensureTestApp(); }
    QTemporaryDir dir;
};

TEST_F(ImageSourceTest, ContainerPropertiesHoldTheFileSize) {
    const QString path =
        convert(dir, QStringLiteral("a.jpg"),
                {QStringLiteral("-size"), QStringLiteral("64x48"), QStringLiteral("plasma:")});
    ASSERT_FALSE(path.isEmpty());
    const auto source = ImageSource::createWithURL(QUrl::fromLocalFile(path));
    ASSERT_TRUE(source);
    const auto container = source->copyProperties();
    ASSERT_TRUE(container.has_value());
    EXPECT_EQ(container->value("FileSize").toLongLong(), QFileInfo(path).size());
    // A JPEG made from one picture has index 0 alone; asking past the end gives no value instead
    // of repeating the first image.
    EXPECT_FALSE(source->copyPropertiesAtIndex(1).has_value());
}

// What is not an image file fails at once with its reason; a FIFO is refused without
// waiting for a writer.
TEST_F(ImageSourceTest, PathsThatAreNoImageFileSayWhy) {
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // does so here: a reader that opened it that way would hang the test. Mode 0600 lets the owner
    // read it, so the refusal is about the file's type and not its permissions.
    const QString fifo = dir.filePath(QStringLiteral("pipe.jpg"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QFile empty(dir.filePath(QStringLiteral("empty.jpg")));
    // Opening for writing and closing again leaves an existing file of zero bytes, which must be
    // told apart from a missing one.
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    const struct {
        QString path;
        ReadError error;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing.jpg")), ReadError::NoSuchFile},
        {dir.path(), ReadError::NotRegularFile},
        {fifo, ReadError::NotRegularFile},
        {empty.fileName(), ReadError::EmptyFile},
    };
    for (const auto& c : cases) {
        // Reset for each case, so a reason left from the previous path cannot satisfy this one.
        ReadError error = ReadError::None;
        EXPECT_FALSE(ImageSource::createWithURL(QUrl::fromLocalFile(c.path), &error));
        EXPECT_EQ(error, c.error) << c.path.toStdString();
    }
}

// A JPEG whose segments run far past the first read of its head still gives its frame
// (pixel size, depth) and the metadata on both sides of the long segment.
TEST_F(ImageSourceTest, LongSegmentsBeforeTheFrameAreReadPast) {
    const QString path =
        convert(dir, QStringLiteral("long.jpg"),
                {QStringLiteral("-size"), QStringLiteral("120x80"), QStringLiteral("plasma:")});
    ASSERT_FALSE(path.isEmpty());
    // The comment and the description add up to 100,000 characters, while each stays below the
    // 65,533 bytes that one JPEG segment can carry. A length field has two bytes and counts
    // itself, so a much longer text could not sit in a single segment.
    ASSERT_TRUE(exiftoolWrite(
        path, {QStringLiteral("-Model=LumiCam Long"),
               QStringLiteral("-XMP-dc:Description=") + QString(40000, QLatin1Char('x')),
               QStringLiteral("-Comment=") + QString(60000, QLatin1Char('y'))}));
    const auto properties = propertiesOf(path);
    ASSERT_TRUE(properties.has_value());
    // Size and depth come from the frame header, while Model comes from Exif, so a reader that
    // stops early or loses its place at a long segment misses at least one of them.
    EXPECT_EQ(properties->value(QStringLiteral("PixelWidth")).toLongLong(), 120);
    EXPECT_EQ(properties->value(QStringLiteral("PixelHeight")).toLongLong(), 80);
    EXPECT_EQ(properties->value(QStringLiteral("Depth")).toInt(), 8);
    EXPECT_EQ(groupOf(*properties, "{TIFF}").value(QStringLiteral("Model")).toString(),
              QStringLiteral("LumiCam Long"));
}

TEST_F(ImageSourceTest, JfifProgressiveAndDensity) {
    // Interlacing by plane makes ImageMagick write a progressive JPEG, and the grey colour space
    // gives it a single component. Both show up in the expectations below.
    const QString path =
        convert(dir, QStringLiteral("p.jpg"),
                {QStringLiteral("-size"), QStringLiteral("64x48"), QStringLiteral("xc:gray"),
                 QStringLiteral("-interlace"), QStringLiteral("Plane"), QStringLiteral("-units"),
                 QStringLiteral("PixelsPerInch"), QStringLiteral("-density"), QStringLiteral("300"),
                 QStringLiteral("-colorspace"), QStringLiteral("Gray")});
    ASSERT_FALSE(path.isEmpty());
    const auto p = propertiesOf(path);
    ASSERT_TRUE(p.has_value());
    const QVariantMap jfif = groupOf(*p, "{JFIF}");
    // JFIF version 1.01 is given as three numbers: the major version, then the two digits of the
    // minor one.
    EXPECT_EQ(jfif.value("JFIFVersion").toList(), (QVariantList{1, 0, 1}));
    EXPECT_EQ(jfif.value("IsProgressive").toBool(), true);
    // Unit 1 means dots per inch, so the density of 300 becomes DPIWidth without conversion. Dots
    // per centimetre would need a factor of 2.54.
    EXPECT_EQ(jfif.value("DensityUnit").toInt(), 1);
    EXPECT_EQ(jfif.value("XDensity").toInt(), 300);
    EXPECT_EQ(p->value("DPIWidth").toInt(), 300);
    EXPECT_EQ(p->value("ColorModel").toString(), QStringLiteral("Gray"));
    EXPECT_EQ(p->value("Depth").toInt(), 8);
}

// The small picture the privacy check compares is decoded by libjpeg straight, and must be
// the picture the Qt reader gives: for each layout a JPEG can have, read from memory (a file
// within the first read) and from the file (a larger one), and for what libjpeg leaves to the
// Qt reader (CMYK).
TEST_F(ImageSourceTest, ComparisonPictureIsThePictureTheReaderGives) {
    // Makes one variant of the same picture. The order of arguments matters to ImageMagick: the
    // seed and size must precede the plasma image they shape, and the operations of a case must
    // follow it. The fixed seed repeats the same random pattern, so the variants differ in
    // encoding and, for the small one, in size.
    const auto make = [this](const QString& name, QStringList arguments) {
        arguments =
            QStringList{QStringLiteral("-seed"), QStringLiteral("7"), QStringLiteral("-size"),
                        QStringLiteral("640x480"), QStringLiteral("plasma:fractal")} +
            arguments;
        return convert(dir, name, arguments);
    };
    const QString full = make(QStringLiteral("colour.jpg"), {});
    const QString cut = dir.filePath(QStringLiteral("cut.jpg"));
    {
        // The braces matter: both files close at the end of the block, which flushes the cut copy
        // before a source opens it. Two thirds of the bytes keep the headers and part of the scan,
        // so both decoders have to cope with missing rows.
        QFile in(full), out(cut);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        out.write(in.read(in.size() * 2 / 3));
    }
    // A separate file, because exiftool rewrites its target in place and the upright case still
    // needs colour.jpg without an orientation.
    const QString turned = make(QStringLiteral("turned.jpg"), {});
    ASSERT_TRUE(exiftoolWrite(turned, {QStringLiteral("-Orientation#=6")}));
    const struct {
        QString path;
        int width, height;
    } cases[] = {
        {full, 128, 96},
        {make(QStringLiteral("small.jpg"), {QStringLiteral("-resize"), QStringLiteral("200x150")}),
         128, 96},
        {make(QStringLiteral("grey.jpg"), {QStringLiteral("-colorspace"), QStringLiteral("Gray")}),
         128, 96},
        {make(QStringLiteral("progressive.jpg"),
              {QStringLiteral("-interlace"), QStringLiteral("JPEG")}),
         128, 96},
        {make(QStringLiteral("full-chroma.jpg"),
              {QStringLiteral("-sampling-factor"), QStringLiteral("1x1")}),
         128, 96},
        {make(QStringLiteral("cmyk.jpg"), {QStringLiteral("-colorspace"), QStringLiteral("CMYK")}),
         128, 96},
        {cut, 128, 96},
        {turned, 96, 128},
    };
    // Expected sizes follow from the longest side of 128: 640 x 480 divided by 5 is 128 x 96, and
    // 200 x 150 times 0.64 is 128 x 96 too. The turned photo swaps its sides to 96 x 128, so both
    // paths must apply the orientation.
    for (const auto& c : cases) {
        // The files are made while the table is being filled, where a failed convert leaves an
        // empty path; it is caught here.
        ASSERT_FALSE(c.path.isEmpty());
        const auto source = ImageSource::createWithURL(QUrl::fromLocalFile(c.path));
        ASSERT_TRUE(source) << c.path.toStdString();
        // Both pictures come from one source, the comparison picture first, and are asked for with
        // the same limit of 128.
        const QImage compared = source->createComparisonPicture(128);
        ImageSource::ThumbnailOptions options;
        options.thumbnailMaxPixelSize = 128;
        const QImage shown = source->createThumbnailAtIndex(0, options);
        // Both sizes are asserted because the loop below indexes the two pictures with the width
        // and height of the first; a smaller second one would be read out of bounds.
        ASSERT_EQ(compared.size(), QSize(c.width, c.height)) << c.path.toStdString();
        ASSERT_EQ(shown.size(), compared.size()) << c.path.toStdString();
        // One byte per pixel makes the layouts comparable whatever format each path returns. What
        // is compared is therefore brightness, not colour.
        const QImage a = compared.convertToFormat(QImage::Format_Grayscale8);
        const QImage b = shown.convertToFormat(QImage::Format_Grayscale8);
        double total = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                total += std::abs(a.constScanLine(y)[x] - b.constScanLine(y)[x]);
        // The mean difference per pixel, on a scale of 0 to 255. For 128 x 96 = 12,288 pixels the
        // sum must stay below 36,864, which leaves room for small differences in scaling and
        // rounding but not for a different picture.
        EXPECT_LT(total / (a.width() * a.height()), 3.0) << c.path.toStdString();
    }
}

TEST_F(ImageSourceTest, PngChunksAndPixelLayout) {
    const QString path =
        convert(dir, QStringLiteral("t.png"),
                {QStringLiteral("-size"), QStringLiteral("32x16"), QStringLiteral("xc:#ff000080"),
                 QStringLiteral("-units"), QStringLiteral("PixelsPerInch"),
                 QStringLiteral("-density"), QStringLiteral("72"), QStringLiteral("-set"),
                 QStringLiteral("Title"), QStringLiteral("A title"), QStringLiteral("-set"),
                 QStringLiteral("Author"), QStringLiteral("Somebody")});
    ASSERT_FALSE(path.isEmpty());
    // Compressed and international text chunks, the way editors write them.
    ASSERT_TRUE(exiftoolWrite(path, {QStringLiteral("-PNG:Description=Zipped words words words"),
                                     QStringLiteral("-PNG:Copyright=\u00A9 Lumivant")}));
    const auto p = propertiesOf(path);
    ASSERT_TRUE(p.has_value());
    const QVariantMap png = groupOf(*p, "{PNG}");
    EXPECT_EQ(png.value("Title").toString(), QStringLiteral("A title"));
    EXPECT_EQ(png.value("Author").toString(), QStringLiteral("Somebody"));
    EXPECT_EQ(png.value("Description").toString(), QStringLiteral("Zipped words words words"));
    // The © lies outside ASCII, so this also checks how the text is decoded.
    EXPECT_EQ(png.value("Copyright").toString(), QStringLiteral("\u00A9 Lumivant"));
    // PNG stores whole pixels per metre. 72 per inch is 72 / 0.0254, about 2,834.6, so the exact
    // value cannot be stored; a stored 2,835 converts back to 72.009, which DPIWidth below reads
    // as 72.
    EXPECT_EQ(png.value("XPixelsPerMeter").toInt(),
              exiftoolRead(path)["PNG:PixelsPerUnitX"].toInt());
    EXPECT_EQ(png.value("InterlaceType").toInt(), 0);
    EXPECT_EQ(p->value("PixelWidth").toInt(), 32);
    EXPECT_EQ(p->value("PixelHeight").toInt(), 16);
    EXPECT_EQ(p->value("HasAlpha").toBool(), true);
    // toBool would accept a number such as 1 as well, so the kind is checked separately.
    EXPECT_EQ(p->value("HasAlpha").typeId(), QMetaType::Bool);
    EXPECT_EQ(p->value("DPIWidth").toInt(), 72);
}

TEST_F(ImageSourceTest, AnimatedPngAndGifTiming) {
    const QString apng = dir.filePath(QStringLiteral("anim.apng"));
    // Four frames per second make each frame last 0.25 s, the DelayTime expected below. The plays
    // option sets how often the animation runs, read back as LoopCount 2.
    const ToolRun made = run(
        QStringLiteral("ffmpeg"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
         QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=size=32x32:rate=4"),
         QStringLiteral("-frames:v"), QStringLiteral("3"), QStringLiteral("-plays"),
         QStringLiteral("2"), QStringLiteral("-f"), QStringLiteral("apng"), apng});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    const auto a = propertiesOf(apng);
    ASSERT_TRUE(a.has_value());
    const QVariantMap png = groupOf(*a, "{PNG}");
    EXPECT_EQ(png.value("LoopCount").toInt(), 2);
    EXPECT_DOUBLE_EQ(png.value("DelayTime").toDouble(), 0.25);

    // The delay is in hundredths of a second, so 20 becomes 0.2 s. The loop count is compared with
    // what exiftool finds in the file and not with the 3 asked for, since the number stored is
    // what the reader has to report.
    const QString gif =
        convert(dir, QStringLiteral("anim.gif"),
                {QStringLiteral("-delay"), QStringLiteral("20"), QStringLiteral("-loop"),
                 QStringLiteral("3"), QStringLiteral("-size"), QStringLiteral("16x16"),
                 QStringLiteral("xc:red"), QStringLiteral("xc:blue")});
    ASSERT_FALSE(gif.isEmpty());
    const auto g = propertiesOf(gif);
    ASSERT_TRUE(g.has_value());
    const QVariantMap gifGroup = groupOf(*g, "{GIF}");
    // The NETSCAPE extension's count, as exiftool reads it.
    EXPECT_EQ(gifGroup.value("LoopCount").toInt(),
              exiftoolRead(gif)["GIF:AnimationIterations"].toInt());
    EXPECT_DOUBLE_EQ(gifGroup.value("DelayTime").toDouble(), 0.2);
    // GIF pixels are indices into a colour table.
    EXPECT_EQ(g->value("IsIndexed").toBool(), true);
    EXPECT_EQ(g->value("PixelWidth").toInt(), 16);
}

TEST_F(ImageSourceTest, IptcDatasetsAndXmpContactInfo) {
    const QString path =
        convert(dir, QStringLiteral("i.jpg"),
                {QStringLiteral("-size"), QStringLiteral("16x16"), QStringLiteral("xc:white")});
    ASSERT_FALSE(path.isEmpty());
    // Mixes IPTC datasets with XMP properties in one file. The XMP contact details and the person
    // shown are expected inside the {IPTC} group, next to the real datasets, while the aux
    // properties go to {ExifAux}.
    ASSERT_TRUE(exiftoolWrite(
        path, {QStringLiteral("-IPTC:Keywords=alpha"), QStringLiteral("-IPTC:Keywords=beta"),
               QStringLiteral("-IPTC:By-line=Ann Author"), QStringLiteral("-IPTC:City=Lyon"),
               QStringLiteral("-IPTC:Caption-Abstract=A caption  "),
               QStringLiteral("-IPTC:DateCreated=2023:02:01"),
               QStringLiteral("-XMP-iptcCore:CreatorCity=Graz"),
               QStringLiteral("-XMP-iptcCore:CreatorWorkEmail=a@b.c"),
               QStringLiteral("-XMP-iptcExt:PersonInImage=Jo"),
               QStringLiteral("-XMP-aux:SerialNumber=123456"),
               QStringLiteral("-XMP-aux:LensInfo=24 70 2.8 2.8")}));
    const auto p = propertiesOf(path);
    ASSERT_TRUE(p.has_value());
    const QVariantMap iptc = groupOf(*p, "{IPTC}");
    // The two Keywords datasets become one list in file order. By-line can repeat too, so it is a
    // list even with a single name, whereas City is a plain string.
    EXPECT_EQ(iptc.value("Keywords").toList(),
              (QVariantList{QStringLiteral("alpha"), QStringLiteral("beta")}));
    EXPECT_EQ(iptc.value("By-line").toList(), QVariantList{QStringLiteral("Ann Author")});
    EXPECT_EQ(iptc.value("City").toString(), QStringLiteral("Lyon"));
    // The key has a slash where exiftool's tag name has a hyphen, and the two spaces written after
    // the caption are gone.
    EXPECT_EQ(iptc.value("Caption/Abstract").toString(), QStringLiteral("A caption"));
    // IPTC holds a date as eight digits without separators, so 2023:02:01 reads back as 20230201.
    EXPECT_EQ(iptc.value("DateCreated").toString(), QStringLiteral("20230201"));
    // Contact details are a map nested in the group, under keys of their own: CreatorCity is found
    // as CiAdrCity and CreatorWorkEmail as CiEmailWork.
    const QVariantMap contact = iptc.value("CreatorContactInfo").toMap();
    EXPECT_EQ(contact.value("CiAdrCity").toString(), QStringLiteral("Graz"));
    EXPECT_EQ(contact.value("CiEmailWork").toString(), QStringLiteral("a@b.c"));
    EXPECT_EQ(iptc.value("PersonInImage").toList(), QVariantList{QStringLiteral("Jo")});
    const QVariantMap aux = groupOf(*p, "{ExifAux}");
    // A serial number stays text although it is made of digits; a number would lose leading zeros.
    // LensInfo becomes four reals: the shortest and longest focal length, then the smallest
    // f-number at each.
    EXPECT_EQ(aux.value("SerialNumber").toString(), QStringLiteral("123456"));
    EXPECT_EQ(aux.value("LensInfo").toList(), (QVariantList{24.0, 70.0, 2.8, 2.8}));
}

TEST_F(ImageSourceTest, PhotoshopLayerNames) {
    // ImageMagick writes the first image of a PSD as the merged picture and the following ones as
    // layers. That is why three images give two names, and why the first has no label. A label
    // applies to the image read after it, and the names come bottom layer first.
    const QString path =
        convert(dir, QStringLiteral("layers.psd"),
                {QStringLiteral("-size"), QStringLiteral("32x24"), QStringLiteral("xc:red"),
                 QStringLiteral("-label"), QStringLiteral("Back"), QStringLiteral("xc:red"),
                 QStringLiteral("-label"), QStringLiteral("Top layer"), QStringLiteral("xc:blue")});
    ASSERT_FALSE(path.isEmpty());
    const auto p = propertiesOf(path);
    ASSERT_TRUE(p.has_value());
    const QVariantMap imb = groupOf(*p, "{8BIM}");
    EXPECT_EQ(imb.value("LayerNames").toList(),
              (QVariantList{QStringLiteral("Back"), QStringLiteral("Top layer")}));
    // Version 1 is the ordinary Photoshop format; the large document format has 2.
    EXPECT_EQ(imb.value("Version").toInt(), 1);
    EXPECT_EQ(p->value("PixelWidth").toInt(), 32);
    EXPECT_EQ(p->value("PixelHeight").toInt(), 24);
}

// Found by fuzzing: fields of a type or size no writer uses (a bit depth of 7e25 as a
// double, an orientation of -1e30, a resolution of 2^32 - 1 per cm) are left out of the
// derived top-level fields instead of being cast into garbage.
TEST_F(ImageSourceTest, OutOfRangeFieldValues) {
    const QString path = dataFile(QStringLiteral("tiff-out-of-range-fields.tif"));
    // dataFile gives an empty path when the fixture is absent, so a missing file is reported here
    // and not as a failed read.
    ASSERT_FALSE(path.isEmpty());
    const auto p = propertiesOf(path);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->value("PixelWidth").toInt(), 8);
    // Checks that the key itself is absent: reading a missing value as a number gives 0, which
    // would hide the difference between left out and zero.
    EXPECT_FALSE(p->map().contains(QStringLiteral("Depth")));
    EXPECT_FALSE(p->map().contains(QStringLiteral("Orientation")));
    EXPECT_FALSE(p->map().contains(QStringLiteral("DPIWidth")));
    // The raw value stays in its group although nothing is derived from it. 4,294,967,295 per cm
    // times 2.54 is about 1.09e10 per inch, far above the 2,147,483,647 that a 32-bit int can
    // hold.
    EXPECT_DOUBLE_EQ(groupOf(*p, "{TIFF}").value("XResolution").toDouble(), 4294967295.0);
}

// The file name's extension plays no part: a PNG named .jpg is read as the PNG it is.
TEST_F(ImageSourceTest, MislabelledFileIsReadByContent) {
    const QString png =
        convert(dir, QStringLiteral("real.png"),
                {QStringLiteral("-size"), QStringLiteral("40x30"), QStringLiteral("xc:green")});
    ASSERT_FALSE(png.isEmpty());
    const QString renamed = dir.filePath(QStringLiteral("looks-like.jpg"));
    ASSERT_TRUE(QFile::rename(png, renamed));
    const auto p = propertiesOf(renamed);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->value("PixelWidth").toInt(), 40);
    // A {JFIF} group would mean that the extension had led the file to the JPEG code.
    EXPECT_FALSE(p->hasGroup(QStringLiteral("{JFIF}")));
}

// Real camera files of the shared sample set: maker notes, CRW and DNG groups, HEIF
// primary image and ICC profile names.
TEST_F(ImageSourceTest, CameraSamples) {
    const QString canon =
        corpusFile(QStringLiteral("libexif_libexif-testsuite/images/canon-powershot-g2.jpg"));
    const QString nikon = corpusFile(QStringLiteral("ianare_exif-samples/jpg/gps/DSCN0010.jpg"));
    const QString crw = corpusFile(QStringLiteral("exiftool_exiftool/t/images/CanonRaw.crw"));
    const QString dng = corpusFile(QStringLiteral("exiftool_exiftool/t/images/DNG.dng"));
    const QString heic = corpusFile(QStringLiteral("ianare_exif-samples/heic/IMG_5195.HEIC"));
    const QString srgb = corpusFile(QStringLiteral("ianare_exif-samples/jpg/Canon_40D.jpg"));
    // One missing sample skips the whole test, so a partial sample set does not show up as a
    // failure. The expected values below are fixed facts about these particular files.
    if (canon.isEmpty() || nikon.isEmpty() || crw.isEmpty() || dng.isEmpty() || heic.isEmpty() ||
        srgb.isEmpty())
        GTEST_SKIP() << "shared sample files not present";

    const auto c = propertiesOf(canon);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(groupOf(*c, "{MakerCanon}").value("Firmware").toString(),
              QStringLiteral("Firmware Version 1.10"));
    EXPECT_EQ(groupOf(*c, "{ExifAux}").value("ImageNumber").toInt(), 1000006);

    const auto n = propertiesOf(nikon);
    ASSERT_TRUE(n.has_value());
    EXPECT_EQ(groupOf(*n, "{MakerNikon}").value("Quality").toString(), QStringLiteral("FINE"));
    // A fixed position in degrees, with 1e-5 allowed because the literal is rounded to six
    // decimals.
    EXPECT_NEAR(groupOf(*n, "{GPS}").value("Latitude").toDouble(), 43.467448, 1e-5);

    const auto r = propertiesOf(crw);
    ASSERT_TRUE(r.has_value());
    // CIFF is the structure of Canon's CRW files. The group need only hold something, while the
    // make must also reach the common {TIFF} group.
    EXPECT_FALSE(groupOf(*r, "{CIFF}").isEmpty());
    EXPECT_EQ(groupOf(*r, "{TIFF}").value("Make").toString(), QStringLiteral("Canon"));

    const auto d = propertiesOf(dng);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(groupOf(*d, "{DNG}").value("DNGVersion").typeId(), QMetaType::QVariantList);

    const auto h = propertiesOf(heic);
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->value("PrimaryImage").toInt(), 0);
    // The name is taken from the embedded ICC profile, as for the JPEG at the end of this test.
    EXPECT_EQ(h->value("ProfileName").toString(), QStringLiteral("Display P3"));
    EXPECT_EQ(h->value("PixelWidth").toInt(), 2566);

    const auto s = propertiesOf(srgb);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->value("ProfileName").toString(), QStringLiteral("sRGB IEC61966-2.1"));
}

// Real camera JPEGs: every value exiftool finds for the capture settings, the camera, the
// dates, the location, the pixel size and the orientation, we find too, equal.
TEST_F(ImageSourceTest, CameraJpegsAgreeWithExiftool) {
    const QString folder = corpusFile(QStringLiteral("ianare_exif-samples/jpg"));
    if (folder.isEmpty())
        GTEST_SKIP() << "shared sample files not present";
    QStringList files;
    // The listing does not descend into subfolders, so they are named here; the empty string
    // stands for the folder itself. Files with "corrupted" in their name are left out, because
    // exiftool and this reader need not agree on damaged data.
    for (const QString& sub : {QString(), QStringLiteral("gps"), QStringLiteral("orientation")}) {
        const QDir dir(QDir(folder).filePath(sub));
        for (const QString& name : dir.entryList({QStringLiteral("*.jpg")}, QDir::Files))
            if (!name.contains(QLatin1String("corrupted")))
                files.append(dir.filePath(name));
    }
    // Guards against a moved or nearly empty folder, with which the loops below would compare
    // little or nothing.
    ASSERT_GT(files.size(), 20);
    // One exiftool run takes the whole list and returns an array with one object per file, which
    // spares starting a process for each. The counts must match before the results are used.
    const ToolRun r =
        run(QStringLiteral("exiftool"),
            QStringList{QStringLiteral("-j"), QStringLiteral("-n"), QStringLiteral("-G")} + files);
    const QJsonArray peers = QJsonDocument::fromJson(r.out).array();
    ASSERT_EQ(peers.size(), files.size());

    // One row pairs exiftool's name for a value with the place where it is expected here. The
    // number flag chooses between a comparison with tolerance and one of exact text.
    struct Field {
        const char* peer;
        const char* group; // nullptr: top level
        const char* key;
        bool number;
    };
    const Field fields[] = {
        {"EXIF:ExposureTime", "{Exif}", "ExposureTime", true},
        {"EXIF:FNumber", "{Exif}", "FNumber", true},
        {"EXIF:FocalLength", "{Exif}", "FocalLength", true},
        {"EXIF:FocalLengthIn35mmFormat", "{Exif}", "FocalLenIn35mmFilm", true},
        {"EXIF:Make", "{TIFF}", "Make", false},
        {"EXIF:Model", "{TIFF}", "Model", false},
        {"EXIF:DateTimeOriginal", "{Exif}", "DateTimeOriginal", false},
        {"EXIF:CreateDate", "{Exif}", "DateTimeDigitized", false},
        {"EXIF:GPSLatitude", "{GPS}", "Latitude", true},
        {"EXIF:GPSLongitude", "{GPS}", "Longitude", true},
        {"EXIF:GPSAltitude", "{GPS}", "Altitude", true},
        {"EXIF:Orientation", nullptr, "Orientation", true},
        {"File:ImageWidth", nullptr, "PixelWidth", true},
        {"File:ImageHeight", nullptr, "PixelHeight", true},
    };
    // Counts the comparisons made from the field table. Values that exiftool lacks are skipped, so
    // without this count a run that compared nothing would pass.
    int compared = 0;
    for (const QJsonValue& value : peers) {
        const QJsonObject peer = value.toObject();
        // The path comes from exiftool's own record, so a result is matched to its file without
        // relying on the order of the array.
        const QString file = peer["SourceFile"].toString();
        const auto p = propertiesOf(file);
        ASSERT_TRUE(p.has_value()) << file.toStdString();
        for (const Field& f : fields) {
            // The object is const, so looking up a missing name gives an undefined value and
            // inserts nothing. Such a field is skipped: the test asks that values exiftool finds
            // are found here too, not the reverse.
            const QJsonValue expected = peer[QLatin1String(f.peer)];
            if (expected.isUndefined())
                continue;
            const QVariant ours = f.group ? groupOf(*p, f.group).value(QLatin1String(f.key))
                                          : p->value(QLatin1String(f.key));
            // exiftool reads a rational of 0/0 as "undef"; we leave such a value out.
            if (expected.isString() && expected.toString() == QLatin1String("undef"))
                continue;
            ++compared;
            // The tolerance is relative above 1 and absolute below: 0.004 for a width of 4000, but
            // 0.000001 for an exposure of 0.008. Text goes through a QVariant because exiftool's
            // JSON writes a value that looks like a number without quotes, as a model name made of
            // digits would be; plain toString on it would give an empty string.
            if (f.number)
                EXPECT_NEAR(ours.toDouble(), expected.toDouble(),
                            1e-6 * std::max(1.0, std::fabs(expected.toDouble())))
                    << file.toStdString() << " " << f.key;
            else
                EXPECT_EQ(ours.toString(), expected.toVariant().toString().trimmed())
                    << file.toStdString() << " " << f.key;
        }
        const QJsonValue iso = peer["EXIF:ISO"];
        // ISO is handled outside the table because it is a list here. The check runs when exiftool
        // gives a single number; a missing value or a text is passed over.
        if (iso.isDouble()) {
            EXPECT_EQ(groupOf(*p, "{Exif}").value("ISOSpeedRatings").toList().value(0).toInt(),
                      iso.toInt())
                << file.toStdString();
        }
    }
    // ISO checks are not in this count. With 14 fields a file, 200 is passed only when at least 15
    // files contribute.
    EXPECT_GT(compared, 200);
}

// Every sample file, well-formed or not, is read without crashing; images that decode give
// a thumbnail within the asked size.
TEST_F(ImageSourceTest, WholeSampleSetReadsWithoutFault) {
    const QString root = QStringLiteral(LUMIVANT_SHARED_CORPUS);
    if (!QFileInfo::exists(root))
        GTEST_SKIP() << "shared sample files not present";
    // Walks the sample set with its subfolders and takes files of whatever type, so the reader
    // also meets files that are not images.
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    int read = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        const auto source = ImageSource::createWithURL(QUrl::fromLocalFile(path));
        // Refusing a file is a valid result. Once a source exists, though, it must have properties
        // at index 0, which is asserted below.
        if (!source)
            continue;
        ++read;
        ASSERT_TRUE(source->copyPropertiesAtIndex(0).has_value()) << path.toStdString();
        ImageSource::ThumbnailOptions options;
        options.thumbnailMaxPixelSize = 96;
        const QImage thumb = source->createThumbnailAtIndex(0, options);
        // A picture that cannot be decoded gives a null image, which is accepted. The limit
        // applies to the longer side, so 96 x 72 and 72 x 96 both pass, as does a smaller picture.
        if (!thumb.isNull()) {
            EXPECT_LE(std::max(thumb.width(), thumb.height()), 96) << path.toStdString();
        }
    }
    // Refused files are skipped above, so this count is what shows that the reader opened a good
    // part of the set.
    EXPECT_GT(read, 100);
}

} // namespace
