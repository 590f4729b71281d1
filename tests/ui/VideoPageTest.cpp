/*
 * Drives one video page widget through its load cycle and checks what its header, table and model
 * then show. Each test sets an index, hands the page an item, and spins the event loop until the
 * page reports itself loaded, since results arrive asynchronously. The inputs are a sample movie,
 * a clip encoded on the spot with ffmpeg and a file that is no movie. The remaining tests cover a
 * stale result after reuse, the play button's state and the table's top inset while scrolling.
 */
#include "WidgetTestApp.h"

#include "format/ValueManager.h"
#include "platform/AVAsset.h"
#include "ui/MapTableViewCell.h"
#include "ui/VideoInfoCollectionViewCell.h"
#include "ui/private/InfoTableViewCell.h"
#include "ui/private/ItemView.h"
#include "ui/private/NameView.h"
#include "ui/private/PictureView.h"
#include "ui/private/PrivacyLineView.h"
#include "ui/private/TableView.h"
#include "ui/private/VideoExifHeaderView.h"
#include "ui/private/VideoInfoView.h"
#include "ui/private/VideoNameView.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <atomic>

#include <gtest/gtest.h>

namespace {

const QString kSamples = QStringLiteral(LUMIVANT_SAMPLES);

// The order is fixed as file size, pixel dimensions, duration, and the tests compare against it by
// position.
QStringList summaryTexts(VideoExifHeaderView* header) {
    VideoInfoView* info = header->infoView();
    return {info->item1View()->subTitleLabel()->text(), info->item2View()->subTitleLabel()->text(),
            info->item3View()->subTitleLabel()->text()};
}

class VideoPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureWidgetApp();
        page.resize(420, 836);
        page.show();
    }

    // A failed load also counts as loaded, so this serves broken files too. ASSERT_TRUE needs a
    // void function, and on a timeout it returns from this helper only, not from the calling test.
    void showAndWait(const QString& path, qint64 index = 0) {
        page.setIndex(index);
        page.display({QUrl::fromLocalFile(path), {}, true});
        ASSERT_TRUE(spinUntil([this] { return page.isLoaded(); }));
    }

    // Members are initialised in declaration order, before SetUp runs, so this has to stay above
    // page: a QWidget cannot be constructed without a QApplication.
    QApplication* app = ensureWidgetApp(); // before any widget
    VideoInfoCollectionViewCell page;
};

TEST_F(VideoPageTest, LocatedVideoRowsHeaderAndSummary) {
    showAndWait(kSamples + "/lake-evening.mov");
    VideoExifHeaderView* header = page.headerView();
    EXPECT_EQ(header->nameView()->name(), QStringLiteral("lake-evening.mov"));
    EXPECT_FALSE(header->nameView()->time().isEmpty());
    EXPECT_FALSE(header->imageView()->image().isNull());
    EXPECT_FALSE(header->playButton()->isHidden());
    EXPECT_TRUE(header->favButton()->isHidden());
    EXPECT_TRUE(header->revertButton()->isHidden());
    auto* givesAway = header->findChild<PrivacyLineView*>();
    ASSERT_NE(givesAway, nullptr);
    // isVisible() is true only when the ancestors are shown as well, so this depends on
    // page.show() in SetUp.
    EXPECT_TRUE(givesAway->isVisible());
    EXPECT_TRUE(givesAway->text().startsWith(QLatin1String("Gives away: Place")))
        << givesAway->text().toStdString();

    const QStringList summary = summaryTexts(header);
    EXPECT_EQ(summary.at(0),
              ValueManager::sizeStringWithBytes(static_cast<qint64>(page.model().video.fileSize)));
    EXPECT_EQ(summary.at(1), QStringLiteral("640 × 360"));
    EXPECT_EQ(summary.at(2), QStringLiteral("00:00:04"));

    // The map row, latitude, longitude, frame rate, then the container's rows.
    const QList<SectionValue>& rows = page.dataList();
    ASSERT_GE(rows.size(), 5);
    EXPECT_EQ(rows.at(0).title(), QStringLiteral("location"));
    TableView* table = page.tableview();
    EXPECT_EQ(table->rowHeight(0, 0), 200);
    for (int r = 1; r < rows.size(); ++r)
        EXPECT_EQ(table->rowHeight(0, r), 50) << r;
    auto* map = qobject_cast<MapTableViewCell*>(table->cellForRow(0, 0));
    ASSERT_NE(map, nullptr);
    // The same position as the latitude text below: 46 + 33/60 + 28.8/3600 = 46.558.
    EXPECT_NEAR(map->coordinate().latitude, 46.558, 1e-3);
    auto* latitude = qobject_cast<InfoTableViewCell*>(table->cellForRow(0, 1));
    ASSERT_NE(latitude, nullptr);
    EXPECT_EQ(latitude->detailTextLabel()->text(), QStringLiteral("46° 33′ 28.800″ N"));
    auto* longitude = qobject_cast<InfoTableViewCell*>(table->cellForRow(0, 2));
    ASSERT_NE(longitude, nullptr);
    EXPECT_EQ(longitude->detailTextLabel()->text(), QStringLiteral("7° 50′ 7.800″ E"));
    auto* fps = qobject_cast<InfoTableViewCell*>(table->cellForRow(0, 3));
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(fps->detailTextLabel()->text(), QStringLiteral("25.0 FPS"));
}

TEST_F(VideoPageTest, SummaryOfAMinuteAndAQuarterInFullHd) {
    QTemporaryDir dir;
    const QString path = dir.filePath("hd.mp4");
    // A constant 280 kbit/s for 75 s: 2,625,000 bytes of video.
    QProcess ffmpeg;
    // A flat colour compresses to almost nothing, so the CBR setting makes x264 pad the stream up
    // to the requested rate. Two frames per second keep the encode to 150 frames.
    ffmpeg.start("ffmpeg", {"-loglevel",
                            "error",
                            "-y",
                            "-f",
                            "lavfi",
                            "-i",
                            "color=c=0x336699:s=1920x1080:r=2:d=75",
                            "-c:v",
                            "libx264",
                            "-b:v",
                            "280k",
                            "-minrate",
                            "280k",
                            "-maxrate",
                            "280k",
                            "-bufsize",
                            "280k",
                            "-x264-params",
                            "nal-hrd=cbr:force-cfr=1",
                            "-pix_fmt",
                            "yuv420p",
                            path});
    // Also false when ffmpeg could not be started, so the test needs it on the PATH.
    ASSERT_TRUE(ffmpeg.waitForFinished(120000));
    ASSERT_EQ(ffmpeg.exitCode(), 0);
    showAndWait(path);
    // 2,625,000 / 1,048,576 is about 2.50, whereas decimal megabytes would give 2.6. The
    // container's own overhead has to stay small enough not to move the rounded figure.
    EXPECT_EQ(summaryTexts(page.headerView()), QStringList({"2.5 MB", "1920 × 1080", "00:01:15"}));
}

TEST_F(VideoPageTest, UnreadableVideoShowsTheEmptyVideo) {
    QTemporaryDir dir;
    const QString path = dir.filePath("broken.mov");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a movie at all");
    // Closing flushes the 18 bytes to disk before the page reads the file; the summary's "18 B"
    // counts on that.
    file.close();
    showAndWait(path);
    // The size on disk, and the reason where the poster frame would be.
    EXPECT_EQ(summaryTexts(page.headerView()), QStringList({"18 B", "0 × 0", "00:00:00"}));
    ASSERT_NE(page.model().error, ReadError::None);
    EXPECT_EQ(page.headerView()->imageView()->message(),
              "Cannot read: " + ReadErrors::text(page.model().error));
    // With no location and no container metadata, the frame rate is the sole row and moves up from
    // row 3 to row 0.
    ASSERT_EQ(page.dataList().size(), 1);
    auto* fps = qobject_cast<InfoTableViewCell*>(page.tableview()->cellForRow(0, 0));
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(fps->detailTextLabel()->text(), QStringLiteral("0.0 FPS"));
    // Nothing to play: no play button, and a play tap reports nothing.
    EXPECT_FALSE(page.model().ok());
    EXPECT_TRUE(page.headerView()->playButton()->isHidden());

    // The same page is used again to show that the error message and the hidden play button do not
    // carry over to a good video.
    page.prepareForReuse();
    showAndWait(kSamples + "/lake-evening.mov");
    EXPECT_TRUE(page.headerView()->imageView()->message().isEmpty());
    EXPECT_FALSE(page.headerView()->playButton()->isHidden());
}

TEST_F(VideoPageTest, LateResultForAnEarlierItemIsDropped) {
    const QString path = kSamples + "/lake-evening.mov";
    page.setIndex(0);
    // Not waited for on purpose: the load must still be pending when the page is reused.
    page.display({QUrl::fromLocalFile(path), {}, true});
    // Handed another item before the first load is back.
    page.prepareForReuse();
    page.setIndex(1);
    page.display(ProviderData());

    // A second load of the same file, started later, marks when the first must be back.
    std::atomic_bool done = false;
    const auto asset = AVAsset::assetWithURL(QUrl::fromLocalFile(path));
    asset->loadValuesAsynchronouslyForKeys(
        {"commonMetadata", "availableMetadataFormats", "metadata"}, [&done] { done = true; });
    ASSERT_TRUE(spinUntil([&done] { return done.load(); }));
    // The marker finishing does not mean the first result has been delivered to the page. These
    // rounds let queued events run, so that the checks below do not pass merely because nothing
    // had arrived yet.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(page.dataList().isEmpty());
    EXPECT_TRUE(page.headerView()->nameView()->name().isEmpty());
    EXPECT_EQ(page.tableview()->numberOfRowsInSection(0), 0);
}

TEST_F(VideoPageTest, ClearDataThenShowProgressFalseShowsThePlayButton) {
    // A header of its own, never shown. isHidden() reads the button's own state, whereas
    // isVisible() would be false throughout.
    VideoExifHeaderView header;
    header.clearData();
    EXPECT_TRUE(header.playButton()->isHidden());
    header.showProgress(false);
    EXPECT_FALSE(header.playButton()->isHidden());
    EXPECT_TRUE(header.imageView()->image().isNull());
}

TEST_F(VideoPageTest, TopInsetFollowsTheOffsetUpTo44) {
    // Offsets from 0 to 44 are negated, so 30 gives -30; 100 is capped at -44. A negative offset,
    // as with -5, gives the full -44 too.
    for (const auto& [offset, inset] : {std::pair{30.0, -30}, {100.0, -44}, {-5.0, -44}}) {
        page.scrollViewDidScroll(QPointF(0, offset));
        EXPECT_EQ(page.tableview()->contentInset().top(), inset) << offset;
    }
}

} // namespace
