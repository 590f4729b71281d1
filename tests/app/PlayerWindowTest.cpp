// Turned movies and audio files in the page and the player: the poster frame and the frames the
// player shows are upright, the player takes the movie's shape, an audio file gets the compact
// player, and the keys play, pause and seek.
#include "WidgetTestApp.h"

#include "app/ActionViewController.h"
#include "app/private/PlayerWindow.h"
#include "input/FileItemProvider.h"
#include "page/VideoPageBuilder.h"
#include "ui/CollectionView.h"
#include "ui/VideoInfoCollectionViewCell.h"
#include "ui/private/VideoExifHeaderView.h"

#include <QAudioDevice>
#include <QImage>
#include <QLabel>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoSink>

#include <gtest/gtest.h>

namespace {

bool ffmpeg(const QString& dir, const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(dir);
    process.start(QStringLiteral("ffmpeg"),
                  QStringList{"-v", "error", "-y", "-nostdin"} + arguments);
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Mean difference of two pictures per channel (0 to 255), both scaled to 32 x 32: small for
// the same picture at other sizes, large for a picture turned another way.
double difference(const QImage& a, const QImage& b) {
    const QImage x = a.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    const QImage y = b.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < 32; ++row)
        for (int column = 0; column < 32; ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (32.0 * 32 * 3);
}

class PlayerWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // As the program plays: through FFmpeg.
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
        ensureWidgetApp();
    }
    // Closed players end on their own threads; none runs on past its test.
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PlayerWindow::waitForPlayers();
    }
    QTemporaryDir m_dir;
};

class TurnedMovieTest : public PlayerWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(TurnedMovieTest, PosterAndPlayerShowTheMovieUpright) {
    const int rotation = GetParam();
    const QString dir = m_dir.path();
    // A stored landscape frame with a display rotation (written when streams are copied), and
    // the first frame as ffmpeg shows it, turned.
    ASSERT_TRUE(
        ffmpeg(dir, {"-f", "lavfi", "-i", "testsrc2=size=320x180:rate=25", "-t", "1", "-c:v",
                     "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "stored.mov"}));
    ASSERT_TRUE(ffmpeg(dir, {"-i", "stored.mov", "-c", "copy", "-metadata:s:v:0",
                             QStringLiteral("rotate=%1").arg(rotation), "turned.mov"}));
    ASSERT_TRUE(ffmpeg(dir, {"-i", "turned.mov", "-frames:v", "1", "upright.png"}));
    const QImage upright(m_dir.filePath("upright.png"));
    ASSERT_FALSE(upright.isNull());
    const QUrl url = QUrl::fromLocalFile(m_dir.filePath("turned.mov"));

    PageRequest request;
    request.url = url;
    request.kind = PageModel::Kind::Video;
    request.pictureArea = QSizeF(420, 265);
    request.levelSize = QSizeF(200, 158);
    const PageResult page = VideoPageBuilder::build(request);
    const QImage poster = page.picture;
    ASSERT_FALSE(poster.isNull());
    const bool quarter = rotation % 180 != 0;
    EXPECT_EQ(poster.height() > poster.width(), quarter)
        << poster.width() << "x" << poster.height();
    EXPECT_EQ(page.model.video.frameSizeText,
              quarter ? QStringLiteral("180 × 320") : QStringLiteral("320 × 180"));
    EXPECT_LT(difference(poster, upright), 12) << "the poster is not turned as ffmpeg turns it";
    EXPECT_GT(difference(poster, upright.transformed(QTransform().rotate(180))), 20)
        << "the test picture does not show a wrong turn";

    // The player: a window of the movie's shape, and its first frame is the poster frame.
    auto* player = new PlayerWindow(url, page.model.player);
    EXPECT_EQ(player->media().displaySize(), quarter ? QSizeF(180, 320) : QSizeF(320, 180));
    bool shown = false;
    QObject::connect(player, &PlayerWindow::frameShown, [&shown] { shown = true; });
    player->show();
    ASSERT_TRUE(spinUntil([&] { return shown; })) << "the player showed no frame";
    EXPECT_LT(difference(player->currentFrame(), poster), 12);
    EXPECT_EQ(player->currentFrame().height() > player->currentFrame().width(), quarter);
    EXPECT_EQ(player->height() > player->width(), quarter);
    player->close();
}

INSTANTIATE_TEST_SUITE_P(Rotations, TurnedMovieTest, ::testing::Values(90, 180, 270));

TEST_F(PlayerWindowTest, AudioGetsTheCompactPlayerAndTheKeysPlayPauseAndSeek) {
    const QString dir = m_dir.path();
    // Twenty seconds of a tone with a red cover picture.
    ASSERT_TRUE(ffmpeg(
        dir, {"-f", "lavfi", "-i", "color=c=red:size=64x64", "-frames:v", "1", "cover.jpg"}));
    ASSERT_TRUE(ffmpeg(dir, {"-f", "lavfi", "-i", "sine=frequency=440:duration=20", "-i",
                             "cover.jpg", "-map", "0:a", "-map", "1:v", "-c:a", "aac", "-c:v",
                             "copy", "-disposition:v", "attached_pic", "tone.m4a"}));
    const QUrl url = QUrl::fromLocalFile(m_dir.filePath("tone.m4a"));
    PageRequest request;
    request.url = url;
    request.kind = PageModel::Kind::Video;
    request.withPicture = false;
    const PageModel page = VideoPageBuilder::build(request).model;
    ASSERT_TRUE(page.ok());
    const PlayerWindow::Media media = page.player;
    EXPECT_TRUE(media.isAudio());
    ASSERT_FALSE(media.cover.isNull()) << "the cover picture";
    EXPECT_GT(qRed(media.cover.pixel(32, 32)), 200);

    auto* player = new PlayerWindow(url, media);
    EXPECT_LT(player->height(), 320) << "compact";
    auto* cover = player->findChild<QLabel*>(QStringLiteral("cover"));
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->pixmap().isNull());
    player->show();
    player->activateWindow();
    ASSERT_TRUE(spinUntil([player] { return player->isActiveWindow(); }));
    // The player runs on a thread of its own and reports there.
    ASSERT_TRUE(spinUntil([&] { return player->duration() > 0; }));
    EXPECT_EQ(player->duration() / 1000, 20);

    QTest::keyClick(player, Qt::Key_Space);
    EXPECT_EQ(player->playbackState(), QMediaPlayer::PausedState);
    const qint64 start = player->position();
    QTest::keyClick(player, Qt::Key_Right);
    EXPECT_TRUE(spinUntil([&] { return player->position() >= start + 5000; }));
    QTest::keyClick(player, Qt::Key_Right);
    QTest::keyClick(player, Qt::Key_Left);
    EXPECT_TRUE(spinUntil([&] { return std::abs(player->position() - (start + 5000)) < 300; }))
        << player->position();
    QTest::keyClick(player, Qt::Key_Space);
    EXPECT_EQ(player->playbackState(), QMediaPlayer::PlayingState);
    player->close();
}

// Without a sound device an audio file is not played, and the window says so; a movie with
// sound plays its pictures, and its player says there is no sound.
TEST_F(PlayerWindowTest, WithoutASoundDeviceTheWindowSaysSo) {
    if (!QMediaDevices::audioOutputs().isEmpty())
        GTEST_SKIP() << "this machine has a sound device";
    const QString dir = m_dir.path();
    ASSERT_TRUE(ffmpeg(dir, {"-f", "lavfi", "-i", "sine=duration=1", "-c:a", "aac", "tone.m4a"}));
    ASSERT_TRUE(ffmpeg(dir, {"-f",      "lavfi",     "-i",        "testsrc2=size=160x120:rate=25",
                             "-f",      "lavfi",     "-i",        "sine",
                             "-t",      "1",         "-c:v",      "libx264",
                             "-preset", "ultrafast", "-pix_fmt",  "yuv420p",
                             "-c:a",    "aac",       "-shortest", "movie.mp4"}));
    QList<InputItem> items;
    for (const char* name : {"tone.m4a", "movie.mp4"}) {
        InputItem item;
        item.attachments.append(
            std::make_shared<FileItemProvider>(QUrl::fromLocalFile(m_dir.filePath(name))));
        items.append(item);
    }
    ActionViewController::Options options;
    options.appGroupSuite = QStringLiteral("lumivant-player-test");
    ActionViewController window(items, options);
    window.resize(420, 900);
    window.show();
    ASSERT_TRUE(spinUntil([&window] { return !window.isLoading(); }));
    const auto pressPlay = [&window](int index) {
        window.turnToPage(index, false);
        window.collectionView()->flushPendingPages();
        auto* page =
            qobject_cast<VideoInfoCollectionViewCell*>(window.collectionView()->cellForItem(index));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(spinUntil([page] { return page->isLoaded(); }));
        page->headerView()->playButton()->click();
    };

    pressPlay(0);
    ASSERT_TRUE(spinUntil([&window] { return window.findChild<QMessageBox*>() != nullptr; }));
    auto* box = window.findChild<QMessageBox*>();
    EXPECT_EQ(box->text(), QStringLiteral("No sound output"));
    EXPECT_EQ(window.findChild<PlayerWindow*>(), nullptr) << "an audio file plays nothing";
    box->accept();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    pressPlay(1);
    auto* player = window.findChild<PlayerWindow*>();
    ASSERT_NE(player, nullptr) << "a movie plays its pictures";
    auto* note = player->findChild<QLabel*>(QStringLiteral("noSound"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), QStringLiteral("No sound output"));
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(window.findChild<QMessageBox*>(), nullptr);
    player->close();
}

} // namespace
