/*
 * Copies pictures without their personal data and checks each copy with two readers, exiftool
 * (exiftoolAll with leaks) and the program's own (findings). Fixtures come from a shared corpus or
 * ImageMagick and get personal tags first; the tests make sure the source really carries such
 * data, since an empty result would otherwise prove nothing. The picture itself is compared by
 * pixels where the method is lossless and by shown size where it is coded anew. Fixtures are made
 * on first request and shared by later tests, so a test must leave them unchanged and write its
 * copies under other names.
 */
#include "share/ImageStripper.h"
#include "ImageFixtures.h"
#include "StripChecks.h"
#include "TestApp.h"
#include "platform/ImageSource.h"

#include <QFileInfo>
#include <QImageReader>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace StripChecks;
using Method = ImageStripper::Method;

// What a camera, a phone or an editor leaves in a picture: place, camera, serial number,
// capture date, author in XMP and IPTC.
const QStringList kPersonalTags = {QStringLiteral("-GPSLatitude=37.3318"),
                                   QStringLiteral("-GPSLatitudeRef=N"),
                                   QStringLiteral("-GPSLongitude=122.0312"),
                                   QStringLiteral("-GPSLongitudeRef=W"),
                                   QStringLiteral("-Make=Lumen"),
                                   QStringLiteral("-Model=Lumen Pocket 11"),
                                   QStringLiteral("-SerialNumber=LP11-0042"),
                                   QStringLiteral("-DateTimeOriginal=2019:05:01 10:00:00"),
                                   QStringLiteral("-XMP-dc:Creator=Ann Walker"),
                                   QStringLiteral("-XMP-photoshop:City=Harbourtown"),
                                   QStringLiteral("-IPTC:By-line=Ann Walker"),
                                   QStringLiteral("-IPTC:City=Harbourtown")};

// The fixtures, made once per test binary by ImageMagick and exiftool from generated
// pictures and the shared corpus.
class Fixtures {
public:
    // Made at the first call and destroyed at the end of the process, which is also when the
    // temporary folder with all fixtures and copies goes.
    static Fixtures& shared() {
        static Fixtures fixtures;
        return fixtures;
    }
    // Only names a place in the folder and makes nothing, so it also serves for the copies that
    // tests write next to the fixtures.
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // The result is kept even when it is empty, so a missing tool or sample fails once and is not
    // tried again by each test. make() may call this function for another fixture, as it does for
    // the profile; that works because the profile's own recipe asks for no further fixture.
    QString file(const QString& name) {
        if (!m_made.contains(name))
            m_made.insert(name, make(name));
        return m_made.value(name);
    }

private:
    // Returns the path of the finished file, or an empty string if a step failed. Names without a
    // branch of their own (drawing.png, photo.webp, scan.tif, photo.avif) reach the recipe at the
    // end, where ImageMagick takes the format from the suffix.
    QString make(const QString& name) {
        using ImageFixtures::convert;
        const QString target = path(name);
        // Writes the personal tags and `extra` into the target. With ownCamera, make and model are
        // left as the camera wrote them.
        const auto tagged = [&target](QStringList extra = {}, bool ownCamera = false) {
            QStringList tags = kPersonalTags;
            // A new make would hide the maker notes from exiftool, which reads them by make.
            if (ownCamera)
                tags.removeIf([](const QString& t) {
                    // Of kPersonalTags, "-Ma" matches only -Make and "-Mo" only -Model. A new tag
                    // that starts with either would be dropped here too.
                    return t.startsWith(QLatin1String("-Ma")) || t.startsWith(QLatin1String("-Mo"));
                });
            return ImageFixtures::exiftoolWrite(target, tags + extra) ? target : QString();
        };
        const auto copied = [&target](const QString& corpus) {
            // QFile::copy gives false for a missing source and does not overwrite, so an absent
            // sample ends as an empty fixture path.
            return QFile::copy(ImageFixtures::corpusFile(corpus), target);
        };
        if (name == QLatin1String("wide-gamut.icc")) {
            QFile out(target);
            // write returns -1 on failure and 0 for an empty profile. Asking for more than 0
            // refuses both, so no later fixture is built on a file without a profile.
            return out.open(QIODevice::WriteOnly) &&
                           out.write(iccProfile(ImageFixtures::corpusFile(
                               QStringLiteral("ianare_exif-samples/heic/IMG_5195.HEIC")))) > 0
                       ? target
                       : QString();
        }
        if (name == QLatin1String("camera.jpg")) {
            // A camera JPEG with maker notes and a thumbnail; then an ICC profile, XMP large
            // enough for extended XMP, a comment, and a preview after the end of the image.
            const QString profile = file(QStringLiteral("wide-gamut.icc"));
            if (profile.isEmpty() ||
                !copied(QStringLiteral("ianare_exif-samples/jpg/Canon_PowerShot_S40.jpg")))
                return {};
            QFile description(path(QStringLiteral("long.txt")));
            if (!description.open(QIODevice::WriteOnly))
                return {};
            // A JPEG segment has a 16-bit length and cannot exceed 65,535 bytes, so 70,000
            // characters do not fit in one and the XMP has to be continued in extended segments.
            description.write(QByteArray(70000, 'x'));
            // exiftool reads this file from another process, so the bytes must have left the
            // buffer before it starts.
            description.close();
            // "<=" makes exiftool take the value from a file, which suits a long text and a binary
            // profile. The final true keeps the camera's own make, and with it readable maker
            // notes.
            if (tagged({QStringLiteral("-Comment=at home"),
                        QStringLiteral("-XMP-dc:Description<=") + description.fileName(),
                        QStringLiteral("-ICC_Profile<=") + profile},
                       true)
                    .isEmpty())
                return {};
            const QString trailer = convert(
                m_dir, QStringLiteral("trailer.jpg"),
                {QStringLiteral("-size"), QStringLiteral("64x48"), QStringLiteral("xc:red")});
            // Appended after the tagging, so exiftool does not get to see or move it. It is a
            // whole JPEG with its own FF D8 FF at the start, which the count in the main test
            // would find if it came along.
            QFile out(target);
            QFile extra(trailer);
            if (trailer.isEmpty() || !out.open(QIODevice::Append) ||
                !extra.open(QIODevice::ReadOnly))
                return {};
            out.write(extra.readAll());
            return target;
        }
        if (name == QLatin1String("stereo.mpo"))
            return copied(QStringLiteral("python-pillow_Pillow/Tests/images/sugarshack.mpo"))
                       ? tagged()
                       : QString();
        if (name == QLatin1String("animation.png"))
            return copied(QStringLiteral("python-pillow_Pillow/Tests/images/apng/num_plays.png"))
                       ? tagged({QStringLiteral("-PNG:Comment=at home")})
                       : QString();
        if (name == QLatin1String("phone.heic"))
            return copied(QStringLiteral("ianare_exif-samples/heic/mobile/iphone_13_pro_max.HEIC"))
                       ? tagged()
                       : QString();
        // The circle has its centre at 32,24 and passes through 32,4, so its radius is 20 and the
        // corners of the 64x48 picture stay transparent. A JPEG copy could not hold that.
        if (name == QLatin1String("sticker.gif")) {
            // Transparent: it comes back as PNG.
            if (convert(m_dir, name,
                        {QStringLiteral("-size"), QStringLiteral("64x48"),
                         QStringLiteral("xc:none"), QStringLiteral("-fill"), QStringLiteral("red"),
                         QStringLiteral("-draw"), QStringLiteral("circle 32,24 32,4")})
                    .isEmpty())
                return {};
            return tagged({QStringLiteral("-Comment=at home")});
        }
        // A generated picture with a wide-gamut profile in every other format.
        const QString profile = file(QStringLiteral("wide-gamut.icc"));
        if (profile.isEmpty() ||
            convert(m_dir, name,
                    {QStringLiteral("-size"), QStringLiteral("320x240"),
                     QStringLiteral("gradient:red-blue"), QStringLiteral("-profile"), profile})
                .isEmpty())
            return {};
        // Only PNG gets the extra text comment; the other formats carry the common tags alone.
        return tagged(name.endsWith(QLatin1String(".png"))
                          ? QStringList{QStringLiteral("-PNG:Comment=at home")}
                          : QStringList{});
    }

    QTemporaryDir m_dir;
    // Fixture name to path; an empty path stands for a recipe that failed.
    QMap<QString, QString> m_made;
};

// The size from the file's header, before any orientation is applied. A picture stored 400x300
// with orientation 6 gives 400x300 here, where shownSize sees it upright.
QSize storedSize(const QString& path) {
    return QImageReader(path).size();
}

// The picture as the reader shows it (turned upright), within `side` pixels.
QSize shownSize(const QString& path, int side) {
    // An unreadable file gives an invalid QSize.
    const auto source = ImageSource::createWithURL(QUrl::fromLocalFile(path));
    if (!source)
        return {};
    ImageSource::ThumbnailOptions options;
    options.thumbnailMaxPixelSize = side;
    return source->createThumbnailAtIndex(0, options).size();
}

// One finding a line, as a std::string, so that a failed comparison prints readable text instead
// of a list object.
std::string joined(const QStringList& list) {
    return list.join(QLatin1Char('\n')).toStdString();
}

// One fixture and what stripping it must give. The method also chooses how the picture is
// compared: by pixels for the lossless ones, by shown size for Reencoded.
struct Case {
    const char* name;
    Method method;
    const char* suffix;    // of the copy
    QStringList sourceHas; // what the fixture must really carry
    // Whether our reader sees it too (it reads no metadata from GIF files).
    bool readerSees = true;
};

class ImageStripperTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { ensureTestApp(); }
};

TEST_P(ImageStripperTest, CopyHoldsNothingExifToolFindsAndKeepsThePicture) {
    const Case& c = GetParam();
    const QString source = Fixtures::shared().file(QString::fromLatin1(c.name));
    ASSERT_FALSE(source.isEmpty()) << "fixture " << c.name;
    // Taken before anything touches the source, to be compared again after both calls.
    const QByteArray before = sha256(source);
    const QJsonObject original = exiftoolAll(source);
    // If the source lacked a tag, its absence from the copy would say nothing, so the test stops
    // here.
    for (const QString& part : c.sourceHas)
        ASSERT_TRUE(hasTag(original, part)) << c.name << " lacks " << part.toStdString();
    const QString given = findings(source);
    // The reader must have opened the source and found something. A text that starts with
    // "unreadable" is a failure to open it and does not count as a finding.
    if (c.readerSees) {
        ASSERT_FALSE(given.isEmpty() || given.startsWith(QLatin1String("unreadable")))
            << c.name << ": " << given.toStdString();
    }

    QString error;
    const auto stripped = ImageStripper::strip(source, &error);
    ASSERT_TRUE(stripped) << error.toStdString();
    EXPECT_EQ(stripped->method, c.method);
    // The name depends on the result as well as the source, because the format can change:
    // scan.tif gets a copy with the suffix jpg.
    const QString name = ImageStripper::outputFileName(QFileInfo(source).fileName(), *stripped);
    EXPECT_EQ(QFileInfo(name).suffix(), QLatin1String(c.suffix));
    const QString copy = Fixtures::shared().path(QStringLiteral("copy-") + name);
    // stripFile is called without leave to replace and refuses an existing target, so a copy from
    // an earlier round in the same process has to go first.
    QFile::remove(copy);
    ASSERT_TRUE(ImageStripper::stripFile(source, copy, false, &error)) << error.toStdString();
    EXPECT_EQ(sha256(source), before) << "the original is never changed";

    EXPECT_EQ(joined(leaks(exiftoolAll(copy))), "") << c.name;
    EXPECT_EQ(findings(copy).toStdString(), "") << c.name;
    EXPECT_EQ(iccColour(copy), iccColour(source)) << "the colour part of the profile stays";
    // The comparison above would also hold if both sides were empty. Three matrix columns, three
    // curves, the white point and the adaptation make 8, so a count of 8 shows that the colour
    // part is really there.
    if (!iccProfile(source).isEmpty())
        EXPECT_EQ(iccColour(copy).size(), 8) << "matrix, curves, white point, adaptation";
    // Coding a picture anew may change its pixel values, so only the shown size can be asked for.
    // The lossless methods have no such excuse and must decode to the same pixels.
    if (c.method == Method::Reencoded) {
        EXPECT_EQ(shownSize(copy, 256), shownSize(source, 256)) << "upright, full size";
    } else {
        EXPECT_EQ(pixelSignature(copy), pixelSignature(source)) << "the same pixels";
    }
    if (c.method == Method::LosslessJpeg) {
        QFile written(copy);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // FF D8 FF is the start of a JPEG followed by its next marker. In valid coded data an FF
        // is followed by 00 or a restart marker, so the pattern does not turn up there by chance,
        // and a second match means another embedded picture.
        EXPECT_EQ(written.readAll().count("\xFF\xD8\xFF"), 1)
            << "no second picture (preview, MPF image) after the first";
    }
}

// The names looked for in exiftool's output, where kPersonalTags holds the ones written. :Make and
// :Model are given without a group or value, so the camera's own entries in camera.jpg satisfy
// them too.
const QStringList kPersonal = {
    QStringLiteral("GPS:GPSLatitude"),  QStringLiteral(":Make"),
    QStringLiteral(":Model"),           QStringLiteral("SerialNumber"),
    QStringLiteral("DateTimeOriginal"), QStringLiteral("XMP-dc:Creator")};

// Each case adds what is special to its fixture, such as maker notes, a second image or a comment.
// stereo.mpo keeps its suffix although its copy may hold only one picture. sticker.gif lists just
// XMP and a comment, and switches off the check with the program's own reader.
INSTANTIATE_TEST_SUITE_P(
    Formats, ImageStripperTest,
    ::testing::Values(
        Case{"camera.jpg", Method::LosslessJpeg, "jpg",
             kPersonal + QStringList{QStringLiteral("Canon:"), QStringLiteral("ThumbnailImage"),
                                     QStringLiteral("IPTC:City"), QStringLiteral("HasExtendedXMP"),
                                     QStringLiteral("File:Comment")}},
        Case{"stereo.mpo", Method::LosslessJpeg, "mpo",
             kPersonal + QStringList{QStringLiteral("MPImage2"), QStringLiteral("Nintendo")}},
        Case{"drawing.png", Method::LosslessPng, "png",
             kPersonal + QStringList{QStringLiteral("PNG:Comment"), QStringLiteral("IPTC")}},
        Case{"animation.png", Method::LosslessPng, "png", kPersonal},
        Case{"photo.webp", Method::LosslessWebp, "webp", kPersonal},
        Case{"scan.tif", Method::Reencoded, "jpg", kPersonal + QStringList{QStringLiteral("IPTC")}},
        Case{"photo.avif", Method::Reencoded, "jpg", kPersonal},
        Case{"phone.heic", Method::Reencoded, "jpg", kPersonal},
        Case{"sticker.gif",
             Method::Reencoded,
             "png",
             {QStringLiteral("XMP"), QStringLiteral("Comment")},
             false}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so camera.jpg
        // becomes camera_jpg. The names must also differ from each other, which they do as long as
        // no fixture is listed twice.
        return QString::fromLatin1(info.param.name)
            .replace(QLatin1Char('.'), QLatin1Char('_'))
            .toStdString();
    });

TEST(ImageStripperAnimationTest, AnimatedPngKeepsItsFrames) {
    ensureTestApp();
    const QString source = Fixtures::shared().file(QStringLiteral("animation.png"));
    const QString copy = Fixtures::shared().path(QStringLiteral("animation-copy.png"));
    QString error;
    ASSERT_TRUE(ImageStripper::stripFile(source, copy, true, &error)) << error.toStdString();
    const QJsonObject before = exiftoolAll(source);
    const QJsonObject after = exiftoolAll(copy);
    // Two missing values would be equal as well. More than one frame in the source makes the
    // comparison below mean something.
    EXPECT_GT(before.value(QStringLiteral("PNG:AnimationFrames")).toInt(), 1);
    EXPECT_EQ(after.value(QStringLiteral("PNG:AnimationFrames")),
              before.value(QStringLiteral("PNG:AnimationFrames")));
    // The number of plays is kept apart from the frames, so a copy could have every frame and
    // still loop differently.
    EXPECT_EQ(after.value(QStringLiteral("PNG:AnimationPlays")),
              before.value(QStringLiteral("PNG:AnimationPlays")));
}

// A camera file with damaged scan data (invalid marker codes among the coded bytes): the data
// is copied as it is, so decoders show what they showed before.
TEST(ImageStripperDamageTest, DamagedScanDataIsCopiedAsItIs) {
    ensureTestApp();
    const QString source =
        ImageFixtures::corpusFile(QStringLiteral("ianare_exif-samples/jpg/corrupted.jpg"));
    ASSERT_FALSE(source.isEmpty());
    const QString copy = Fixtures::shared().path(QStringLiteral("damaged-copy.jpg"));
    QString error;
    ASSERT_TRUE(ImageStripper::stripFile(source, copy, true, &error)) << error.toStdString();
    // Both files are decoded and compared, damage included: a copy with repaired or shortened scan
    // data would decode differently and fail here.
    EXPECT_EQ(pixelSignature(copy), pixelSignature(source));
    EXPECT_EQ(joined(leaks(exiftoolAll(copy))), "");
    EXPECT_EQ(findings(copy).toStdString(), "");
}

// A picture stored turned (orientation 6: 90° clockwise) is still shown upright: the lossless
// formats keep only the orientation, the others are turned before they are written.
TEST(ImageStripperOrientationTest, TurnedPicturesStayUpright) {
    ensureTestApp();
    QTemporaryDir dir;
    struct Turned {
        QString name;
        QSize stored;
        // True for the formats copied without recoding, where the pixels stay as stored and the
        // tag does the turning.
        bool keepsOrientation;
    };
    const QList<Turned> cases = {{QStringLiteral("turned.jpg"), {4032, 3024}, true},
                                 {QStringLiteral("turned.png"), {400, 300}, true},
                                 {QStringLiteral("turned.webp"), {400, 300}, true},
                                 {QStringLiteral("turned.tif"), {400, 300}, false}};
    for (const Turned& t : cases) {
        SCOPED_TRACE(t.name.toStdString());
        const QString source = ImageFixtures::convert(
            dir, t.name,
            {QStringLiteral("-size"),
             QStringLiteral("%1x%2").arg(t.stored.width()).arg(t.stored.height()),
             QStringLiteral("gradient:white-black")});
        ASSERT_FALSE(source.isEmpty());
        // The # makes exiftool take 6 as the stored number and not as a description to look up.
        // The make gives the copy something to lose besides the orientation.
        ASSERT_TRUE(ImageFixtures::exiftoolWrite(
            source, {QStringLiteral("-Orientation#=6"), QStringLiteral("-Make=Lumen")}));
        const QString copy = dir.filePath(QStringLiteral("copy-") + t.name);
        QString error;
        ASSERT_TRUE(ImageStripper::stripFile(source, copy, false, &error)) << error.toStdString();

        const QJsonObject tags = exiftoolAll(copy);
        EXPECT_EQ(joined(leaks(tags)), "");
        EXPECT_EQ(findings(copy).toStdString(), "");
        // A missing tag counts as 1, upright, so the recoded TIFF may either leave the orientation
        // out or write 1.
        EXPECT_EQ(tags.value(QStringLiteral("IFD0:Orientation")).toInt(1),
                  t.keepsOrientation ? 6 : 1);
        // The JPEG stays 4032x3024 and leaves the turning to its tag, while the 400x300 TIFF is
        // written as 300x400. Within 40 pixels, both ways of storing a 400x300 picture are shown
        // as 30x40.
        EXPECT_EQ(storedSize(copy), t.keepsOrientation ? t.stored : t.stored.transposed());
        // As the reader shows it: portrait, as wide as the stored picture is high.
        EXPECT_EQ(shownSize(copy, t.stored.width() / 10), t.stored.transposed() / 10);
    }
}

// A profile made for one display: Display P3's colour part with texts that name a person
// and a display, and the display's make, model and serial number (mmod).
QByteArray profileWithText(const QByteArray& icc) {
    // Reads four bytes as a number, highest byte first, as ICC profiles store them. Without the
    // uchar casts a byte from 0x80 up could be negative and would fill the higher bits with ones.
    const auto big32 = [](const QByteArray& b, qsizetype at) {
        return (quint32(uchar(b[at])) << 24) | (quint32(uchar(b[at + 1])) << 16) |
               (quint32(uchar(b[at + 2])) << 8) | quint32(uchar(b[at + 3]));
    };
    const auto put32 = [](QByteArray& b, quint32 v) {
        b.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
    };
    // Builds a text element with a single record: type and four zero bytes, record count, record
    // size, language and country, length, offset, then the text in UTF-16 with the high byte
    // first. The length is in bytes, so a text of 10 characters is entered as 20.
    const auto mluc = [&put32](const QString& text) {
        QByteArray d("mluc\0\0\0\0", 8);
        put32(d, 1);
        put32(d, 12);
        d.append("enUS");
        put32(d, quint32(text.size() * 2));
        // The text starts right after the fields before it: 8 bytes of type and padding, 4 each
        // for count and record size, and 12 for the record make 28.
        put32(d, 28);
        for (const QChar c : text)
            d.append(char(c.unicode() >> 8)).append(char(c.unicode()));
        return d;
    };
    QList<std::pair<QByteArray, QByteArray>> tags;
    // The tag count is at byte 128, after the header, and the table follows at 132 with 12 bytes
    // an entry: signature, offset, size. Entry 2 is therefore at 156.
    for (quint32 i = 0; i < big32(icc, 128); ++i) {
        const qsizetype e = 132 + 12 * i;
        const QByteArray sig = icc.mid(e, 4);
        // These two are added again below with other texts, and a tag must not appear twice in a
        // profile. The other tags keep their data but get new offsets.
        if (sig != "desc" && sig != "cprt")
            tags.append({sig, icc.mid(big32(icc, e + 4), big32(icc, e + 8))});
    }
    tags.append({"desc", mluc(QStringLiteral("Ann Walker's display at Harbourtown"))});
    tags.append({"cprt", mluc(QStringLiteral("Ann Walker"))});
    tags.append({"dmdd", mluc(QStringLiteral("DELL U2312HM"))});
    // 8 bytes of type and padding, three numbers of 4 bytes and 20 zero bytes: 40 bytes in all.
    QByteArray mmod("mmod\0\0\0\0", 8);
    put32(mmod, 0x10AC);
    put32(mmod, 0xA0A1);
    put32(mmod, 474747);
    mmod.append(QByteArray(20, char(0)));
    tags.append({"mmod", mmod});
    QByteArray out = icc.left(128);
    put32(out, quint32(tags.size()));
    QByteArray data;
    // The data begins after the header, the count and the whole table, so the number of tags must
    // be final by now. With 10 tags it begins at 252.
    const qsizetype start = 132 + 12 * tags.size();
    for (const auto& [sig, bytes] : tags) {
        out.append(sig);
        put32(out, quint32(start + data.size()));
        // The true length is entered before the padding is added, so the filler does not count as
        // part of the tag.
        put32(out, quint32(bytes.size()));
        data.append(bytes);
        // Each element has to start at a multiple of 4. The start of the data is one already, as
        // 132 and 12 both are, so padding the data alone is enough.
        while (data.size() % 4)
            data.append(char(0));
    }
    out.append(data);
    out.replace(0, 4, QByteArray(4, char(0)));
    QByteArray size;
    // The first field of the header is the size of the whole profile, known only now. Four bytes
    // replace four, so entering it does not change the size it states.
    put32(size, quint32(out.size()));
    out.replace(0, 4, size);
    return out;
}

// The profile's texts do not come along in any format; its colour part does. The original
// says what its profile gives away, the copy nothing.
TEST(ImageStripperProfileTest, ProfileTextStaysBehind) {
    ensureTestApp();
    QTemporaryDir dir;
    // ImageMagick takes a profile by its path, so the altered one has to be a file before the
    // pictures can be made with it.
    const QString icc = writeFile(
        dir.filePath(QStringLiteral("display.icc")),
        profileWithText(iccProfile(Fixtures::shared().file(QStringLiteral("wide-gamut.icc")))));
    ASSERT_FALSE(icc.isEmpty());
    // The first three go through the lossless methods and the TIFF is coded anew, so the profile
    // is checked on both ways.
    for (const QString name : {QStringLiteral("text.jpg"), QStringLiteral("text.png"),
                               QStringLiteral("text.webp"), QStringLiteral("text.tif")}) {
        SCOPED_TRACE(name.toStdString());
        const QString source = ImageFixtures::convert(
            dir, name,
            {QStringLiteral("-size"), QStringLiteral("64x48"), QStringLiteral("gradient:red-blue"),
             QStringLiteral("-profile"), icc});
        ASSERT_FALSE(source.isEmpty());
        const QJsonObject original = exiftoolAll(source);
        // Shows that ImageMagick embedded the profile with its display texts; otherwise there
        // would be nothing to leave behind.
        ASSERT_TRUE(hasTag(original, QStringLiteral("DeviceModelDesc")));
        const QString given = findings(source);
        EXPECT_TRUE(given.contains(QLatin1String("device/profileDevice")) &&
                    given.contains(QLatin1String("other/profileText")))
            << given.toStdString();
        const QString copy = dir.filePath(QStringLiteral("copy-") + name);
        QString error;
        const auto stripped = ImageStripper::strip(source, &error);
        ASSERT_TRUE(stripped) << error.toStdString();
        ASSERT_TRUE(ImageStripper::write(*stripped, copy, false, &error)) << error.toStdString();
        // The whole output of exiftool is searched as one text, so a name or number is found under
        // whatever tag it ends up. The last three entries are tag names, which must be gone even
        // if their values were empty.
        const QByteArray written = QJsonDocument(exiftoolAll(copy)).toJson();
        for (const char* text : {"Ann Walker", "Harbourtown", "DELL", "474747", "MakeAndModel",
                                 "DeviceModelDesc", "ProfileCopyright"})
            EXPECT_FALSE(written.contains(text)) << text;
        EXPECT_EQ(iccColour(copy), iccColour(source));
        EXPECT_EQ(findings(copy).toStdString(), "");
    }
}

// Files that claim gigabytes and hold a few kilobytes (sparse files) cost what they hold:
// with or without an end of image, the copy is the picture.
TEST(ImageStripperSparseTest, LongEmptyFilesCostNothing) {
    ensureTestApp();
    QTemporaryDir dir;
    const QString photo = ImageFixtures::convert(
        dir, QStringLiteral("photo.jpg"),
        {QStringLiteral("-size"), QStringLiteral("96x64"), QStringLiteral("gradient:red-blue")});
    ASSERT_FALSE(photo.isEmpty());
    QFile original(photo);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    struct Sparse {
        QString name;
        QByteArray head;
    };
    // The second file lacks the last two bytes, the end-of-image marker, so its coded data runs
    // straight into the zeros of the hole.
    for (const Sparse& sparse :
         {Sparse{QStringLiteral("ended.jpg"), bytes},
          Sparse{QStringLiteral("unended.jpg"), bytes.left(bytes.size() - 2)}}) {
        SCOPED_TRACE(sparse.name.toStdString());
        QFile file(dir.filePath(sparse.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sparse.head);
        // resize moves the end of the file without writing the bytes between, so where the file
        // system supports holes this takes hardly any disk space.
        ASSERT_TRUE(file.resize(qint64(5) << 30)); // a hole up to 5 GB
        // Closed first, so that stripFile finds the head and the full length on disk.
        file.close();
        const QString copy = dir.filePath(QStringLiteral("copy-") + sparse.name);
        QString error;
        ASSERT_TRUE(ImageStripper::stripFile(file.fileName(), copy, false, &error))
            << error.toStdString();
        // The limit is 4 MiB against a file of 5 GiB. Without an end marker the length of the file
        // cannot tell where the coded data stops, so the copy has to be bounded by something else.
        EXPECT_LT(QFileInfo(copy).size(), 4 << 20) << "no more coded data than its frame can need";
        EXPECT_EQ(storedSize(copy), QSize(96, 64));
    }
}

// A copy written anew is the main picture at its full size, turned as the page shows the
// original; where there is none, a refusal says why.
TEST(ImageStripperMainPictureTest, CopyIsTheWholePictureUpright) {
    ensureTestApp();
    QTemporaryDir dir;
    // A scan whose first page is a small preview of the second.
    const QString pages = dir.filePath(QStringLiteral("pages.tif"));
    ASSERT_FALSE(ImageFixtures::convert(
                     dir, QStringLiteral("small.png"),
                     {QStringLiteral("-size"), QStringLiteral("64x48"), QStringLiteral("xc:red")})
                     .isEmpty());
    ASSERT_FALSE(ImageFixtures::convert(dir, QStringLiteral("large.png"),
                                        {QStringLiteral("-size"), QStringLiteral("320x240"),
                                         QStringLiteral("gradient:red-blue")})
                     .isEmpty());
    // The small page comes first, so a copy made from the first page would be 64x48 instead of the
    // expected 320x240.
    ASSERT_FALSE(ImageFixtures::convert(dir, QStringLiteral("pages.tif"),
                                        {dir.filePath(QStringLiteral("small.png")),
                                         dir.filePath(QStringLiteral("large.png"))})
                     .isEmpty());
    struct Main {
        QString source;
        QSize stored;    // of the copy; invalid for a refusal
        // Refusals carry a 0 that is not compared, since their check ends before the orientation
        // is looked at.
        int orientation; // left in the copy
        QString refusal;
    };
    const QString images = QStringLiteral("exiftool_exiftool/t/images/");
    const QList<Main> cases = {
        {Fixtures::shared().file(QStringLiteral("phone.heic")), {3024, 4032}, 1, {}},
        {pages, {320, 240}, 1, {}},
        {ImageFixtures::corpusFile(
             QStringLiteral("python-pillow_Pillow/Tests/images/xmp_tags_orientation.png")),
         {},
         3,
         {}},
        {ImageFixtures::corpusFile(images + QStringLiteral("Photoshop.psd")),
         {},
         0,
         QStringLiteral("Photoshop")},
        {ImageFixtures::corpusFile(images + QStringLiteral("Nikon.nef")),
         {},
         0,
         QStringLiteral("no full-size picture")},
        // Read as a TIFF whose only picture is 1 x 1; the sensor is 7320 pixels wide.
        {ImageFixtures::corpusFile(images + QStringLiteral("PhaseOne.iiq")),
         {},
         0,
         QStringLiteral("no full-size picture")},
        // An 8 x 8 preview and no sensor data.
        {ImageFixtures::corpusFile(images + QStringLiteral("DNG.dng")),
         {},
         0,
         QStringLiteral("no full-size picture")},
    };
    for (const Main& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        ASSERT_FALSE(c.source.isEmpty());
        QString error;
        const auto stripped = ImageStripper::strip(c.source, &error);
        // A refusal text in the table is what marks a case as one that must fail. Only a part of
        // the message is compared, so its wording can change around that part.
        if (!c.refusal.isEmpty()) {
            EXPECT_FALSE(stripped);
            EXPECT_TRUE(error.contains(c.refusal)) << error.toStdString();
            continue;
        }
        ASSERT_TRUE(stripped) << error.toStdString();
        const QString copy =
            dir.filePath(ImageStripper::outputFileName(QFileInfo(c.source).fileName(), *stripped));
        ASSERT_TRUE(ImageStripper::write(*stripped, copy, false, &error)) << error.toStdString();
        // Where the table gives no size, as for the PNG with orientation 3, the comparison of
        // shown sizes below has to do.
        if (c.stored.isValid())
            EXPECT_EQ(storedSize(copy), c.stored);
        EXPECT_EQ(exiftoolAll(copy).value(QStringLiteral("IFD0:Orientation")).toInt(1),
                  c.orientation);
        // Both files are shown within the same 200 pixels, so a copy that lies on its side shows
        // up as swapped width and height, unless the picture is square.
        EXPECT_EQ(shownSize(copy, 200), shownSize(c.source, 200)) << "shown as the original";
    }
}

TEST(ImageStripperFailureTest, RefusesWhatItCannotCopyAndNeverReplacesTheOriginal) {
    ensureTestApp();
    QTemporaryDir dir;
    const QString photo = Fixtures::shared().file(QStringLiteral("camera.jpg"));
    // The fixture is shared with other tests, and the first refusal below names it as its own
    // target, so it must be proved unchanged.
    const QByteArray photoHash = sha256(photo);
    const QString existing = writeFile(dir.filePath(QStringLiteral("existing.jpg")), "keep me");
    // A JPEG cut off in its metadata, and a file that is no image.
    QFile whole(photo);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QString noPicture = writeFile(dir.filePath(QStringLiteral("cut.jpg")), whole.read(3000));
    const QString text = writeFile(dir.filePath(QStringLiteral("notes.jpg")), "just some words\n");
    ASSERT_FALSE(existing.isEmpty() || noPicture.isEmpty() || text.isEmpty());

    struct Refusal {
        QString source;
        QString target;
        bool replace;
    };
    // In order: a file onto itself, refused even with leave to replace; an existing target without
    // that leave; a JPEG that ends before its picture; and a text with a JPEG's suffix.
    for (const Refusal& r :
         QList<Refusal>{{photo, photo, true},
                        {photo, existing, false},
                        {noPicture, dir.filePath(QStringLiteral("a.jpg")), false},
                        {text, dir.filePath(QStringLiteral("b.jpg")), false}}) {
        SCOPED_TRACE(r.source.toStdString() + " -> " + r.target.toStdString());
        QString error;
        EXPECT_FALSE(ImageStripper::stripFile(r.source, r.target, r.replace, &error));
        // A refusal must also say why, so false with an empty message is a failure.
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(sha256(photo), photoHash);
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));
    // Hidden files are listed too, so a temporary file left by a refused copy would show.
    // camera.jpg is missing from the list because it lives in the fixtures' own folder.
    EXPECT_EQ(joined(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)),
              "cut.jpg\nexisting.jpg\nnotes.jpg")
        << "no partial files";
    // With leave to replace, the existing copy is replaced.
    QString error;
    // The same pair that was refused above now succeeds, so it was the missing leave that stopped
    // it and not the picture or the target.
    EXPECT_TRUE(ImageStripper::stripFile(photo, existing, true, &error)) << error.toStdString();
    EXPECT_EQ(storedSize(existing), storedSize(photo));
}

} // namespace
