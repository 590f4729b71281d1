/*
 * Drives the main window through its public surface: input items go in, the event loop is spun
 * until they have loaded, and the pages, title, clipboard, stored asset list and signals that come
 * out are checked. The window tests share open(), and a page has to be turned to and flushed
 * before its cell is looked up. Scripted attachments replace real files where the order or the
 * result of a load matters. Other tests cover what surrounds the window: the library index, the
 * hand-off between two launches, the stored list and the program run as a separate process.
 */
#include "WidgetTestApp.h"

#include "app/ActionViewController.h"
#include "app/WindowLauncher.h"
#include "app/private/AppGroupStore.h"
#include "app/private/NavigationBar.h"
#include "desktop/SingleInstance.h"
#include "input/FileItemProvider.h"
#include "platform/ImageSource.h"
#include "settings/SettingInstance.h"
#include "share/DictionaryMerge.h"
#include "ui/CollectionView.h"
#include "ui/HUD.h"
#include "ui/ImageMemoryCache.h"
#include "ui/InfoCollectionViewCell.h"
#include "ui/VideoInfoCollectionViewCell.h"
#include "ui/private/TableView.h"
#include "ui/private/VideoExifHeaderView.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QToolButton>

#include <atomic>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace {

const QString kSamples = QStringLiteral(LUMIVANT_SAMPLES);

// An attachment whose load the test scripts: what it is registered as, what it loads as,
// and what it waits for before it completes (on a thread of its own).
class ScriptedProvider : public ItemProvider {
public:
    // A null item plays a load that failed. With conforms set to false the provider still lists
    // its type but denies conforming to it, which is how a test gets an attachment the window
    // skips.
    ScriptedProvider(QString type, QVariant item, bool conforms = true)
        : m_type(std::move(type)), m_item(std::move(item)), m_conforms(conforms) {}
    QStringList registeredTypeIdentifiers() const override { return {m_type}; }
    bool hasItemConformingToTypeIdentifier(const QString& type) const override {
        return m_conforms && type == m_type;
    }
    // The requested type is ignored: whatever is asked for, the scripted item is delivered.
    void loadItemForTypeIdentifier(const QString&,
                                   std::function<void(const QVariant&)> completion) override {
        // The thread is detached and may outlive the provider, so it captures copies of the
        // members and not the object itself. For the same reason waitFor and signal must be set
        // before the load starts; a later change would not reach a running thread.
        std::thread([item = m_item, wait = waitFor, done = signal, completion] {
            if (wait)
                wait->acquire();
            // The completion runs on this worker thread, and the signal is released only after it
            // has returned. A provider waiting on that semaphore therefore completes strictly
            // later.
            completion(item);
            if (done)
                done->release();
        }).detach();
    }

    // Both are null by default, and the load then completes as soon as its thread runs. Giving one
    // provider's signal to another as waitFor chains the two loads; a waitFor that nobody releases
    // blocks its thread for good.
    std::shared_ptr<QSemaphore> waitFor;
    std::shared_ptr<QSemaphore> signal;

private:
    QString m_type;
    QVariant m_item;
    bool m_conforms;
};

InputItem fileItem(const QString& path) {
    InputItem item;
    item.attachments.append(std::make_shared<FileItemProvider>(QUrl::fromLocalFile(path)));
    return item;
}

// The suite name is where these windows store their asset list, so a test that reads the list back
// has to use the same one. Without folders the window has no library to match against.
ActionViewController::Options testOptions(const QStringList& libraryFolders = {}) {
    ActionViewController::Options options;
    options.libraryFolders = libraryFolders;
    options.appGroupSuite = QStringLiteral("lumivant-window-test");
    options.presentPlayer = false;
    return options;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { ensureWidgetApp(); }

    // Shows the window and spins until the items have loaded. The list may be empty, which gives a
    // window without pages. A timeout is only recorded, because a function that returns a value
    // cannot use ASSERT, so tests check the number of photos themselves before they index into
    // them.
    std::unique_ptr<ActionViewController>
    open(QList<InputItem> items, ActionViewController::Options options = testOptions()) {
        auto window = std::make_unique<ActionViewController>(std::move(items), std::move(options));
        window->resize(420, 900);
        window->show();
        ActionViewController* raw = window.get();
        EXPECT_TRUE(spinUntil([raw] { return !raw->isLoading(); }));
        return window;
    }
};

TEST_F(WindowTest, TwoAttachmentsOrTwoItemsGiveTwoPages) {
    // One item with two attachments must give the same number of pages as two items with one
    // attachment each: pages are counted by attachment, not by item.
    InputItem both;
    both.attachments.append(
        std::make_shared<FileItemProvider>(QUrl::fromLocalFile(kSamples + "/alpine-lake.jpg")));
    both.attachments.append(
        std::make_shared<FileItemProvider>(QUrl::fromLocalFile(kSamples + "/lake-evening.mov")));
    auto window = open({both});
    ASSERT_EQ(window->photos().size(), 2);
    EXPECT_EQ(window->collectionView()->numberOfItems(), 2);
    EXPECT_FALSE(window->photos().at(0).isVideo);
    EXPECT_TRUE(window->photos().at(1).isVideo);

    auto separate =
        open({fileItem(kSamples + "/alpine-lake.jpg"), fileItem(kSamples + "/city-dusk.jpg")});
    ASSERT_EQ(separate->photos().size(), 2);
    EXPECT_EQ(separate->title(), QStringLiteral("alpine-lake.jpg"));
}

TEST_F(WindowTest, PagesFollowTheInputOrderWhateverOrderLoadsComplete) {
    auto first = std::make_shared<ScriptedProvider>(
        "public.jpeg", QVariant(QUrl::fromLocalFile(kSamples + "/alpine-lake.jpg")));
    auto second = std::make_shared<ScriptedProvider>(
        "public.jpeg", QVariant(QUrl::fromLocalFile(kSamples + "/city-dusk.jpg")));
    // The first load waits until the second has completed.
    first->waitFor = std::make_shared<QSemaphore>(0);
    // Both names share one semaphore that starts at zero. The first load blocks on it until the
    // second has completed and released it, so the completions arrive as second, first, while the
    // pages must still read alpine-lake, city-dusk.
    second->signal = first->waitFor;
    InputItem a, b;
    a.attachments.append(first);
    b.attachments.append(second);
    auto window = open({a, b});
    ASSERT_EQ(window->photos().size(), 2);
    EXPECT_EQ(window->photos().at(0).title(), QStringLiteral("alpine-lake.jpg"));
    EXPECT_EQ(window->photos().at(1).title(), QStringLiteral("city-dusk.jpg"));
}

TEST_F(WindowTest, FailedLoadGivesAnEmptyPageAndSkippedProviderNone) {
    InputItem item;
    // Three attachments, two pages: the null item is a failed load and keeps its place as an empty
    // page, the next one does not conform to its own type and is dropped, and the real file
    // follows at index 1.
    item.attachments.append(std::make_shared<ScriptedProvider>("public.jpeg", QVariant()));
    item.attachments.append(std::make_shared<ScriptedProvider>(
        "public.jpeg", QVariant(QUrl::fromLocalFile(kSamples + "/x.jpg")), false));
    item.attachments.append(
        std::make_shared<FileItemProvider>(QUrl::fromLocalFile(kSamples + "/city-dusk.jpg")));
    auto window = open({item});
    ASSERT_EQ(window->photos().size(), 2);
    EXPECT_TRUE(window->photos().at(0).url.isEmpty());
    EXPECT_TRUE(window->photos().at(0).title().isEmpty());
    EXPECT_FALSE(window->photos().at(0).asset.has_value());

    window->collectionView()->flushPendingPages();
    auto* empty = qobject_cast<InfoCollectionViewCell*>(window->collectionView()->cellForItem(0));
    ASSERT_NE(empty, nullptr);
    // A page without a file counts as loaded straight away and has no sections, so there is
    // nothing to wait for here. The page after it reads a real file and needs the wait.
    EXPECT_TRUE(empty->isLoaded());
    EXPECT_EQ(empty->tableView()->numberOfSections(), 0);
    auto* next = qobject_cast<InfoCollectionViewCell*>(window->collectionView()->cellForItem(1));
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(spinUntil([next] { return next->isLoaded(); }));
    EXPECT_GT(next->tableView()->numberOfSections(), 0);
}

TEST_F(WindowTest, Classification) {
    // Types are compared exactly as written. A trailing space or upper case is enough to make a
    // type not a video, while audio types do count as video because they share that page class.
    const struct {
        const char* type;
        bool video;
    } cases[] = {{"public.mpeg-4", true},
                 {"public.mpeg-4-audio", true},
                 {"com.apple.quicktime-movie", true},
                 {"public.audio", true},
                 {"public.midi-audio", true},
                 {"public.jpeg", false},
                 {"public.heic", false},
                 {"public.mpeg-4 ", false},
                 {"PUBLIC.MOVIE", false},
                 {"org.matroska.mkv", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ActionViewController::isVideo(c.type), c.video) << c.type;

    // Real files: an audio file gets a video page too.
    QTemporaryDir dir;
    const QString wav = dir.filePath("tone.wav");
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i",
                            "sine=frequency=440:duration=1", wav});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000));
    auto window = open({fileItem(kSamples + "/city-dusk.jpg"),
                        fileItem(kSamples + "/lake-evening.mov"), fileItem(wav)});
    ASSERT_EQ(window->photos().size(), 3);
    EXPECT_FALSE(window->photos().at(0).isVideo);
    EXPECT_TRUE(window->photos().at(1).isVideo);
    EXPECT_TRUE(window->photos().at(2).isVideo);
    window->collectionView()->flushPendingPages();
    // The cast tells the two page classes apart: it gives null when the cell is of the other
    // class. The third page lies two turns away, so it is turned to and flushed before its cell is
    // asked for.
    EXPECT_NE(qobject_cast<InfoCollectionViewCell*>(window->collectionView()->cellForItem(0)),
              nullptr);
    window->turnToPage(2, false);
    window->collectionView()->flushPendingPages();
    EXPECT_NE(qobject_cast<VideoInfoCollectionViewCell*>(window->collectionView()->cellForItem(2)),
              nullptr);
}

TEST_F(WindowTest, CurrentPageAndTitleFollowEveryTurn) {
    auto window =
        open({fileItem(kSamples + "/alpine-lake.jpg"), fileItem(kSamples + "/city-dusk.jpg"),
              fileItem(kSamples + "/lake-evening.mov")});
    EXPECT_EQ(window->currentIndex(), 0u);
    window->turnToPage(2, false);
    EXPECT_EQ(window->currentIndex(), 2u);
    EXPECT_EQ(window->title(), QStringLiteral("lake-evening.mov"));
    window->turnToPage(0, false);
    EXPECT_EQ(window->currentIndex(), 0u);
    EXPECT_EQ(window->title(), QStringLiteral("alpine-lake.jpg"));

    // A mouse drag to the left turns one page.
    CollectionView* pager = window->collectionView();
    QWidget* target = pager->cellForItem(0);
    ASSERT_NE(target, nullptr);
    // Sends the event straight to the page widget, with the global position worked out from the
    // same local point so that the two agree. The buttons argument is what is held down after the
    // event, hence none on release.
    const auto send = [&](QEvent::Type type, QPointF pos, Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, target->mapToGlobal(pos), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    };
    // The drag runs from x = 300 to x = 100 in twenty moves of ten pixels, with two pixels of
    // vertical drift. That is 200 of the window's 420 pixels, a little under half a page, and it
    // must still turn the page.
    send(QEvent::MouseButtonPress, {300, 600}, Qt::LeftButton);
    for (int x = 290; x >= 100; x -= 10)
        send(QEvent::MouseMove, {double(x), 602}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {100, 602}, Qt::NoButton);
    // The index and title already change on release, while the pager may still be sliding. Its own
    // current page is compared only after the animation has ended.
    EXPECT_EQ(window->currentIndex(), 1u);
    EXPECT_EQ(window->title(), QStringLiteral("city-dusk.jpg"));
    ASSERT_TRUE(spinUntil([pager] { return !pager->isAnimating(); }));
    EXPECT_EQ(pager->currentPage(), 1);
}

TEST_F(WindowTest, AppActionStoresTheMatchingAssetsInItemOrder) {
    QTemporaryDir library;
    QDir(library.path()).mkpath("2019");
    // Only the names of the library files matter for the match, so they are created empty. One
    // lies in a subfolder, which the search has to enter.
    for (const char* name : {"IMG_0001.HEIC", "2019/trip.png", "unrelated.jpg"}) {
        QFile file(library.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QTemporaryDir shared;
    // IMG_0001.JPG finds IMG_0001.HEIC because the extension does not count. A name is cut at its
    // first dot, so trip.2019.jpg is looked up as trip and finds trip.png. The middle file has no
    // partner and must leave no gap in the list.
    for (const char* name : {"IMG_0001.JPG", "nomatch.jpg", "trip.2019.jpg"})
        ASSERT_TRUE(QFile::copy(kSamples + "/city-dusk.jpg", shared.filePath(name)));

    QUrl opened;
    bool handled = true;
    auto options = testOptions({library.path()});
    // The handler captures these locals by reference, so the test can change its answer later
    // through handled. They are declared before the window and so outlive it.
    options.openURL = [&opened, &handled](const QUrl& url) {
        opened = url;
        return handled;
    };
    auto window =
        open({fileItem(shared.filePath("IMG_0001.JPG")), fileItem(shared.filePath("nomatch.jpg")),
              fileItem(shared.filePath("trip.2019.jpg"))},
             options);
    bool completed = false;
    QObject::connect(window.get(), &ActionViewController::requestCompleted,
                     [&completed] { completed = true; });
    QStringList requested;
    QObject::connect(window.get(), &ActionViewController::libraryWindowRequested,
                     [&requested](const QStringList& files) { requested = files; });
    // The button does not wait for the library index or the list being written.
    window->appAction();
    ASSERT_TRUE(spinUntil([&opened] { return !opened.isEmpty(); }));
    // Canonical paths are compared because the temporary directory may itself be reached through a
    // symbolic link. The order is that of the window's items, not of the library.
    const QStringList expected = {QFileInfo(library.filePath("IMG_0001.HEIC")).canonicalFilePath(),
                                  QFileInfo(library.filePath("2019/trip.png")).canonicalFilePath()};
    // The list is read as soon as the URL handler has been called, so it must be stored before the
    // URL is opened; whoever answers the scheme would otherwise find an old list.
    EXPECT_EQ(AppGroupStore::assetList(options.appGroupSuite), expected);
    EXPECT_EQ(opened, QUrl(QStringLiteral("exif://")));
    EXPECT_TRUE(requested.isEmpty());
    // The window keeps its pages: the library opens beside it.
    EXPECT_FALSE(completed);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->photos().size(), 3);

    // With no handler for the scheme the library opens in a window of this process.
    handled = false;
    // The wait is on the requested files this time, as opened still holds the URL from the first
    // press.
    window->appAction();
    ASSERT_TRUE(spinUntil([&requested] { return !requested.isEmpty(); }));
    EXPECT_EQ(requested, expected);

    // Without a library the list is stored empty, nothing opens and the window says so.
    opened.clear();
    requested.clear();
    auto noLibrary = testOptions({});
    // The suite is the same as before, so the two paths stored above are still there. An empty
    // list afterwards shows that a press without matches overwrites the old list and does not just
    // leave it alone.
    noLibrary.openURL = options.openURL;
    auto lone = open({fileItem(shared.filePath("IMG_0001.JPG"))}, noLibrary);
    lone->appAction();
    ASSERT_TRUE(spinUntil([&lone] { return lone->findChild<QMessageBox*>() != nullptr; }));
    EXPECT_TRUE(AppGroupStore::assetList(options.appGroupSuite).isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(requested.isEmpty());
    const auto boxes = lone->findChildren<QMessageBox*>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first()->text(), Localizer::text(QStringLiteral("NoLibraryMatch")));
}

TEST_F(WindowTest, LibraryIndexKeepsTheLatestAssetOfABaseName) {
    const QDateTime day(QDate(2020, 1, 1), QTime(12, 0));
    // Two assets share the base name IMG_1. The newer one is added first, so an index that simply
    // let the last entry win would return the JPG; the date has to decide.
    LibraryIndex index;
    index.addAssets({{"/b/IMG_1.HEIC", "IMG_1.HEIC", day.addDays(1)},
                     {"/a/IMG_1.JPG", "IMG_1.JPG", day},
                     {"/c/trip.png", "trip.png", day}});
    EXPECT_EQ(index.assetForFileName("IMG_1.jpeg")->localIdentifier,
              QStringLiteral("/b/IMG_1.HEIC"));
    EXPECT_EQ(index.assetForFileName("trip.2019.jpg")->localIdentifier,
              QStringLiteral("/c/trip.png"));
    EXPECT_FALSE(index.assetForFileName("IMG_2.JPG").has_value());
}

TEST_F(WindowTest, PagesAreReusedAndLateRepliesMatchTheirIndex) {
    QList<InputItem> items;
    // Every third item is a movie, at indexes 2, 5, 8 and 11, so pages of both classes are built
    // and reused on the way through.
    for (int i = 0; i < 12; ++i)
        items.append(fileItem(kSamples + (i % 3 == 2 ? "/lake-evening.mov" : "/alpine-lake.jpg")));
    auto window = open(items);
    CollectionView* pager = window->collectionView();
    for (int i = 0; i < 12; ++i) {
        window->turnToPage(i, false);
        pager->flushPendingPages();
        CollectionViewCell* page = pager->cellForItem(i);
        ASSERT_NE(page, nullptr);
        // A reused page has to carry the index and the tag of its new place; either one left over
        // from its former item would let a late reply land on the wrong page.
        EXPECT_EQ(page->index(), i);
        EXPECT_EQ(page->tag(), i);
        ASSERT_TRUE(spinUntil([page] { return page->isLoaded(); }));
        // The page on screen, its neighbours and the few waiting for reuse.
        EXPECT_LE(pager->pageObjectCount(), 6);
    }
    // The way back does not wait for the pages to load, so turns overtake loads that are still
    // running. The number of page objects must stay within the same bound.
    for (int i = 11; i >= 0; --i) {
        window->turnToPage(i, false);
        pager->flushPendingPages();
        EXPECT_LE(pager->pageObjectCount(), 6);
    }
}

TEST_F(WindowTest, DoneEmptiesTheImageCacheAndReturnsTheInputItems) {
    auto window = open({fileItem(kSamples + "/alpine-lake.jpg")});
    // The cache is shared by the whole process. An entry is put in first so that the count of zero
    // at the end shows a real clearing and not a cache that was empty anyway.
    ImageMemoryCache::sharedCache().setObject("x", QImage(4, 4, QImage::Format_RGB32));
    EXPECT_EQ(ImageMemoryCache::sharedCache().totalCostLimit(), 10 * 1024 * 1024);
    EXPECT_EQ(ImageMemoryCache::sharedCache().countLimit(), 10);
    // Starts at -1 so that a signal that never came differs from one with an empty list. It is
    // checked right after cancelAction(), so the signal has to be sent within that call.
    int returned = -1;
    QObject::connect(window.get(), &ActionViewController::requestCompleted,
                     [&returned](const QList<InputItem>& items) { returned = items.size(); });
    window->cancelAction();
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(ImageMemoryCache::sharedCache().count(), 0);
}

TEST_F(WindowTest, CopyPutsTheMetadataTextOnTheClipboard) {
    auto window =
        open({fileItem(kSamples + "/lake-evening.mov"), fileItem(kSamples + "/alpine-lake.jpg")});
    // A known text is placed first so that the wait below can tell when the copy has replaced it.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // A movie's page text: its figures and rows, as --copy-text prints it.
    window->copyData();
    ASSERT_TRUE(spinUntil([] { return QGuiApplication::clipboard()->text() != "before"; }));
    const QString movieText = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(movieText.startsWith(QStringLiteral("\r\n"))) << movieText.toStdString();
    EXPECT_TRUE(movieText.contains(QStringLiteral("\r\n") + Localizer::text("TimeLength") +
                                   QStringLiteral(": 00:00:04")))
        << movieText.toStdString();
    EXPECT_TRUE(movieText.contains(QStringLiteral(": Evening by the lake")));
    ASSERT_TRUE(spinUntil([&window] { return window->findChildren<HUD*>().size() == 1; }));
    // The next wait looks for any HUD, so the first one has to go or it would be satisfied at
    // once. findChildren() returns a list of its own, which the deletions do not disturb.
    for (HUD* hud : window->findChildren<HUD*>())
        delete hud;

    window->turnToPage(1, false);
    window->copyData();
    // The page builds its model off the GUI thread; the text follows once it is there.
    ASSERT_TRUE(spinUntil([&window] { return !window->findChildren<HUD*>().isEmpty(); }));
    // The expected text is built here from the file's own properties, independently of the page.
    // It is compared after the HUD has appeared, so the clipboard must be filled before the
    // message is shown.
    const auto source =
        ImageSource::createWithURL(QUrl::fromLocalFile(kSamples + "/alpine-lake.jpg"));
    ASSERT_NE(source, nullptr);
    const QString expected =
        DictionaryMerge::textWithDictionary(source->copyPropertiesAtIndex(0)->map());
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    const auto huds = window->findChildren<HUD*>();
    ASSERT_EQ(huds.size(), 1);
    EXPECT_EQ(huds.first()->text(), Localizer::text(QStringLiteral("SuccessCopy")));
}

TEST_F(WindowTest, PlayRequestCarriesTheMovieURL) {
    auto window = open({fileItem(kSamples + "/lake-evening.mov")});
    window->collectionView()->flushPendingPages();
    auto* page =
        qobject_cast<VideoInfoCollectionViewCell*>(window->collectionView()->cellForItem(0));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([page] { return page->isLoaded(); }));
    QUrl played;
    QObject::connect(window.get(), &ActionViewController::playRequested,
                     [&played](const QUrl& url) { played = url; });
    page->headerView()->playButton()->click();
    EXPECT_EQ(played, QUrl::fromLocalFile(kSamples + "/lake-evening.mov"));
}

TEST_F(WindowTest, APlaylistIsNotHandedToThePlayer) {
    // An HLS playlist named like a movie, naming another local movie.
    QTemporaryDir dir;
    QFile playlist(dir.filePath(QStringLiteral("clip.mp4")));
    ASSERT_TRUE(playlist.open(QIODevice::WriteOnly));
    playlist.write("#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" +
                   QUrl::fromLocalFile(kSamples + "/lake-evening.mov").toEncoded() +
                   "\n#EXT-X-ENDLIST\n");
    // Closing writes the buffered text to disk; the window reads the file by its path and needs it
    // complete.
    playlist.close();
    auto window = open({fileItem(playlist.fileName()), fileItem(kSamples + "/lake-evening.mov")});
    // Collects a list and not just the last URL, so a play request for the playlist would show up
    // as an extra entry ahead of the movie's.
    QList<QUrl> played;
    QObject::connect(window.get(), &ActionViewController::playRequested,
                     [&played](const QUrl& url) { played.append(url); });
    CollectionView* pager = window->collectionView();
    for (int i = 0; i < 2; ++i) {
        window->turnToPage(i, false);
        pager->flushPendingPages();
        auto* page = qobject_cast<VideoInfoCollectionViewCell*>(pager->cellForItem(i));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(spinUntil([page] { return page->isLoaded(); }));
        // The playlist's page offers no play button; pressed anyway, it plays nothing.
        EXPECT_EQ(page->headerView()->playButton()->isHidden(), i == 0);
        // click() works on a hidden button as well, since only a disabled one ignores it. Hiding
        // alone is therefore not enough, and the page itself must refuse to play.
        page->headerView()->playButton()->click();
    }
    EXPECT_EQ(played, QList<QUrl>{QUrl::fromLocalFile(kSamples + "/lake-evening.mov")});
}

// Files that arrive later (a drop, Ctrl+O, a second launch) are added and the first of them
// becomes the current page; a file already open is not added again, its page is shown.
TEST_F(WindowTest, ArrivingFilesAreAppendedAndTurnedToOnce) {
    auto window = open({fileItem(kSamples + "/alpine-lake.jpg")});
    // A single page shows no position; the label gets its text once there is more than one.
    EXPECT_TRUE(window->navigationBar()->positionLabel()->isHidden());
    ActionViewController* raw = window.get();
    // A plain path and a file URL are mixed on purpose: both forms must be accepted as arguments.
    window->appendInputItems(
        InputItem::fromArguments({kSamples + "/city-dusk.jpg",
                                  QUrl::fromLocalFile(kSamples + "/lake-evening.mov").toString()}));
    ASSERT_TRUE(spinUntil([raw] { return !raw->isLoading(); }));
    ASSERT_EQ(window->photos().size(), 3);
    EXPECT_EQ(window->photos().at(2).title(), QStringLiteral("lake-evening.mov"));
    // The current page moves to the first of the new files, index 1, not to the last one added.
    EXPECT_EQ(window->currentIndex(), 1u);
    EXPECT_EQ(window->title(), QStringLiteral("city-dusk.jpg"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("city-dusk.jpg \u2014 Lumivant"));
    EXPECT_EQ(window->navigationBar()->positionLabel()->text(), QStringLiteral("2 of 3"));

    // The first photo again, under another spelling of its path, with a new one.
    QTemporaryDir dir;
    // The copy has the same content as city-dusk.jpg but another path and counts as new, so files
    // are told apart by where they are and not by what they contain.
    const QString fresh = dir.filePath("fresh.jpg");
    ASSERT_TRUE(QFile::copy(kSamples + "/city-dusk.jpg", fresh));
    window->appendInputItems(InputItem::fromArguments(
        {kSamples + "/../samples/alpine-lake.jpg", fresh, kSamples + "/city-dusk.jpg"}));
    ASSERT_TRUE(spinUntil([raw] { return !raw->isLoading(); }));
    ASSERT_EQ(window->photos().size(), 4);
    EXPECT_EQ(window->photos().at(3).title(), QStringLiteral("fresh.jpg"));
    // Of the three arguments only fresh.jpg is added, which makes four pages. The first argument
    // is already open as page 0, so the window turns there and not to the new page.
    EXPECT_EQ(window->currentIndex(), 0u);
    EXPECT_EQ(window->navigationBar()->positionLabel()->text(), QStringLiteral("1 of 4"));
}

// Every button a user can reach says what it is and what it does; Share and the app button
// wait for a page.
TEST_F(WindowTest, ButtonsHaveNamesAndTooltipsAndWaitForAPage) {
    auto empty = open({});
    EXPECT_FALSE(empty->navigationBar()->shareButton()->isEnabled());
    EXPECT_FALSE(empty->navigationBar()->appButton()->isEnabled());
    EXPECT_EQ(empty->navigationBar()->appButton()->toolTip(),
              QStringLiteral("Show my photos and videos"));

    auto window =
        open({fileItem(kSamples + "/alpine-lake.jpg"), fileItem(kSamples + "/lake-evening.mov")});
    EXPECT_TRUE(window->navigationBar()->shareButton()->isEnabled());
    EXPECT_TRUE(window->navigationBar()->appButton()->isEnabled());
    CollectionView* pager = window->collectionView();
    pager->flushPendingPages();
    // A photo's section headers hold buttons that exist only once its rows are there, so both
    // pages are loaded before the buttons are gathered.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(spinUntil([&] { return pager->cellForItem(i)->isLoaded(); }));
    int checked = 0;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // Skips what a user cannot reach: buttons hidden within the window and those that take no
        // focus. The count kept beside it makes the test fail if the loop finds hardly any.
        if (!button->isVisibleTo(window.get()) || button->focusPolicy() == Qt::NoFocus)
            continue;
        ++checked;
        EXPECT_FALSE(button->accessibleName().isEmpty()) << button->metaObject()->className();
        EXPECT_FALSE(button->toolTip().isEmpty()) << button->accessibleName().toStdString();
    }
    // The bar's three, the photo's section headers, the movie's play button.
    EXPECT_GT(checked, 6);

    // The Open dialog: the supported types first, then everything.
    const QStringList filters = ActionViewController::openFileFilters();
    ASSERT_EQ(filters.size(), 2);
    for (const char* pattern : {"*.jpg", "*.heic", "*.png", "*.mov", "*.mp4", "*.m4a", "*.mp3"})
        EXPECT_TRUE(filters.first().contains(QLatin1String(pattern))) << pattern;
    EXPECT_EQ(filters.last(), QStringLiteral("All files (*)"));
}

TEST_F(WindowTest, AFolderOpensAsItsMediaFilesTheFirstPageAtOnce) {
    QTemporaryDir dir;
    // More pictures than one run of pages, in natural order; a note, a hidden picture and a
    // subfolder that the folder does not stand for.
    for (int i = 1; i <= 150; ++i)
        ASSERT_TRUE(QFile::link(kSamples + "/alpine-lake.jpg",
                                dir.filePath(QStringLiteral("img%1.jpg").arg(i))));
    // The folder offers 150 pictures and this movie, 151 pages in all. The pictures are links to
    // one and the same file yet each must get its page, so a link is not followed when looking for
    // duplicates.
    ASSERT_TRUE(QFile::link(kSamples + "/lake-evening.mov", dir.filePath("clip.mov")));
    ASSERT_TRUE(QFile::link(kSamples + "/city-dusk.jpg", dir.filePath(".hidden.jpg")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    ASSERT_TRUE(QFile::link(kSamples + "/city-dusk.jpg", dir.filePath("sub/inner.jpg")));
    QFile note(dir.filePath("notes.txt"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("not a picture\n");
    note.close();

    auto window = open({fileItem(kSamples + "/city-dusk.jpg")});
    // Records the number of photos at each publication. The connection is made after open() has
    // returned, so the first entry belongs to the folder.
    QList<qsizetype> shown;
    ActionViewController* raw = window.get();
    QObject::connect(raw, &ActionViewController::itemsPublished,
                     [raw, &shown] { shown.append(raw->photos().size()); });
    // As a drop or a second launch hands it over.
    window->appendInputItems(InputItem::fromArguments({dir.path()}));
    ASSERT_TRUE(spinUntil([raw] { return !raw->isLoading(); }));

    ASSERT_EQ(window->photos().size(), 152);
    // The folder's first page came on its own, before the rest of the folder.
    ASSERT_GT(shown.size(), 1);
    // One photo was open already, and the folder's first page makes two.
    EXPECT_EQ(shown.first(), 2);
    EXPECT_EQ(window->photos().at(1).title(), QStringLiteral("clip.mov"));
    EXPECT_TRUE(window->photos().at(1).isVideo);
    EXPECT_EQ(window->photos().at(2).title(), QStringLiteral("img1.jpg"));
    EXPECT_EQ(window->photos().at(3).title(), QStringLiteral("img2.jpg"));
    // In natural order imgN stands at index N + 1, so img10 is at 11. Plain text order would put
    // it right after img1, at index 3.
    EXPECT_EQ(window->photos().at(11).title(), QStringLiteral("img10.jpg"));
    EXPECT_EQ(window->photos().last().title(), QStringLiteral("img150.jpg"));
}

TEST_F(WindowTest, SecondLaunchHandsItsFilesToTheRunningWindow) {
    QTemporaryDir dir;
    // A name inside the temporary directory keeps the test away from an instance that is really
    // running.
    const QString name = dir.filePath("instance");
    SingleInstance running({name});
    ASSERT_TRUE(running.listen());
    QStringList received;
    QObject::connect(&running, &SingleInstance::argumentsReceived,
                     [&received](const QStringList& arguments) { received = arguments; });
    std::atomic_bool handed = false;
    // The hand-off blocks its caller while it waits for the other side, and the receiver needs
    // this thread's event loop to answer. The second launch therefore gets a thread of its own,
    // and the flag it sets is atomic because both threads use it.
    std::thread second([&] {
        SingleInstance launch({name});
        handed = launch.handOff({"/tmp/a.jpg", "/tmp/b c.mov"});
    });
    EXPECT_TRUE(spinUntil([&] { return handed.load() || !received.isEmpty(); }));
    // The arguments may arrive before handOff() has returned, so the flag gets up to five more
    // seconds. The result is ignored here because handed is checked below.
    spinUntil([&] { return handed.load(); }, 5000);
    // The thread uses locals of this test by reference and has to end before they do.
    second.join();
    EXPECT_TRUE(handed);
    EXPECT_EQ(received, QStringList({"/tmp/a.jpg", "/tmp/b c.mov"}));

    // Once the window has closed, nobody takes the files: the launch opens a window itself.
    running.close();
    SingleInstance late({name});
    EXPECT_FALSE(late.handOff({"/tmp/a.jpg"}));
}

TEST_F(WindowTest, AppSchemeOpensTheStoredAssets) {
    // This is the application's own suite, the one assetListFiles() reads, and not the one in
    // testOptions().
    const QString suite = SettingInstance::sharedSingleton().appGroupSuite();
    AppGroupStore::setAssetList(suite,
                                {kSamples + "/alpine-lake.jpg", kSamples + "/city-dusk.jpg"});
    EXPECT_EQ(WindowLauncher::assetListFiles(),
              QStringList({kSamples + "/alpine-lake.jpg", kSamples + "/city-dusk.jpg"}));
    // Empties the list again so that it does not stay behind for whatever reads this suite next.
    AppGroupStore::setAssetList(suite, {});
}

TEST_F(WindowTest, ScreenshotModeWritesThePage) {
    QTemporaryDir dir;
    const QString out = dir.filePath("page.png");
    QProcess process;
    process.start(QStringLiteral(LUMIVANT_BINARY),
                  {"--screenshot", out, "--dark", "--page", "1", "--size", "400x700",
                   kSamples + "/alpine-lake.jpg", kSamples + "/lake-evening.mov"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // An image that is missing or cannot be read loads as null with size 0 by 0, so the size check
    // also proves that the file was written.
    const QImage image(out);
    EXPECT_EQ(image.size(), QSize(400, 700));

    QProcess bad;
    // One file cannot have a page 3; the program must refuse with exit code 2 and not fall back to
    // another page.
    bad.start(QStringLiteral(LUMIVANT_BINARY),
              {"--screenshot", out, "--page", "3", kSamples + "/alpine-lake.jpg"});
    ASSERT_TRUE(bad.waitForFinished(60000));
    EXPECT_EQ(bad.exitCode(), 2);
}

} // namespace
