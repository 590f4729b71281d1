// What files give away, read by the real readers from files exiftool, ImageMagick and ffmpeg
// wrote.
#include "ImageFixtures.h"
#include "MovieFixtures.h"
#include "StripChecks.h"
#include "TestApp.h"
#include "format/Localizer.h"
#include "page/ImagePageBuilder.h"
#include "share/HiddenPictureCheck.h"
#include "share/VideoStripper.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTransform>

#include <gtest/gtest.h>

namespace {

using StripChecks::exiftoolAll;
using StripChecks::findings;
using StripChecks::hasTag;

// The model of a file with its findings.
PageModel modelOf(const QString& path) {
    // The picture itself is not asked for, only the findings. Without the privacy flag there would
    // be no request for them, and the tests below read model.findings directly.
    PageRequest request;
    request.url = QUrl::fromLocalFile(path);
    request.withPicture = false;
    request.privacy = true;
    return ImagePageBuilder::build(request).model;
}

// Gives the text of the first finding with this id. An empty string stands both for a model
// without findings and for one that lacks this id, so a missing finding fails the checks below
// that look for words in its text.
QString textOf(const PageModel& model, const QString& id) {
    for (const PrivacyFinding& finding : model.findings.value_or(QList<PrivacyFinding>()))
        if (finding.id == id)
            return finding.text;
    return {};
}

// A photo: a corpus picture at 640 x 480, its thumbnail made from it, from another picture, or
// none; and the tags of each case written by exiftool.
struct Photo {
    // Used as the file name in the shared folder and, up to its first dot, as the name of the
    // test, so each case needs a name of its own there.
    const char* name;
    QStringList tags;
    // Same, Unredacted and Uncropped get the same thumbnail, scaled from the untouched corpus
    // picture. The last two differ only in what is done to the main picture.
    enum class Thumbnail { None, Same, Other, Unredacted, Uncropped } thumbnail;
    // Compared as one whole string with what findings() returns, so the order counts and an extra
    // finding fails the case. An empty string means that nothing may be found.
    const char* expected; // "category/id" lines
};

class PrivacySummaryTest : public ::testing::TestWithParam<Photo> {
protected:
    static void SetUpTestSuite() { ensureTestApp(); }

    // Builds the main picture, then the thumbnail, then writes all tags in a single exiftool run.
    // Any step that fails gives an empty path, which the test reports as a fixture that could not
    // be made.
    static QString make(const Photo& photo) {
        // Static, so that the folder outlives this call and the returned path stays valid. All
        // cases share it, hence the prefixes "other-" and "thumb-" that keep a thumbnail from
        // overwriting its main picture.
        static QTemporaryDir dir;
        using ImageFixtures::convert;
        const QString corpus =
            ImageFixtures::corpusFile(QStringLiteral("ianare_exif-samples/jpg/gps/DSCN0010.jpg"));
        const QString name = QString::fromLatin1(photo.name);
        // The picture without any of its own metadata; a redacted one has a black box over a
        // tenth of it, where its thumbnail still shows what was there; a cropped one keeps its
        // middle, where its thumbnail shows the whole frame.
        QStringList picture = {corpus, QStringLiteral("-strip")};
        // The box covers about 200 x 150 of 640 x 480 pixels, 30000 of 307200, which is just under
        // a tenth.
        if (photo.thumbnail == Photo::Thumbnail::Unredacted)
            picture << QStringLiteral("-fill") << QStringLiteral("black") << QStringLiteral("-draw")
                    << QStringLiteral("rectangle 300,150 500,300");
        // The offsets centre the crop: (640 - 400) / 2 = 120 and (480 - 300) / 2 = 90. The result
        // is still 4:3, like the 160 x 120 thumbnail, so the shape of the frame does not give the
        // crop away and the content has to. The repage drops the offset that a crop otherwise
        // keeps.
        if (photo.thumbnail == Photo::Thumbnail::Uncropped)
            picture << QStringLiteral("-crop") << QStringLiteral("400x300+120+90")
                    << QStringLiteral("+repage");
        const QString path = convert(dir, name, picture);
        if (path.isEmpty())
            return {};
        QStringList tags = photo.tags;
        QString thumbnail;
        // The fixed seed makes the random plasma picture the same in each run.
        if (photo.thumbnail == Photo::Thumbnail::Other)
            thumbnail =
                convert(dir, QStringLiteral("other-") + name,
                        {QStringLiteral("-seed"), QStringLiteral("7"), QStringLiteral("-size"),
                         QStringLiteral("160x120"), QStringLiteral("plasma:fractal")});
        else if (photo.thumbnail != Photo::Thumbnail::None)
            thumbnail = convert(dir, QStringLiteral("thumb-") + name,
                                {corpus, QStringLiteral("-strip"), QStringLiteral("-resize"),
                                 QStringLiteral("160x120")});
        if (photo.thumbnail != Photo::Thumbnail::None) {
            if (thumbnail.isEmpty())
                return {};
            // With "<=" exiftool takes the value from the named file, so the thumbnail's bytes go
            // in as they are.
            tags << QStringLiteral("-ThumbnailImage<=") + thumbnail;
        }
        // Without tags exiftool is not run at all, and clean.jpg stays as ImageMagick wrote it.
        return tags.isEmpty() || ImageFixtures::exiftoolWrite(path, tags) ? path : QString();
    }
};

TEST_P(PrivacySummaryTest, FindsWhatThePhotoGivesAway) {
    const Photo& photo = GetParam();
    const QString path = make(photo);
    ASSERT_FALSE(path.isEmpty()) << "fixture " << photo.name;
    EXPECT_EQ(findings(path).toStdString(), photo.expected);
}

// Eleven tags that come out as seven findings: the four GPS tags make one position, make and model
// make one camera, and the two named faces share one "people" entry. The latitude and longitude
// carry no sign, so the N and E references belong to them.
const QStringList kIdentifying = {
    QStringLiteral("-GPSLatitude=48.8584"),
    QStringLiteral("-GPSLatitudeRef=N"),
    QStringLiteral("-GPSLongitude=2.2945"),
    QStringLiteral("-GPSLongitudeRef=E"),
    QStringLiteral("-Make=Lumen"),
    QStringLiteral("-Model=Lumen Pocket 11"),
    QStringLiteral("-SerialNumber=LP11-0042"),
    QStringLiteral("-LensSerialNumber=L-77"),
    QStringLiteral("-OwnerName=Ann Walker"),
    QStringLiteral("-Artist=Ann Walker"),
    QStringLiteral("-XMP-mwg-rs:RegionInfo={AppliedToDimensions={W=640,H=480,Unit=pixel},"
                   "RegionList=[{Area={W=0.1,H=0.1,X=0.5,Y=0.5,Unit=normalized},"
                   "Name=Bob Stone,Type=Face},{Area={W=0.1,H=0.1,X=0.2,Y=0.5,"
                   "Unit=normalized},Name=Carol King,Type=Face}]}")};

// Eight tags for seven findings, as the offset from UTC joins the date it belongs to. None of
// these may mark a file as identifying; the bare picture further down relies on that.
const QStringList kEdited = {
    QStringLiteral("-DateTimeOriginal=2024:05:01 10:11:12"),
    QStringLiteral("-OffsetTimeOriginal=+02:00"),
    QStringLiteral("-Software=Editor 3"),
    QStringLiteral("-XMP-xmpMM:History={Action=saved,SoftwareAgent=Editor 3,When=2024:05:02}"),
    QStringLiteral("-XMP-xmpMM:OriginalDocumentID=xmp.did:1234"),
    QStringLiteral("-XMP-crs:RawFileName=IMG_0042.CR2"),
    QStringLiteral("-UserComment=at home"),
    QStringLiteral("-Keywords=family")};

INSTANTIATE_TEST_SUITE_P(
    Photos, PrivacySummaryTest,
    ::testing::Values(
        Photo{"identifying.jpg", kIdentifying, Photo::Thumbnail::None,
              "place/position\ndevice/camera\ndevice/cameraSerialNumber\ndevice/lensSerialNumber\n"
              "person/author\nperson/owner\nperson/people"},
        Photo{"edited.jpg", kEdited, Photo::Thumbnail::None,
              "time/dateTaken\nsoftware/software\nsoftware/history\nsoftware/documentId\n"
              "software/sourceFile\nother/comment\nother/keywords"},
        Photo{"other-thumbnail.jpg", {}, Photo::Thumbnail::Other, "hiddenPicture/hiddenPicture"},
        Photo{"redacted.jpg", {}, Photo::Thumbnail::Unredacted, "hiddenPicture/hiddenPicture"},
        Photo{"cropped.jpg", {}, Photo::Thumbnail::Uncropped, "hiddenPicture/hiddenPicture"},
        Photo{"same-thumbnail.jpg", {}, Photo::Thumbnail::Same, ""},
        Photo{"clean.jpg", {}, Photo::Thumbnail::None, ""}),
    [](const ::testing::TestParamInfo<Photo>& info) {
        // GoogleTest takes only letters, digits and underscores in such a name:
        // "other-thumbnail.jpg" is cut at the dot and becomes "other_thumbnail".
        return QString::fromLatin1(info.param.name)
            .section(QLatin1Char('.'), 0, 0)
            .replace(QLatin1Char('-'), QLatin1Char('_'))
            .toStdString();
    });

// The texts name what was found where it helps (people, the time with its offset from UTC),
// and a serial number or a person marks the file as identifying.
TEST(PrivacySummaryTextTest, NamesPeopleAndTheTimeZone) {
    ensureTestApp();
    QTemporaryDir dir;
    const QString path = ImageFixtures::convert(
        dir, QStringLiteral("photo.jpg"),
        {QStringLiteral("-size"), QStringLiteral("64x48"), QStringLiteral("xc:gray")});
    // Both lists go into one file, so the texts are checked with all kinds of findings side by
    // side.
    ASSERT_TRUE(ImageFixtures::exiftoolWrite(path, kIdentifying + kEdited));
    const PageModel model = modelOf(path);
    EXPECT_TRUE(textOf(model, QStringLiteral("people")).contains(QLatin1String("Bob Stone")));
    EXPECT_TRUE(textOf(model, QStringLiteral("people")).contains(QLatin1String("Carol King")));
    EXPECT_TRUE(textOf(model, QStringLiteral("dateTaken"))
                    .contains(QLatin1String("2024:05:01 10:11:12 +02:00")));
    EXPECT_TRUE(textOf(model, QStringLiteral("camera")).contains(QLatin1String("Lumen Pocket 11")));
    EXPECT_FALSE(
        textOf(model, QStringLiteral("cameraSerialNumber")).contains(QLatin1String("LP11")))
        << "serial numbers are named, not repeated";
    // The findings are optional in the model and are there to be dereferenced because modelOf asks
    // for them.
    EXPECT_TRUE(PrivacySummary::identifies(*model.findings));

    // The same gray picture with only the second list of tags. Whatever makes the first file
    // identifying must therefore come from kIdentifying.
    const QString bare = ImageFixtures::convert(
        dir, QStringLiteral("bare.jpg"),
        {QStringLiteral("-size"), QStringLiteral("64x48"), QStringLiteral("xc:gray")});
    ASSERT_TRUE(ImageFixtures::exiftoolWrite(bare, kEdited));
    EXPECT_FALSE(PrivacySummary::identifies(*modelOf(bare).findings))
        << "time, software and comments alone do not identify";
}

// A QuickTime movie as a phone writes it gives its place and its camera; the copy without
// metadata gives nothing.
TEST(PrivacySummaryMovieTest, PhoneMovieAndItsStrippedCopy) {
    ensureTestApp();
    MovieFixtures& movies = MovieFixtures::shared();
    const QString movie = movies.file(QStringLiteral("phone.mov"));
    ASSERT_FALSE(movie.isEmpty());
    const QString found = findings(movie);
    // Only these two are looked for, so further findings in the movie do not fail the test. The
    // stripped copy is held to more: its list must be empty.
    EXPECT_TRUE(found.contains(QLatin1String("place/position"))) << found.toStdString();
    EXPECT_TRUE(found.contains(QLatin1String("device/camera"))) << found.toStdString();

    const QString copy = movies.path(QStringLiteral("phone-privacy-copy.mov"));
    QString error;
    ASSERT_TRUE(VideoStripper::stripFile(movie, copy, true, &error)) << error.toStdString();
    EXPECT_EQ(findings(copy).toStdString(), "");
}

// A position of (0, 0) is what a device writes without a fix: no place, in a movie as in a
// photo; a real one is a place.
TEST(PrivacySummaryMovieTest, NoPlaceAtZeroZero) {
    ensureTestApp();
    MovieFixtures& movies = MovieFixtures::shared();
    // The second location adds a height of 10 metres to the zero position, which must not turn it
    // into a place.
    for (const auto& [location, place] :
         {std::pair{QStringLiteral("+00.0000+000.0000/"), false},
          std::pair{QStringLiteral("+00.0000+000.0000+010.000/"), false},
          std::pair{QStringLiteral("+48.8584+002.2945/"), true}}) {
        SCOPED_TRACE(location.toStdString());
        // The name has to differ for each movie. The two zero positions are told apart by the
        // length of their text, 18 and 26 characters, which gives located-18.mov and
        // located-26.mov; the real place gives located-1.mov.
        const QString name = QStringLiteral("located-%1.mov").arg(place ? 1 : location.size());
        ASSERT_TRUE(movies.ffmpeg(
            {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
             QStringLiteral("testsrc2=size=64x48"), QStringLiteral("-t"), QStringLiteral("0.2"),
             QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-metadata"),
             QStringLiteral("location=") + location, name}));
        const QString path = movies.path(name);
        // Shows that the position did reach the file. Otherwise the two zero cases would pass
        // merely because ffmpeg had written no location.
        ASSERT_TRUE(hasTag(exiftoolAll(path), QStringLiteral("GPSCoordinates")));
        EXPECT_EQ(findings(path).contains(QLatin1String("place/")), place);
    }
}

// The comparison itself, on pictures drawn here: rendering differences and a thumbnail's
// bars pass, a picture with part of it covered does not.
TEST(HiddenPictureCheckTest, SameDespiteSizeTonesAndBarsDifferentWhenCovered) {
    ensureTestApp();
    // A gradient with a few shapes on it.
    QImage picture(300, 200, QImage::Format_RGB32);
    // Red grows to the right and green downwards, so a spot can be told by its colour: x = 150
    // gives a red of 127.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 255) / 300, (y * 255) / 200, 128));
    {
        // The block ends the painter before the picture is scaled and compared.
        QPainter painter(&picture);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRect(30, 40, 60, 80));
        painter.setBrush(Qt::darkGreen);
        painter.drawRect(QRect(200, 20, 70, 50));
        painter.setBrush(Qt::yellow);
        painter.drawEllipse(QRect(140, 110, 90, 60));
    }

    // 90 x 60 keeps the 3:2 shape of 300 x 200, so ignoring the aspect ratio distorts nothing
    // here.
    QImage thumbnail = picture.scaled(90, 60, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Brighter, as cameras render thumbnails with tones of their own.
    for (int y = 0; y < thumbnail.height(); ++y)
        for (int x = 0; x < thumbnail.width(); ++x) {
            const QRgb c = thumbnail.pixel(x, y);
            // The limit matters because qRgb keeps only the low eight bits: white plus 20 would be
            // 275, stored as 19, and turn nearly black.
            thumbnail.setPixel(x, y,
                               qRgb(std::min(255, qRed(c) + 20), std::min(255, qGreen(c) + 20),
                                    std::min(255, qBlue(c) + 20)));
        }
    EXPECT_FALSE(HiddenPictureCheck::differs(picture, thumbnail));

    // The same in a 4:3 frame with black bars above and below.
    QImage framed(160, 120, QImage::Format_RGB32);
    // A new QImage holds undefined pixels. This fill is also what the bars consist of.
    framed.fill(Qt::black);
    {
        QPainter painter(&framed);
        // At a width of 160 a 3:2 picture is about 106 high, which leaves 7 rows above and 7 below
        // in the 120.
        painter.drawImage(QRect(0, 7, 160, 106), picture);
    }
    EXPECT_FALSE(HiddenPictureCheck::differs(picture, framed));

    // QImage shares its pixels until one copy is painted on, so the box below does not reach
    // picture.
    QImage covered = picture;
    {
        QPainter painter(&covered);
        // 70 x 60 is 4200 of 60000 pixels, or 7 percent of the picture, and takes in part of the
        // yellow ellipse.
        painter.fillRect(QRect(130, 100, 70, 60), Qt::black);
    }
    EXPECT_TRUE(HiddenPictureCheck::differs(covered, thumbnail));
    // The thumbnail and the framed one still show what the box hides; the third is the covered
    // picture itself and does not count.
    EXPECT_EQ(HiddenPictureCheck::countDiffering(covered, {thumbnail, framed, covered}), 2);
}

// A thumbnail stored turned or mirrored is the same picture; a blank main picture beside a
// thumbnail that shows something is not.
TEST(HiddenPictureCheckTest, OrientationsAndBlankMainPictures) {
    ensureTestApp();
    QImage picture(240, 160, QImage::Format_RGB32);
    // The colours change along both axes and the shapes below sit off centre, so each turned or
    // mirrored form really has other pixels than the upright one.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 255) / 240, (y * 255) / 160, (x * y) % 256));
    {
        QPainter painter(&picture);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRect(20, 30, 50, 70));
        painter.setBrush(Qt::black);
        painter.drawRect(QRect(150, 20, 60, 40));
    }
    const QImage thumbnail =
        picture.scaled(120, 80, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    struct Way {
        const char* name;
        QImage stored;
    };
    // Upside down is a flip that keeps left and right, while a turn by 180 degrees swaps them too.
    // The quarter turns and the transposed form change the size from 120 x 80 to 80 x 120, so the
    // comparison has to cope with swapped sides.
    for (const Way& way :
         {Way{"mirrored", thumbnail.mirrored(true, false)},
          Way{"upside down", thumbnail.mirrored(false, true)},
          Way{"turned 180", thumbnail.transformed(QTransform().rotate(180))},
          Way{"turned 90", thumbnail.transformed(QTransform().rotate(90))},
          Way{"turned 270", thumbnail.transformed(QTransform().rotate(270))},
          Way{"transposed",
              thumbnail.transformed(QTransform().rotate(90)).mirrored(true, false)}}) {
        SCOPED_TRACE(way.name);
        EXPECT_FALSE(HiddenPictureCheck::differs(picture, way.stored));
    }

    // From a single pixel up to more than the thumbnail's own size: a blank picture must count as
    // different at each of them.
    for (const QSize size : {QSize(1, 1), QSize(8, 8), QSize(640, 480)}) {
        SCOPED_TRACE(size.width());
        QImage white(size, QImage::Format_RGB32);
        white.fill(Qt::white);
        EXPECT_TRUE(HiddenPictureCheck::differs(white, thumbnail));
        // The counterpart: blank beside blank is the same, so being blank is not what makes a
        // difference.
        EXPECT_FALSE(HiddenPictureCheck::differs(white, white.scaled(160, 120)));
    }
}

// A TIFF whose previews all point at one tiny JPEG that claims 10000 x 9990 pixels: read at
// once, and the preview that claims more than the main picture is told, once, undecoded.
TEST(HiddenPictureCheckTest, PreviewBombs) {
    ensureTestApp();
    QTemporaryDir dir;
    const QString small = ImageFixtures::convert(
        dir, QStringLiteral("small.jpg"),
        {QStringLiteral("-size"), QStringLiteral("8x8"), QStringLiteral("plasma:"),
         QStringLiteral("-interlace"), QStringLiteral("Plane")});
    ASSERT_FALSE(small.isEmpty());
    QFile file(small);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray jpeg = file.readAll();
    // Walks the JPEG segments from behind the two-byte start marker. A segment is FF, a marker and
    // a big-endian length that counts itself but not the marker, so one of length 16 at offset 2
    // leads to offset 20. The limit keeps the bytes up to at + 8, the last ones replaced, inside
    // the data.
    for (qsizetype at = 2; at + 9 < jpeg.size();) {
        const uchar marker = uchar(jpeg[at + 1]);
        // The frame header of a baseline (C0) or progressive (C2) JPEG. The plane interlace above
        // asks for the progressive kind.
        if (marker == 0xC0 || marker == 0xC2) {
            // Height comes first, then width, each with the high byte first: 27 06 for 9990 and 27
            // 10 for 10000.
            const char size[] = {char(9990 >> 8), char(9990 & 0xFF), char(10000 >> 8),
                                 char(10000 & 0xFF)};
            // The size follows the marker, the length and one byte of sample precision, hence at +
            // 5. Four bytes replace four, so the rest of the file keeps its place.
            jpeg.replace(at + 5, 4, QByteArray(size, 4));
            break;
        }
        at += 2 + ((uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]));
    }
    // Little-endian TIFF: a 16 x 16 white main picture, then eight directories that point
    // at the same JPEG, as sub-images (a camera's raw layout) or chained after the first.
    const auto tiff = [&jpeg](bool subImages) {
        QByteArray out;
        const auto u16 = [&out](quint16 v) { out.append(char(v & 0xFF)).append(char(v >> 8)); };
        const auto u32 = [&out, &u16](quint32 v) {
            u16(quint16(v & 0xFFFF));
            u16(quint16(v >> 16));
        };
        // Twelve bytes. A short value can be written as 32 bits because in little-endian order it
        // then lies in the first two bytes of the field, where a reader looks for it.
        const auto entry = [&](quint16 tag, quint16 type, quint32 count, quint32 value) {
            u16(tag);
            u16(type);
            u32(count);
            u32(value);
        };
        constexpr int kPreviews = 8;
        // The offsets are worked out before anything is written, so they must match the order and
        // size of the appends below: header 0, pixels 8, main directory 264, previews from 390 in
        // steps of 54, offset table 822, JPEG 854.
        const quint32 ifd0 = 8 + 256;
        const quint32 ifd0Size = 2 + 12 * 10 + 4;
        const quint32 previewSize = 2 + 12 * 4 + 4;
        const quint32 first = ifd0 + ifd0Size;
        const quint32 offsets = first + kPreviews * previewSize;
        const quint32 data = offsets + 4 * kPreviews;
        // The length is given because the header ends in a zero byte, which would otherwise be
        // taken for the end of the string.
        out.append("II*\0", 4);
        u32(ifd0);
        // The main picture's only strip, 16 x 16 pixels of one byte each, directly behind the
        // eight header bytes.
        out.append(QByteArray(256, char(0xFF)));
        u16(10);
        entry(256, 3, 1, 16);
        entry(257, 3, 1, 16);
        entry(258, 3, 1, 8);
        entry(259, 3, 1, 1);
        entry(262, 3, 1, 1);
        entry(273, 4, 1, 8);
        entry(277, 3, 1, 1);
        entry(278, 3, 1, 16);
        entry(279, 4, 1, 256);
        // Eight offsets do not fit into the four-byte value, so the sub-image tag holds the
        // position of the table. The chained layout writes a one-character Software tag instead,
        // which keeps ten entries and so all later offsets the same.
        entry(subImages ? 330 : 305, subImages ? 4 : 2, subImages ? kPreviews : 1,
              subImages ? offsets : 0);
        u32(subImages ? 0 : first);
        for (int i = 0; i < kPreviews; ++i) {
            u16(4);
            entry(254, 4, 1, 1);
            entry(259, 3, 1, 6);
            entry(513, 4, 1, data);
            entry(514, 4, 1, quint32(jpeg.size()));
            // The link to the next directory, used only in the chained layout: the first preview
            // at 390 points to 444, and the last one ends the chain with 0.
            u32(!subImages && i + 1 < kPreviews ? first + (i + 1) * previewSize : 0);
        }
        // Written in both layouts, although only the sub-image tag refers to it, because the
        // JPEG's offset counts these 32 bytes.
        for (int i = 0; i < kPreviews; ++i)
            u32(first + i * previewSize);
        return out + jpeg;
    };
    for (const bool subImages : {true, false}) {
        SCOPED_TRACE(subImages ? "sub-images" : "chained");
        const QString path =
            dir.filePath(subImages ? QStringLiteral("raw.tif") : QStringLiteral("chained.tif"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(tiff(subImages));
        // Closing writes out what QFile still buffers, before the readers open the path.
        out.close();
        const PageModel model = modelOf(path);
        ASSERT_TRUE(model.ok()) << ReadErrors::key(model.error).toStdString();
        const QString found = findings(path);
        // The sub-images are the file's own picture; chained, they claim more than it.
        EXPECT_EQ(found.contains(QLatin1String("hiddenPicture/hiddenPicture")), !subImages)
            << found.toStdString();
        // An exact comparison: eight previews of the same JPEG still give just this one text, and
        // the sub-image layout gives none.
        EXPECT_EQ(textOf(model, QStringLiteral("hiddenPicture")),
                  subImages ? QString() : Localizer::text(QStringLiteral("PrivacyHiddenPicture")));
    }
}

} // namespace
