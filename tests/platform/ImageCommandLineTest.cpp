/*
 * Runs the built command line program as a child process and checks its exit code, its output and
 * the picture it writes. SetUp makes a 640 x 480 JPEG in a temporary folder and tags it with
 * exiftool; the tests then pass it to one option and parse the text, JSON or image that results.
 * The photo carries orientation 6, so its stored and upright sizes differ.
 */
#include "ImageFixtures.h"
#include "TestApp.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace ImageFixtures;

namespace {

class ImageCommandLineTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test starts without a tagged
    // photo.
    void SetUp() override {
        ensureTestApp();
        photo = convert(dir, QStringLiteral("photo one.jpg"),
                        {QStringLiteral("-size"), QStringLiteral("640x480"),
                         QStringLiteral("gradient:red-blue")});
        ASSERT_FALSE(photo.isEmpty());
        ASSERT_TRUE(exiftoolWrite(
            photo, {QStringLiteral("-Model=LumiCam X100"), QStringLiteral("-FNumber=2.8"),
                    QStringLiteral("-ExposureTime=1/125"), QStringLiteral("-ISO=200"),
                    QStringLiteral("-FocalLength=4.25"),
                    QStringLiteral("-DateTimeOriginal=2024:05:06 07:08:09"),
                    QStringLiteral("-Orientation#=6")}));
    }
    // Waits for the program to end. A crash or a run past 120 seconds gives exit code -1, which
    // fails the exit code checks below.
    ToolRun lumivant(const QStringList& arguments) {
        return run(QStringLiteral(LUMIVANT_BINARY), arguments);
    }
    QTemporaryDir dir;
    QString photo;
};

TEST_F(ImageCommandLineTest, PrintShowsThePage) {
    const ToolRun r = lumivant({QStringLiteral("--print"), photo});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QString text = QString::fromUtf8(r.out);
    // The file's own name (not its URL spelling), then width × height in the size line.
    EXPECT_TRUE(text.startsWith(QStringLiteral("photo one.jpg\n640 \u00D7 480 (")))
        << r.out.constData();
    EXPECT_TRUE(text.contains(QStringLiteral("f/2.8"))) << r.out.constData();
    EXPECT_TRUE(text.contains(QStringLiteral("LumiCam X100")));
    EXPECT_TRUE(text.contains(QStringLiteral("2024:05:06 07:08:09")));
}

TEST_F(ImageCommandLineTest, UnreadableFileFailsButOthersPrint) {
    QFile cut(dir.filePath(QStringLiteral("cut.jpg")));
    QFile whole(photo);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(whole.readAll().left(6)); // nothing usable: no metadata, no size
    // Closing flushes the six bytes to disk before the child process opens the file.
    cut.close();

    const ToolRun r = lumivant({QStringLiteral("--json"), cut.fileName(), photo});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("lumivant: cannot read")) << r.err.constData();
    const QJsonArray array = QJsonDocument::fromJson(r.out).array();
    // The unreadable file keeps its place in the array, with empty sections, so results still line
    // up with the arguments.
    ASSERT_EQ(array.size(), 2);
    EXPECT_TRUE(array[0].toObject()["sections"].toArray().isEmpty());
    EXPECT_EQ(array[1].toObject()["kind"].toString(), QStringLiteral("image"));
    EXPECT_EQ(array[1].toObject()["summary"].toObject()["iso"].toString(),
              QStringLiteral("ISO 200"));
}

TEST_F(ImageCommandLineTest, ThumbnailIsUpright) {
    const QString out = dir.filePath(QStringLiteral("thumb.png"));
    const ToolRun r = lumivant({QStringLiteral("--thumbnail"), QStringLiteral("200"), photo, out});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QImage image(out);
    // A longest side of 200 scales 640 x 480 to 200 x 150; the quarter turn of orientation 6 makes
    // that 150 x 200.
    EXPECT_EQ(image.size(), QSize(150, 200));
}

TEST_F(ImageCommandLineTest, PropertiesKeepKinds) {
    const ToolRun r = lumivant({QStringLiteral("--properties"), photo});
    ASSERT_EQ(r.exitCode, 0);
    const QJsonObject object = QJsonDocument::fromJson(r.out).object();
    // The stored width, which orientation 6 does not swap with the height.
    EXPECT_EQ(object["PixelWidth"].toInt(), 640);
    EXPECT_DOUBLE_EQ(object["{Exif}"].toObject()["ExposureTime"].toDouble(), 0.008);
    EXPECT_TRUE(object["{Exif}"].toObject()["ISOSpeedRatings"].isArray());
}

} // namespace
