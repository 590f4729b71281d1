/*
 * Checks the thumbnail size table and the scaling of real image files. The file tests generate
 * their pictures with the external programs convert and exiftool in a temporary directory, load
 * them through ImageUtil and compare size or colour with values worked out from the source
 * dimensions. Both programs must be installed with support for the formats used, since a failed
 * tool run fails the test instead of skipping it.
 */
#include "TestApp.h"
#include "thumbnails/ImageCacheManager.h"
#include "thumbnails/ImageUtil.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// True only if the program started, ended within two minutes, did not crash and returned 0. The
// exit code means something only after a normal exit, so that is tested first.
bool runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

TEST(ImageCacheManagerTest, SizeLevels) {
    // Sizes grow in step with the scale: level 2 is 200 x 158 at scale 1, so 300 x 237 at 1.5 and
    // 600 x 474 at 3. The tablet flag turns level 1 from 180 into 240 at the same scale, and the
    // unknown level 7 gives an empty size.
    const struct {
        unsigned level;
        double scale;
        bool tablet;
        QSizeF size;
    } cases[] = {
        {0, 1, false, {30, 30}},     {1, 3, false, {180, 180}},   {1, 3, true, {240, 240}},
        {2, 3, false, {600, 474}},   {3, 3, false, {1500, 1500}}, {7, 3, false, {0, 0}},
        {2, 1.5, false, {300, 237}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageCacheManager::imageSizeWith(c.level, c.scale, c.tablet), c.size)
            << c.level << " " << c.scale;
    // Without a GUI application there is no screen: scale 1.
    ensureTestApp();
    EXPECT_EQ(ImageCacheManager::imageSizeWith(2), QSizeF(200, 158));
}

// GoogleTest builds a new fixture object for each test, so each one gets its own directory,
// removed with its files when the object is destroyed.
class ThumbnailTest : public ::testing::Test {
protected:
    void SetUp() override { ensureTestApp(); }
    QTemporaryDir dir;
};

// A portrait photo as a phone stores it: 4032 x 3024 pixels, Orientation 6. The marked
// corner (top left as stored) must end up top right once the picture is upright.
TEST_F(ThumbnailTest, PortraitPhotoComesOutUpright) {
    const QString path = dir.filePath(QStringLiteral("portrait.jpg"));
    ASSERT_TRUE(runTool(QStringLiteral("convert"),
                        {QStringLiteral("-size"), QStringLiteral("4032x3024"),
                         QStringLiteral("xc:white"), QStringLiteral("-fill"), QStringLiteral("red"),
                         QStringLiteral("-draw"), QStringLiteral("rectangle 0,0 500,500"), path}));
    // The # suffix makes exiftool write the raw number 6 instead of looking it up as a
    // description.
    ASSERT_TRUE(runTool(QStringLiteral("exiftool"), {QStringLiteral("-overwrite_original"),
                                                     QStringLiteral("-Orientation#=6"), path}));
    const QImage thumb = ImageUtil::getThumbnailWithWidth(600, QUrl::fromLocalFile(path));
    ASSERT_FALSE(thumb.isNull());
    // The limit applies to the longer side of the upright picture: 4032 becomes 600 and 3024
    // becomes 450.
    EXPECT_EQ(thumb.size(), QSize(450, 600));
    // The 500-pixel red square shrinks to about 74 pixels, so a point 10 pixels in from the edges
    // lies well inside it. The loose thresholds leave room for JPEG loss, and green is what
    // separates red from white, as both have high red.
    const QColor topRight = thumb.pixelColor(thumb.width() - 10, 10);
    const QColor topLeft = thumb.pixelColor(10, 10);
    EXPECT_GT(topRight.red(), 200);
    EXPECT_LT(topRight.green(), 60);
    EXPECT_GT(topLeft.green(), 200);
}

// Each format the reader opens gives a thumbnail bounded by the asked size, aspect kept.
TEST_F(ThumbnailTest, EveryFormatScalesDown) {
    const QString base = dir.filePath(QStringLiteral("base.png"));
    ASSERT_TRUE(
        runTool(QStringLiteral("convert"), {QStringLiteral("-size"), QStringLiteral("600x400"),
                                            QStringLiteral("plasma:"), base}));
    // All are converted from the same 600 x 400 picture, so a limit of 150 divides both sides by
    // four.
    for (const char* extension : {"jpg", "png", "tif", "webp", "gif", "heic", "avif"}) {
        const QString path = dir.filePath(QStringLiteral("wide.") + QLatin1String(extension));
        ASSERT_TRUE(runTool(QStringLiteral("convert"), {base, path})) << extension;
        const QImage thumb = ImageUtil::getThumbnailWithWidth(150, QUrl::fromLocalFile(path));
        EXPECT_EQ(thumb.size(), QSize(150, 100)) << extension;
    }
}

// A camera RAW file shows its largest embedded preview. This one is a DNG-tagged TIFF whose
// first image is marked as a preview, the layout RAW files use; Orientation 8 turns it.
TEST_F(ThumbnailTest, RawFileUsesItsPreview) {
    const QString tiff = dir.filePath(QStringLiteral("raw.tif"));
    ASSERT_TRUE(
        runTool(QStringLiteral("convert"),
                {QStringLiteral("-size"), QStringLiteral("1200x800"), QStringLiteral("plasma:"),
                 QStringLiteral("-depth"), QStringLiteral("8"), tiff}));
    ASSERT_TRUE(
        runTool(QStringLiteral("exiftool"),
                {QStringLiteral("-overwrite_original"), QStringLiteral("-DNGVersion=1 4 0 0"),
                 QStringLiteral("-SubfileType#=1"), QStringLiteral("-Orientation#=8"),
                 QStringLiteral("-Make=LumiCam"), tiff}));
    const QString raw = dir.filePath(QStringLiteral("raw.dng"));
    // The tags are written while the file is still named .tif; the loader then meets it under the
    // .dng name.
    ASSERT_TRUE(QFile::rename(tiff, raw));
    const QImage thumb = ImageUtil::getThumbnailWithWidth(300, QUrl::fromLocalFile(raw));
    // Orientation 8 is a quarter turn, so 1200 x 800 becomes 800 x 1200, and a limit of 300 on the
    // longer side gives 200 x 300.
    EXPECT_EQ(thumb.size(), QSize(200, 300));
}

TEST_F(ThumbnailTest, SmallImageIsNotEnlargedAndBadFileGivesNone) {
    const QString path = dir.filePath(QStringLiteral("small.png"));
    ASSERT_TRUE(
        runTool(QStringLiteral("convert"), {QStringLiteral("-size"), QStringLiteral("40x20"),
                                            QStringLiteral("xc:blue"), path}));
    EXPECT_EQ(ImageUtil::getThumbnailWithWidth(600, QUrl::fromLocalFile(path)).size(),
              QSize(40, 20));

    const QString bad = dir.filePath(QStringLiteral("bad.jpg"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first bytes are those of a JPEG header, so the file looks right by name and by its start
    // but holds no picture to decode. The expected result is a null image.
    file.write("\xFF\xD8\xFF\xE0 not really");
    file.close();
    EXPECT_TRUE(ImageUtil::getThumbnailWithWidth(600, QUrl::fromLocalFile(bad)).isNull());
}

} // namespace
