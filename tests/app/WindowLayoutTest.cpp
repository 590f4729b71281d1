// The window's two layouts: a narrow window shows each page as one column, a wide one the
// picture whole beside the metadata panel; the switch happens live, on the page shown. The
// full view shows the current picture over the whole window.
#include "WidgetTestApp.h"

#include "app/ActionViewController.h"
#include "app/private/FullView.h"
#include "input/FileItemProvider.h"
#include "ui/CollectionView.h"
#include "ui/ImageExifHeaderView.h"
#include "ui/InfoCollectionViewCell.h"
#include "ui/PanelLayout.h"
#include "ui/VideoInfoCollectionViewCell.h"
#include "ui/private/PicturePane.h"
#include "ui/private/PictureView.h"
#include "ui/private/TableView.h"

#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace {

const QString kSamples = QStringLiteral(LUMIVANT_SAMPLES);

// Gives each path an item of its own with a single attachment, so the order of the file list is
// also the order of the pages.
InputItem fileItem(const QString& path) {
    InputItem item;
    item.attachments.append(std::make_shared<FileItemProvider>(QUrl::fromLocalFile(path)));
    return item;
}

// The ASSERT macros leave only this function, not the test that called it, which is why callers
// wrap it in ASSERT_NO_FATAL_FAILURE. An ffmpeg that cannot be started shows up as a failed wait,
// a bad command as a non-zero exit code.
void runFfmpeg(const QStringList& arguments) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + arguments);
    ASSERT_TRUE(ffmpeg.waitForFinished(120000));
    ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
}

class WindowLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { ensureWidgetApp(); }

    // Returns a shown window whose items have finished loading. A timeout is reported with EXPECT,
    // since a fatal ASSERT cannot be used in a function that returns a value, so the caller gets a
    // window even then.
    std::unique_ptr<ActionViewController> open(const QStringList& files, QSize size) {
        ActionViewController::Options options;
        options.appGroupSuite = QStringLiteral("lumivant-layout-test");
        options.presentPlayer = false;
        QList<InputItem> items;
        for (const QString& file : files)
            items.append(fileItem(file));
        auto window = std::make_unique<ActionViewController>(items, options);
        window->resize(size);
        window->show();
        ActionViewController* raw = window.get();
        EXPECT_TRUE(spinUntil([raw] { return !raw->isLoading(); }));
        return window;
    }

    // Turns without animation and flushes the pending pages so that the cell exists when it is
    // looked up, then waits for its content. The result can be null after a failure, so the wait
    // tests the pointer first.
    static CollectionViewCell* loadedPage(ActionViewController& window, int index) {
        window.turnToPage(index, false);
        window.collectionView()->flushPendingPages();
        CollectionViewCell* page = window.collectionView()->cellForItem(index);
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(page && spinUntil([page] { return page->isLoaded(); }));
        return page;
    }

    // Holds the generated media. Googletest builds a fresh fixture for each test, and the
    // directory is removed with it.
    QTemporaryDir m_dir;
};

// Where the picture pane draws its picture: inside the pane, with the picture's own shape.
void expectWhole(PicturePane* pane, double aspect) {
    ASSERT_FALSE(pane->image().isNull());
    const QRect drawn = pane->pictureRect();
    EXPECT_TRUE(pane->rect().contains(drawn)) << "drawn outside the pane";
    // The tolerance scales with the shape: 8.0 for the panorama allows 0.24 either way, 0.5625 for
    // the portrait movie about 0.017. Rounding to whole pixels needs some room.
    EXPECT_NEAR(double(drawn.width()) / drawn.height(), aspect, aspect * 0.03);
    // Fitted: it meets the area on one side at least.
    const int areaWidth = pane->width() - 2 * PicturePane::kMargin;
    // Across, the margin is taken off twice; down, only once, with the caption's height in place
    // of the second. Which side limits the fit depends on the shape, so the check below accepts
    // either.
    const int areaHeight = pane->height() - PicturePane::kMargin - PicturePane::kCaptionHeight;
    EXPECT_TRUE(std::abs(drawn.width() - areaWidth) <= 2 ||
                std::abs(drawn.height() - areaHeight) <= 2)
        << drawn.width() << "x" << drawn.height() << " in " << areaWidth << "x" << areaHeight;
}

} // namespace

// Starts one pixel below the wide threshold, scrolls into the rows, then resizes across the
// threshold and expects the same page object and the same row each time.
TEST_F(WindowLayoutTest, TheSwitchAtTheThresholdKeepsThePageAndTheRowRead) {
    auto window = open({kSamples + "/city-dusk.jpg", kSamples + "/alpine-lake.jpg",
                        kSamples + "/lake-evening.mov"},
                       QSize(PanelLayout::kWideWidth - 1, 900));
    auto* page = qobject_cast<InfoCollectionViewCell*>(loadedPage(*window, 1));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isWide());
    EXPECT_TRUE(page->headerView()->pictureShown());
    TableView* table = page->tableView();
    // Down into the rows, past the header and the map.
    table->setContentOffset(QPointF(0, 700));
    const TableView::ScrollAnchor before = table->scrollAnchor();
    // Without an anchored row the comparisons in the loop would prove nothing, so a negative
    // section stops the test here.
    ASSERT_GE(before.section, 0);

    // The threshold itself already counts as wide and one pixel less as narrow, so the first two
    // steps cross it in both directions. The event loop is not spun between the resize and the
    // checks, so the switch has to be complete when resize() returns.
    for (const int width : {PanelLayout::kWideWidth, PanelLayout::kWideWidth - 1, 1600}) {
        window->resize(width, 900);
        EXPECT_EQ(window->currentIndex(), 1u) << width;
        EXPECT_EQ(window->collectionView()->cellForItem(1), page) << "the page was made anew";
        EXPECT_EQ(page->isWide(), width >= PanelLayout::kWideWidth) << width;
        EXPECT_EQ(page->headerView()->pictureShown(), !page->isWide());
        EXPECT_EQ(page->picturePane()->isVisible(), page->isWide());
        const TableView::ScrollAnchor after = table->scrollAnchor();
        EXPECT_EQ(after.section, before.section) << width;
        EXPECT_EQ(after.row, before.row) << width;
        EXPECT_TRUE(page->isLoaded());
    }
    // Wide: the panel keeps the width the window's layout gives it, and paging turns both
    // panes (the next page has its own picture pane, in the same layout).
    EXPECT_EQ(table->width(), window->panelLayout()->panelWidthFor(page->width()));
    EXPECT_EQ(page->picturePane()->position(), QStringLiteral("2 of 3"));
    EXPECT_EQ(page->picturePane()->name(), QStringLiteral("alpine-lake.jpg"));
    auto* video = qobject_cast<VideoInfoCollectionViewCell*>(loadedPage(*window, 2));
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->isWide());
    EXPECT_TRUE(video->picturePane()->isVisible());
    EXPECT_EQ(video->picturePane()->position(), QStringLiteral("3 of 3"));
    // The panel's width is shared and limited.
    window->panelLayout()->setPanelWidth(100);
    EXPECT_EQ(video->tableview()->width(), PanelLayout::kMinPanelWidth);
    window->panelLayout()->setPanelWidth(450);
    EXPECT_EQ(video->tableview()->width(), 450);
}

TEST_F(WindowLayoutTest, ThePicturePaneShowsAPanoramaAndAPortraitVideoWhole) {
    const QString panorama = m_dir.filePath("panorama.jpg");
    ASSERT_NO_FATAL_FAILURE(
        runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=4000x500", "-frames:v", "1", panorama}));
    // As a phone stores a portrait movie: the frames on their side, turned by the track.
    const QString lying = m_dir.filePath("lying.mov");
    const QString portrait = m_dir.filePath("portrait.mov");
    ASSERT_NO_FATAL_FAILURE(
        runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=1280x720:duration=1", "-c:v", "libx264",
                   "-preset", "ultrafast", "-pix_fmt", "yuv420p", lying}));
    // Copies the stream without encoding it again: the frames stay 1280 by 720 and the turn is
    // given as stream metadata. Drawn upright the movie is 720 by 1280, a ratio of 0.5625;
    // ignoring the turn would give 1.78.
    ASSERT_NO_FATAL_FAILURE(
        runFfmpeg({"-i", lying, "-c", "copy", "-metadata:s:v:0", "rotate=90", portrait}));

    auto window = open({panorama, portrait}, QSize(1600, 1000));
    CollectionViewCell* photo = loadedPage(*window, 0);
    ASSERT_TRUE(photo->isWide());
    expectWhole(photo->picturePane(), 4000.0 / 500.0);
    CollectionViewCell* movie = loadedPage(*window, 1);
    ASSERT_TRUE(movie->isWide());
    expectWhole(movie->picturePane(), 720.0 / 1280.0);
    // The same pictures in the full view: whole too.
    window->openFullView();
    FullView* full = window->fullView();
    ASSERT_TRUE(full->isOpen());
    const QRectF drawn = full->pictureRect();
    EXPECT_TRUE(QRectF(full->rect()).adjusted(-1, -1, 1, 1).contains(drawn));
    EXPECT_NEAR(drawn.width() / drawn.height(), 720.0 / 1280.0, 0.02);
}

TEST_F(WindowLayoutTest, TheFullViewOpensZoomsAndClosesByKeyboard) {
    for (const QSize size : {QSize(420, 900), QSize(1400, 900)}) {
        auto window = open({kSamples + "/alpine-lake.jpg", kSamples + "/city-dusk.jpg"}, size);
        ASSERT_NE(loadedPage(*window, 0), nullptr);
        window->activateWindow();
        window->setFocus();
        FullView* full = window->fullView();
        QTest::keyClick(window.get(), Qt::Key_Return);
        ASSERT_TRUE(full->isOpen()) << size.width();
        EXPECT_EQ(full->geometry(), window->rect());
        EXPECT_TRUE(full->isFitted());
        // The file's own pixels arrive off the GUI thread: 1600 x 1200.
        EXPECT_TRUE(spinUntil([full] { return full->image().width() == 1600; }));
        // At zoom 1.0 one picture pixel covers one device pixel, so the logical width is 1600
        // divided by the device pixel ratio, 800 at a ratio of 2. This holds only once the
        // full-size image has arrived, hence the wait before it.
        QTest::keyClick(full, Qt::Key_1);
        EXPECT_FALSE(full->isFitted());
        EXPECT_DOUBLE_EQ(full->zoom(), 1.0);
        EXPECT_NEAR(full->pictureRect().width(), 1600 / full->devicePixelRatioF(), 0.5);
        QTest::keyClick(full, Qt::Key_Plus);
        EXPECT_GT(full->zoom(), 1.0);
        QTest::keyClick(full, Qt::Key_0);
        EXPECT_TRUE(full->isFitted());
        // The next page's picture follows a turn.
        QTest::keyClick(full, Qt::Key_Right);
        // The image follows the turn later, so index and size are polled together. 1200 by 1600
        // tells this picture from the first one, which is 1600 by 1200.
        EXPECT_TRUE(spinUntil([&] {
            return window->currentIndex() == 1 && full->isOpen() && full->image().width() == 1200 &&
                   full->image().height() == 1600;
        })) << full->image().width()
            << "x" << full->image().height();
        QTest::keyClick(full, Qt::Key_Escape);
        EXPECT_FALSE(full->isOpen());
    }
}
