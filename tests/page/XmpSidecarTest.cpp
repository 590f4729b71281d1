// The XMP sidecar beside a photo: found by either name, shown in a section of its own, its
// findings among the file's, never read when it is not a plain file of reasonable size.
#include "ImageFixtures.h"
#include "TestApp.h"
#include "format/Localizer.h"
#include "page/FilePrivacy.h"
#include "page/ImagePageBuilder.h"
#include "page/PageText.h"
#include "share/PrivacySummary.h"

#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// A small picture made by ImageMagick, named as a camera names it; exiftool tags it.
QString photo(const QTemporaryDir& dir, const QString& name, const QStringList& tags = {}) {
    // ImageMagick writes no DNG: a TIFF under a DNG's name reads as the camera file would.
    const QString made =
        name.endsWith(QLatin1String(".dng")) ? name + QStringLiteral(".tif") : name;
    QString path = ImageFixtures::convert(
        dir, made, {QStringLiteral("-size"), QStringLiteral("32x24"), QStringLiteral("xc:gray")});
    if (path.isEmpty())
        return {};
    if (made != name) {
        if (!QFile::rename(path, dir.filePath(name)))
            return {};
        path = dir.filePath(name);
    }
    if (!tags.isEmpty() && !ImageFixtures::exiftoolWrite(path, tags))
        return {};
    return path;
}

// A sidecar as exiftool writes one from nothing.
bool sidecar(const QString& path, QStringList tags) {
    tags.append(path);
    return ImageFixtures::run(QStringLiteral("exiftool"), tags).exitCode == 0 &&
           QFile::exists(path);
}

PageModel pageOf(const QString& path, bool withSidecar = true) {
    ensureTestApp();
    Localizer::install(QStringLiteral("en"));
    PageRequest request;
    request.url = QUrl::fromLocalFile(path);
    request.withPicture = false;
    request.privacy = true;
    request.sidecar = withSidecar;
    return ImagePageBuilder::build(request).model;
}

const PageSection* sidecarSection(const PageModel& model) {
    for (const PageSection& section : model.sections)
        if (section.title == ImagePageBuilder::kSidecarSection)
            return &section;
    return nullptr;
}

QString rowsText(const PageSection& section) {
    QStringList rows;
    for (const PageRow& row : section.rows)
        rows.append(row.key + QStringLiteral(": ") + row.value);
    return rows.join(QLatin1Char('\n'));
}

struct Naming {
    const char* photo;
    std::vector<const char*> sidecars;
    const char* shown; // the sidecar that is read, or null for none
};

class XmpSidecarNamingTest : public ::testing::TestWithParam<Naming> {};

// Each sidecar names itself as its creator: the page shows whose it read.
TEST_P(XmpSidecarNamingTest, ReadsTheSidecarOfThePhoto) {
    ensureTestApp();
    const Naming& n = GetParam();
    QTemporaryDir dir;
    const QString path = photo(dir, QString::fromLatin1(n.photo));
    ASSERT_FALSE(path.isEmpty());
    for (const char* name : n.sidecars)
        ASSERT_TRUE(sidecar(dir.filePath(QString::fromLatin1(name)),
                            {QStringLiteral("-XMP-dc:Creator=Writer of %1").arg(name)}));
    const PageModel model = pageOf(path);
    ASSERT_TRUE(model.ok());
    const PageSection* section = sidecarSection(model);
    if (!n.shown) {
        EXPECT_EQ(section, nullptr) << rowsText(*section).toStdString();
        EXPECT_TRUE(model.sidecarFile.isEmpty());
        return;
    }
    ASSERT_NE(section, nullptr);
    const QString shown = QString::fromLatin1(n.shown);
    EXPECT_EQ(section->rows.first().key, QStringLiteral("SidecarFile"));
    EXPECT_EQ(section->rows.first().value, shown);
    EXPECT_TRUE(rowsText(*section).contains(QStringLiteral("Writer of ") + shown))
        << rowsText(*section).toStdString();
    // The section is the last one, and the texts the command line and the copy make have it.
    EXPECT_EQ(model.sections.last().title, ImagePageBuilder::kSidecarSection);
    EXPECT_EQ(model.nodes.last().title(), ImagePageBuilder::kSidecarSection);
    EXPECT_TRUE(PageText::text(model).contains(QStringLiteral("Writer of ") + shown));
    EXPECT_TRUE(PageText::copyText(model).contains(QStringLiteral("Writer of ") + shown));
    EXPECT_TRUE(PageText::copyText(model).contains(shown));
    // What it gives away is the sidecar's, and says so.
    const QList<PrivacyFinding> findings = model.findings.value_or(QList<PrivacyFinding>());
    const auto person = std::find_if(findings.begin(), findings.end(), [](const auto& f) {
        return f.category == PrivacyFinding::Category::Person;
    });
    ASSERT_NE(person, findings.end());
    EXPECT_TRUE(person->text.contains(shown)) << person->text.toStdString();
    EXPECT_TRUE(person->keys.first().startsWith(QLatin1String("sidecar:")));
}

INSTANTIATE_TEST_SUITE_P(
    Names, XmpSidecarNamingTest,
    ::testing::Values(Naming{"IMG_0001.jpg", {"IMG_0001.xmp"}, "IMG_0001.xmp"},
                      Naming{"IMG_0002.dng", {"IMG_0002.dng.XMP"}, "IMG_0002.dng.XMP"},
                      Naming{"IMG_0003.jpg", {"IMG_0003.Xmp"}, "IMG_0003.Xmp"},
                      // The whole name is this photo's alone: it wins.
                      Naming{
                          "IMG_0004.dng", {"IMG_0004.xmp", "IMG_0004.dng.xmp"}, "IMG_0004.dng.xmp"},
                      Naming{"IMG_0005.jpg", {"IMG_00050.xmp", "IMG_0005.jpeg.xmp"}, nullptr},
                      Naming{"IMG_0006.jpg", {}, nullptr}),
    [](const ::testing::TestParamInfo<Naming>& info) { return std::to_string(info.index); });

// A photo located by its own GPS and, somewhere else, by its sidecar: two places, the file's
// first; a file passed on as it is (or a copy read back) gives only its own.
TEST(XmpSidecarTest, SidecarFindingsStandApartFromTheFileAndStayBehind) {
    ensureTestApp();
    QTemporaryDir dir;
    const QString path =
        photo(dir, QStringLiteral("IMG_0100.jpg"),
              {QStringLiteral("-GPSLatitude=48.8584"), QStringLiteral("-GPSLatitudeRef=N"),
               QStringLiteral("-GPSLongitude=2.2945"), QStringLiteral("-GPSLongitudeRef=E")});
    ASSERT_FALSE(path.isEmpty());
    ASSERT_TRUE(sidecar(dir.filePath(QStringLiteral("IMG_0100.xmp")),
                        {QStringLiteral("-XMP:GPSLatitude=41.9029"),
                         QStringLiteral("-XMP:GPSLongitude=12.4534"),
                         QStringLiteral("-XMP-dc:Creator=Ann Walker")}));

    const PageModel model = pageOf(path);
    QStringList places;
    for (const PrivacyFinding& finding : model.findings.value_or(QList<PrivacyFinding>()))
        if (finding.category == PrivacyFinding::Category::Place && finding.id == "position")
            places.append(finding.text);
    ASSERT_EQ(places.size(), 2) << places.join(u'|').toStdString();
    EXPECT_FALSE(places[0].contains(QLatin1String("IMG_0100.xmp")));
    EXPECT_TRUE(places[1].contains(QLatin1String("IMG_0100.xmp"))) << places[1].toStdString();
    // The page's line names the sidecar's categories too.
    EXPECT_TRUE(PrivacySummary::categories(*model.findings)
                    .contains(PrivacySummary::categoryName(PrivacyFinding::Category::Person)));
    // The sidecar's GPS rows are in its section, not the page's map.
    ASSERT_NE(sidecarSection(model), nullptr);
    EXPECT_TRUE(rowsText(*sidecarSection(model)).contains(QLatin1String("Latitude")));
    EXPECT_NEAR(model.coordinate.latitude, 48.8584, 1e-3);

    const PageModel alone = pageOf(path, false);
    EXPECT_EQ(sidecarSection(alone), nullptr);
    EXPECT_FALSE(PrivacySummary::list(*alone.findings).contains(QLatin1String(".xmp")));
    ReadError error = ReadError::None;
    const QList<PrivacyFinding> asShared = FilePrivacy::findings(path, false, &error);
    EXPECT_EQ(error, ReadError::None);
    EXPECT_FALSE(PrivacySummary::list(asShared).contains(QLatin1String(".xmp")));
    EXPECT_TRUE(std::none_of(asShared.begin(), asShared.end(), [](const PrivacyFinding& f) {
        return f.category == PrivacyFinding::Category::Person;
    }));
}

// What may sit under a sidecar's name and is not read: a link to a sidecar elsewhere, a FIFO
// (opening it would wait for a writer), a folder, an empty file, one larger than an XMP
// packet may be. The photo's own page is unharmed.
TEST(XmpSidecarTest, ReadsOnlyARegularFileOfReasonableSize) {
    ensureTestApp();
    QTemporaryDir dir;
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.xmp"));
    ASSERT_TRUE(sidecar(elsewhere, {QStringLiteral("-XMP-dc:Creator=Ann Walker")}));
    const std::vector<std::pair<const char*, std::function<bool(const QString&)>>> cases = {
        {"link", [&](const QString& at) { return QFile::link(elsewhere, at); }},
        {"fifo", [](const QString& at) { return ::mkfifo(QFile::encodeName(at), 0600) == 0; }},
        {"folder", [](const QString& at) { return QDir().mkdir(at); }},
        {"empty",
         [](const QString& at) {
             QFile file(at);
             return file.open(QIODevice::WriteOnly);
         }},
        {"oversized",
         [&](const QString& at) {
             // A real packet at its head, and far more bytes than a packet may hold.
             if (!QFile::copy(elsewhere, at))
                 return false;
             QFile file(at);
             return file.open(QIODevice::ReadWrite) && file.resize(64 * 1024 * 1024);
         }},
    };
    for (const auto& [kind, make] : cases) {
        const QString name = QStringLiteral("IMG_%1.jpg").arg(QLatin1String(kind));
        const QString path = photo(dir, name);
        ASSERT_FALSE(path.isEmpty());
        ASSERT_TRUE(make(dir.filePath(name + QStringLiteral(".xmp")))) << kind;
        const PageModel model = pageOf(path);
        EXPECT_TRUE(model.ok()) << kind;
        EXPECT_EQ(sidecarSection(model), nullptr) << kind;
        EXPECT_TRUE(model.findings.value_or(QList<PrivacyFinding>()).isEmpty())
            << kind << ": " << PrivacySummary::list(*model.findings).toStdString();
    }
}

// A sidecar opened on its own reads as it always did, and has no sidecar of its own.
TEST(XmpSidecarTest, ASidecarOpenedAloneTakesNoSidecar) {
    ensureTestApp();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("IMG_0200.xmp"));
    ASSERT_TRUE(sidecar(path, {QStringLiteral("-XMP-dc:Creator=Ann Walker")}));
    ASSERT_TRUE(sidecar(path + QStringLiteral(".xmp"), {QStringLiteral("-XMP-dc:Creator=Bob")}));
    const PageModel model = pageOf(path);
    EXPECT_EQ(sidecarSection(model), nullptr);
    EXPECT_TRUE(model.sidecarFile.isEmpty());
}

} // namespace
