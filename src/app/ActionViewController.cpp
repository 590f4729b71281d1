/*
 * Runs one viewer window: input items become pages to leaf through, and the current page can be
 * shared, copied, played or handed on to a library program. m_pages loads the items and reports
 * through published(), which updates the collection view and titles and starts the library index;
 * the view in turn asks cellForItem() for its pages. m_currentIndex ties the parts together:
 * scrollViewWillEndDragging() and removePage() set it, and the actions compare it with
 * photos().size() before they use it. Slow work runs on pool threads and comes back through a
 * future watcher or a queued call. viewDidLoad() has to run before the other methods, because they
 * use the children it creates without null checks.
 */
#include "app/ActionViewController.h"

#include "app/ShareFlow.h"
#include "app/private/AppGroupStore.h"
#include "app/private/FullView.h"
#include "app/private/NavigationBar.h"
#include "app/private/PlayerWindow.h"
#include "desktop/DesktopApplications.h"
#include "format/DebugLog.h"
#include "format/Localizer.h"
#include "input/FileItemProvider.h"
#include "input/FolderListing.h"
#include "input/TypeIdentifier.h"
#include "page/PageLoader.h"
#include "page/PageText.h"
#include "page/VideoPageBuilder.h"
#include "settings/SettingInstance.h"
#include "share/ExportDirectory.h"
#include "ui/CollectionView.h"
#include "ui/HUD.h"
#include "ui/ImageMemoryCache.h"
#include "ui/InfoCollectionViewCell.h"
#include "ui/Palette.h"
#include "ui/PanelLayout.h"
#include "ui/TextMeasure.h"
#include "ui/VideoInfoCollectionViewCell.h"

#include <QApplication>
#include <QAudioDevice>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMediaDevices>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>
#include <vector>

namespace {

// These three sequences serve both the window's shortcuts in viewDidLoad() and the menu in
// shareAction(), so a key changed here changes in both places.
const QKeySequence kShareShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
const QKeySequence kShareWithoutMetadataShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_E);
const QKeySequence kShareWithoutLocationShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_L);

// The phone-like width the pages are made for, and as much height as the screen gives,
// leaving room for the window manager's frame.
constexpr QSize kPreferredSize(420, 900);
// Taken off the free screen height in viewDidLoad(): 768 free pixels give a window 720 high, while
// 1080 leave 1032 and the preferred 900 stands.
constexpr int kFrameAllowance = 48;

} // namespace

// The settings and callbacks a window gets when its caller has none of its own. Either callback
// may also be left empty: storeAssetList() then takes a handler as present, and openLibrary()
// emits its signal instead of opening a URL.
ActionViewController::Options ActionViewController::defaultOptions() {
    const SettingInstance& settings = SettingInstance::sharedSingleton();
    Options options;
    options.libraryFolders = settings.libraryFolders();
    options.appGroupSuite = settings.appGroupSuite();
    options.storePageLink = settings.storePageLink();
    // Opening a URL "succeeds" whenever the opener starts, handler or not: ask first.
    options.hasURLHandler = [](const QString& scheme) {
        // storeAssetList() calls this on a pool thread, so it must not touch widgets. For "exif"
        // it looks up "x-scheme-handler/exif", the pseudo MIME type under which desktop entries
        // declare the schemes they open.
        return !DesktopApplications::applicationsFor(QStringLiteral("x-scheme-handler/") + scheme)
                    .isEmpty();
    };
    options.openURL = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return options;
}

// Gives two filters in the form Qt's file dialog parses: a label, then the patterns in brackets
// with spaces between them. openFiles() joins the two with ";;", the separator the dialog expects.
QStringList ActionViewController::openFileFilters() {
    // Every picture, movie and audio type the desktop knows, and the containers it files
    // elsewhere that still hold audio or video.
    QStringList patterns;
    const QStringList containers = {QStringLiteral("application/ogg"),
                                    QStringLiteral("application/vnd.rn-realmedia"),
                                    QStringLiteral("application/vnd.ms-asf")};
    for (const QMimeType& type : QMimeDatabase().allMimeTypes()) {
        const QString name = type.name();
        if (name.startsWith(QLatin1String("image/")) || name.startsWith(QLatin1String("video/")) ||
            name.startsWith(QLatin1String("audio/")) || containers.contains(name))
            patterns.append(type.globPatterns());
    }
    // Different types can name the same pattern. Sorting afterwards makes the list independent of
    // the order in which the MIME database returns its types.
    patterns.removeDuplicates();
    patterns.sort();
    return {QStringLiteral("%1 (%2)").arg(Localizer::text(QStringLiteral("SupportedFiles")),
                                          patterns.join(QLatin1Char(' '))),
            QStringLiteral("%1 (*)").arg(Localizer::text(QStringLiteral("AllFiles")))};
}

QString ActionViewController::positionText() const {
    // Brings the index into range before it becomes an int: with 3 pages an index of 5 turns into
    // 2. With no pages max(0, 1) - 1 gives 0, where a plain size - 1 would turn into a huge
    // unsigned number.
    const int current = int(
        std::min<quint64>(m_currentIndex, quint64(std::max<qsizetype>(photos().size(), 1) - 1)));
    return pagePositionText(current);
}

// Gives an empty text below two pages, where a position says nothing. The index counts from 0 and
// the text from 1, so index 2 among 12 pages fills in 3 and 12.
QString ActionViewController::pagePositionText(int index) const {
    if (photos().size() < 2)
        return {};
    return Localizer::text(QStringLiteral("PagePosition")).arg(index + 1).arg(photos().size());
}

// The bar shows the current file and where it is among the pages; the window title (task
// bar, window switcher) names the file too.
void ActionViewController::updateTitles() {
    // An index past the end, which with an empty list is any index, gives an empty title, and the
    // window title then falls back to the application's name.
    const QString title = m_currentIndex < quint64(photos().size())
                              ? photos().at(int(m_currentIndex)).title()
                              : QString();
    m_bar->setTitle(title);
    m_bar->setPosition(positionText());
    // The pages' own places ("3 of 12" under a wide page's picture) follow the count.
    for (int index = std::max(0, int(m_currentIndex) - 1); index <= int(m_currentIndex) + 1;
         ++index)
        if (CollectionViewCell* page = m_collectionView->cellForItem(index))
            page->setPositionText(pagePositionText(index));
    const QString app = Localizer::text(QStringLiteral("Lumivant"));
    setWindowTitle(title.isEmpty() ? app : QStringLiteral("%1 \u2014 %2").arg(title, app));
}

bool ActionViewController::isVideo(const QString& typeIdentifier) {
    return TypeIdentifier::isVideo(typeIdentifier);
}

// m_pages exists before viewDidLoad() runs, which connects to it and starts the load.
// m_collapsedSections is held by shared pointer because cellForItem() hands the same set to each
// image page.
ActionViewController::ActionViewController(QList<InputItem> inputItems, Options options,
                                           QWidget* parent)
    : QWidget(parent), m_inputItems(std::move(inputItems)), m_options(std::move(options)),
      m_pages(new PageList(this)), m_collapsedSections(std::make_shared<QSet<QString>>()) {
    // Video and audio pages are built here, where FFmpeg is linked.
    PageLoader::setSharedVideoBuilder(&VideoPageBuilder::build);
    // Comes last because it starts loading the items, and the video builder has to be in place
    // before a video page is asked for.
    viewDidLoad();
}

// Asks an index build that may still be running to stop. The worker holds its own reference to the
// flag, so the flag stays valid after this window is gone.
ActionViewController::~ActionViewController() {
    if (m_cancelIndex)
        m_cancelIndex->store(true);
}

void ActionViewController::viewDidLoad() {
    // The cache is one shared instance, so these limits hold for the whole process and not just
    // for this window. 0xa00000 is 10 * 1024 * 1024, or 10485760, in the unit in which entries
    // state their cost.
    ImageMemoryCache::sharedCache().setTotalCostLimit(0xa00000);
    ImageMemoryCache::sharedCache().setCountLimit(10);

    setWindowTitle(Localizer::text(QStringLiteral("Lumivant")));
    setAcceptDrops(true);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Palette::newBgColor());
    setPalette(background);
    setMinimumSize(320, 480);
    // Never taller than the screen's free area, the phone-like width kept.
    const QRect available = screen() ? screen()->availableGeometry() : QRect();
    QSize size = kPreferredSize;
    // The minimum is applied after the screen's limit and therefore wins on a very low screen: 400
    // free pixels leave 352, which is raised to 480. If no screen is known, the preferred size
    // stands.
    if (!available.isEmpty())
        size = size.boundedTo(QSize(available.width(), available.height() - kFrameAllowance))
                   .expandedTo(minimumSize());
    // The children do not exist yet, and resizeEvent() uses them unchecked. This order works
    // because Qt holds back the resize event of a hidden widget until it is shown.
    resize(size);

    m_bar = new NavigationBar(this);
    setBarItems();
    m_shareFlow = new ShareFlow(this, m_options.storePageLink);
    // The sheet is window-modal: the page it was opened for is still the current one.
    connect(m_shareFlow, &ShareFlow::shareWithoutMetadataRequested, this,
            [this] { shareWithMetaData(false); });
    connect(m_shareFlow, &ShareFlow::shareWithoutLocationRequested, this,
            &ActionViewController::shareWithoutLocation);
    // Both signals drive the share queue: the end of a share moves it to the next file, and new
    // pages wake a queue that had run out of them. shareNext() tells the two apart by sender().
    connect(m_shareFlow, &ShareFlow::shareEnded, this, &ActionViewController::shareNext);
    connect(this, &ActionViewController::itemsPublished, this, &ActionViewController::shareNext);

    m_panelLayout = new PanelLayout(this);
    m_collectionView = new CollectionView(this);
    m_collectionView->setDataSource(this);
    // The signals are connected here, where the page is made, and not in cellForItem(): a page
    // handed out a second time would otherwise be connected twice and report each failure twice.
    m_collectionView->registerClass(QStringLiteral("ImageCellID"), [this](const QString& id) {
        auto* page = new InfoCollectionViewCell(id);
        page->setPanelLayout(m_panelLayout);
        connect(page, &CollectionViewCell::failed, this, &ActionViewController::showFailure);
        connect(page, &CollectionViewCell::pictureActivated, this,
                &ActionViewController::openFullView);
        return page;
    });
    m_collectionView->registerClass(QStringLiteral("VideoCellID"), [this](const QString& id) {
        auto* page = new VideoInfoCollectionViewCell(id);
        page->setPanelLayout(m_panelLayout);
        connect(page, &CollectionViewCell::failed, this, &ActionViewController::showFailure);
        connect(page, &VideoCollectionViewCell::playRequested, this, &ActionViewController::play);
        connect(page, &CollectionViewCell::pictureActivated, this,
                &ActionViewController::openFullView);
        return page;
    });
    // Created after the bar and the collection view, so it is stacked above them, as it has to be:
    // resizeEvent() gives it the whole window.
    m_fullView = new FullView(this);
    connect(m_fullView, &FullView::closed, this, [this] { setFocus(Qt::OtherFocusReason); });
    connect(m_collectionView, &CollectionView::willEndDragging, this,
            &ActionViewController::scrollViewWillEndDragging);
    // The page turned to may only exist once the turn has ended.
    connect(m_collectionView, &CollectionView::didEndScrolling, this, [this] {
        // A null picture means that openFullView() found no page ready when the turn began, so it
        // is asked again now. A picture already on show is left alone.
        if (m_fullView->isOpen() && m_fullView->image().isNull())
            openFullView();
    });

    // Shown while there is nothing to page through.
    m_emptyView = new QWidget(this);
    auto* emptyLayout = new QVBoxLayout(m_emptyView);
    emptyLayout->addStretch(1);
    m_emptyLabel = new QLabel(m_emptyView);
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->setWordWrap(true);
    m_emptyLabel->setFont(TextMeasure::systemFont(16));
    emptyLayout->addWidget(m_emptyLabel);
    m_openButton = new QPushButton(Localizer::text(QStringLiteral("OpenFiles")), m_emptyView);
    m_openButton->setCursor(Qt::PointingHandCursor);
    connect(m_openButton, &QPushButton::clicked, this, &ActionViewController::openFiles);
    emptyLayout->addWidget(m_openButton, 0, Qt::AlignHCenter);
    m_openFolderButton =
        new QPushButton(Localizer::text(QStringLiteral("OpenFolder")), m_emptyView);
    m_openFolderButton->setCursor(Qt::PointingHandCursor);
    connect(m_openFolderButton, &QPushButton::clicked, this, &ActionViewController::openFolder);
    emptyLayout->addWidget(m_openFolderButton, 0, Qt::AlignHCenter);
    emptyLayout->addStretch(1);

    // Keyboard paging, wherever the focus is in the window.
    const auto addShortcut = [this](QKeySequence key, auto step) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, step);
    };
    // The page being turned to, not the one still on screen: a key pressed while a page
    // slides in moves on from there.
    const auto current = [this] { return static_cast<int>(m_currentIndex); };
    for (QKeySequence key : {QKeySequence(Qt::Key_Right), QKeySequence(Qt::Key_PageDown)})
        addShortcut(key, [this, current] { turnToPage(current() + 1); });
    for (QKeySequence key : {QKeySequence(Qt::Key_Left), QKeySequence(Qt::Key_PageUp)})
        addShortcut(key, [this, current] { turnToPage(current() - 1); });
    addShortcut(QKeySequence(Qt::Key_Home), [this] { turnToPage(0); });
    // With no pages this passes -1, but turnToPage() returns before it uses the index.
    addShortcut(QKeySequence(Qt::Key_End), [this] { turnToPage(int(photos().size()) - 1); });
    addShortcut(QKeySequence::Copy, [this] { copyData(); });
    addShortcut(kShareShortcut, [this] { shareWithMetaData(true); });
    addShortcut(kShareWithoutMetadataShortcut, [this] { shareWithMetaData(false); });
    addShortcut(kShareWithoutLocationShortcut, [this] { shareWithoutLocation(); });
    addShortcut(QKeySequence::Open, [this] { openFiles(); });
    addShortcut(QKeySequence::Close, [this] { cancelAction(); });
    // Quit closes the windows rather than stopping the event loop, so closeEvent() still runs and
    // requestCompleted goes out.
    addShortcut(QKeySequence::Quit, [] { QApplication::closeAllWindows(); });
    addShortcut(QKeySequence(Qt::Key_F11), [this] { toggleFullScreen(); });
    addShortcut(QKeySequence(Qt::Key_F5), [this] { reloadPage(); });
    addShortcut(QKeySequence(Qt::Key_Delete), [this] { removePage(); });
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_Backspace), [this] { removePage(); });
    addShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), [this] { openFolder(); });

    // The flag and the watcher have to exist before load() below, because published() starts the
    // index, which uses both.
    m_cancelIndex = std::make_shared<std::atomic_bool>(false);
    m_libraryWatcher = new QFutureWatcher<LibraryIndex>(this);
    connect(m_libraryWatcher, &QFutureWatcher<LibraryIndex>::finished, this, [this] {
        if (m_libraryReady)
            return;
        m_library = m_libraryWatcher->result();
        m_libraryReady = true;
        // Matches the whole list, since pages published while the index was being built were
        // skipped by published(). It has to come before storeAssetList(), which collects the
        // matched assets for an app action that was waiting for the index.
        matchAssets();
        if (m_appActionPending)
            storeAssetList();
    });

    // Connected before load(), so that pages published during that call are not missed.
    connect(m_pages, &PageList::published, this, &ActionViewController::published);
    m_pages->load(m_inputItems, false);
    updateEmptyState();
    // Copies handed on by earlier shares are kept a day for the programs that got them.
    QThreadPool::globalInstance()->start([] { ExportDirectory::removeStale(); });
}

// Meant to be called once: a second call would connect the buttons again, and one click would then
// act twice.
void ActionViewController::setBarItems() {
    connect(m_bar->doneButton(), &QToolButton::clicked, this, &ActionViewController::cancelAction);
    connect(m_bar->shareButton(), &QToolButton::clicked, this, &ActionViewController::shareAction);
    connect(m_bar->appButton(), &QToolButton::clicked, this, &ActionViewController::appAction);
}

// Called with each batch of pages and by appAction(); m_libraryStarted makes sure that the first
// call alone starts a build. m_libraryReady is a separate flag that turns true when the result has
// reached the GUI thread.
void ActionViewController::startLibraryIndex() {
    if (m_libraryStarted)
        return;
    m_libraryStarted = true;
    // The worker gets its own copies of the folders and the flag pointer and does not capture
    // this, because the window may be destroyed while the index is still being built.
    const QStringList folders = m_options.libraryFolders;
    const auto cancel = m_cancelIndex;
    // At idle priority: the pages on screen always come first.
    m_libraryWatcher->setFuture(QtConcurrent::run([folders, cancel] {
        QThread::currentThread()->setPriority(QThread::IdlePriority);
        LibraryIndex index = LibraryIndex::build(folders, cancel.get());
        // The thread belongs to the global pool and goes on to other tasks, which would run at
        // idle priority if it were not set back.
        QThread::currentThread()->setPriority(QThread::NormalPriority);
        return index;
    }));
}

// Takes in a batch of pages. oldCount is the number of pages before it, and a negative turnTo
// means that the view stays where it is. With oldCount 10 and 15 pages now, matching starts at
// index 10 and the view is told of an append; with no new pages neither reloadData() nor
// itemsAppended() is called.
void ActionViewController::published(int oldCount, int turnTo) {
    // The pages before were matched when they came or when the index did: a folder that
    // comes in runs is not matched again with every run.
    if (m_libraryReady)
        matchAssets(oldCount);
    if (oldCount == 0)
        m_collectionView->reloadData();
    else if (m_pages->size() > oldCount)
        m_collectionView->itemsAppended();
    if (turnTo >= 0)
        turnToPage(turnTo);
    updateTitles();
    updateEmptyState();
    // Emitted after the view knows the new pages, because shareNext() is connected to it and may
    // turn to one of them at once.
    emit itemsPublished();
    // The library index is only needed by the app button: it starts once the first page
    // is there, so that it never delays it.
    startLibraryIndex();
}

// Pairs pages with library assets by file name alone, starting at page from. m_library has to be
// filled first, so callers check or set m_libraryReady before the call.
void ActionViewController::matchAssets(int from) {
    m_pages->matchAssets(
        [this](const QString& fileName) { return m_library.assetForFileName(fileName); }, from);
}

int ActionViewController::numberOfItems(CollectionView*) {
    return photos().size();
}

// The data source's answer to the collection view: picks a page class by the kind of file and
// fills it. An index out of range gives null, so code that asks the view for a page checks the
// result before using it.
CollectionViewCell* ActionViewController::cellForItem(CollectionView* view, int index) {
    if (index < 0 || index >= photos().size())
        return nullptr;
    const ProviderData& item = photos().at(index);
    CollectionViewCell* page;
    if (item.isVideo) {
        page = view->dequeueReusableCell(QStringLiteral("VideoCellID"));
    } else {
        page = view->dequeueReusableCell(QStringLiteral("ImageCellID"));
        // The cast holds because the factory registered for ImageCellID makes an
        // InfoCollectionViewCell. If another class were registered under that name, this would be
        // undefined behaviour.
        static_cast<InfoCollectionViewCell*>(page)->setSectionMemory(m_collapsedSections);
    }
    page->setTag(index);
    page->setIndex(index);
    page->setPositionText(pagePositionText(index));
    // Comes last, so that the page already has its index, position text and section memory when it
    // starts to show the file.
    page->display(item);
    return page;
}

// This is where a turn changes the current page. m_currentIndex moves when the slide starts, not
// when it ends, so keys and actions pressed meanwhile apply to the page coming in.
void ActionViewController::scrollViewWillEndDragging(QPointF, QPointF targetContentOffset) {
    // The lower bound of 1 prevents a division by zero while the view has no width yet.
    const double width = std::max(1, m_collectionView->width());
    // In a view 420 wide, an offset of 840 is page 2; the cast drops any fraction. A negative
    // position is stored as 0 below, while the title update tests the unclamped value.
    const int position = static_cast<int>(targetContentOffset.x() / width);
    m_currentIndex = static_cast<quint64>(std::max(0, position));
    // The title follows every page, the first one included.
    if (position >= 0 && position < photos().size())
        updateTitles();
    CollectionViewCell* target = m_collectionView->cellForItem(position);
    // The set of collapsed sections is shared and may have changed since this page was made, so
    // the page applies it again as it is turned to. qobject_cast gives null for a missing page or
    // one of another class, and the step is then skipped.
    if (auto* page = qobject_cast<ExifCollectionViewCell*>(target))
        page->applySectionMemory();
    if (m_fullView->isOpen())
        openFullView();
    // A control of the page turned away from keeps no focus: Space would press it unseen.
    if (QWidget* focus = focusWidget();
        focus && m_collectionView->isAncestorOf(focus) && !(target && target->isAncestorOf(focus)))
        setFocus(Qt::OtherFocusReason);
}

// Takes any index and clamps it, so that the arrow keys can pass current - 1 or current + 1
// unchecked. m_currentIndex is read here but not written; scrollViewWillEndDragging() does that.
void ActionViewController::turnToPage(int index, bool animated) {
    if (photos().isEmpty())
        return;
    // Relies on the empty check above: with no pages the upper bound would be -1, and std::clamp
    // is undefined when the upper bound lies below the lower one.
    index = std::clamp(index, 0, int(photos().size()) - 1);
    // Only a turn to the page beside slides: a jump (Home, End, a file opened again) shows
    // its page at once, without making every page on the way.
    const int from = static_cast<int>(m_currentIndex);
    m_collectionView->scrollToItem(index, animated && std::abs(index - from) <= 1);
}

QString ActionViewController::title() const {
    return m_bar->title();
}

// The signal goes out before any check, so a listener hears of the request even when presentPlayer
// is off or there is no sound device.
void ActionViewController::play(const QUrl& url, const PlayerMedia& media) {
    emit playRequested(url);
    if (!m_options.presentPlayer)
        return;
    // Without a sound device an audio file has nothing to play, and says so rather than
    // seem to play in silence; a movie plays its pictures, and its player says it.
    if (media.isAudio() && media.sound && QMediaDevices::audioOutputs().isEmpty())
        return showFailure(Localizer::text(QStringLiteral("NoSoundOutput")));
    auto* player = new PlayerWindow(url, media, this);
    player->open();
}

void ActionViewController::cancelAction() {
    // This is the shared cache, so it is emptied for the whole process.
    ImageMemoryCache::sharedCache().removeAllObjects();
    completeRequest();
}

// A press is ignored while an earlier one is under way, acts at once if the index is there, or
// waits for it. In the last case the watcher's handler in viewDidLoad() sees m_appActionPending
// and goes on; openLibrary() clears the flag.
void ActionViewController::appAction() {
    if (m_appActionPending)
        return; // already on its way
    m_appActionPending = true;
    if (m_libraryReady)
        storeAssetList();
    else
        startLibraryIndex(); // goes on when the index is there
}

// Second step of the app action: collects the matched assets, writes the list on a pool thread and
// returns to the GUI thread in openLibrary(). Pages without an asset are left out, so the list can
// be empty.
void ActionViewController::storeAssetList() {
    QStringList identifiers;
    for (const ProviderData& item : std::as_const(photos())) {
        if (item.asset)
            identifiers.append(item.asset->localIdentifier);
    }
    // Written before the URL opens: the program that takes it reads the list. Whether one is
    // registered is read from the desktop entries; both off the GUI thread.
    QPointer<ActionViewController> self(this);
    // The suite and the callback are captured by value, so the worker does not read m_options.
    // self is merely carried along there: testing it on the pool thread would prove nothing, as
    // the GUI thread could destroy the window right after.
    QThreadPool::globalInstance()->start(
        [self, identifiers, suite = m_options.appGroupSuite, hasHandler = m_options.hasURLHandler] {
            AppGroupStore::setAssetList(suite, identifiers);
            // An empty list skips the lookup, because openLibrary() then shows its message without
            // looking at the result. A missing hasHandler counts as a handler, which leaves the
            // outcome to openURL.
            const bool handlerKnown =
                !identifiers.isEmpty() && (!hasHandler || hasHandler(QStringLiteral("exif")));
            // Posted to qApp and not to the window, which may be gone by now. self is tested on
            // the GUI thread, where the window is also destroyed, so it cannot vanish between the
            // test and the call.
            QMetaObject::invokeMethod(
                qApp,
                [self, identifiers, handlerKnown] {
                    if (self)
                        self->openLibrary(identifiers, handlerKnown);
                },
                Qt::QueuedConnection);
        });
}

void ActionViewController::openLibrary(const QStringList& identifiers, bool handlerKnown) {
    // Cleared before any of the ways out below, so that the app button works again whatever the
    // outcome.
    m_appActionPending = false;
    // This window stays: on a desktop the library opens beside it, in a window of its own.
    if (identifiers.isEmpty()) {
        auto* box = new QMessageBox(
            QMessageBox::Information, Localizer::text(QStringLiteral("OpenApp")),
            Localizer::text(QStringLiteral("NoLibraryMatch")), QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    // Falls back to the signal in three cases, tested in this order: no handler, no opener, or an
    // opener that reports failure. The order matters, since calling an empty std::function would
    // throw.
    if (!handlerKnown || !m_options.openURL || !m_options.openURL(QUrl(QStringLiteral("exif://"))))
        emit libraryWindowRequested(identifiers);
}

void ActionViewController::completeRequest() {
    if (m_completed)
        return;
    // Set before close(), because closeEvent() emits requestCompleted itself as long as this is
    // false.
    m_completed = true;
    emit requestCompleted(m_inputItems);
    close();
}

void ActionViewController::shareAction() {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSection(Localizer::text(QStringLiteral("SafeShare")));
    // Settled once, when the menu opens. The handlers check the index again, since the pages can
    // change while the menu is up.
    const bool hasItem =
        m_currentIndex < quint64(photos().size()) && !photos().at(m_currentIndex).url.isEmpty();
    const auto add = [menu](const QString& key, const QKeySequence& shortcut, auto handler) {
        QAction* action = menu->addAction(Localizer::text(key), handler);
        action->setObjectName(key);
        // Shown in the menu; the window's own shortcuts do the work elsewhere.
        action->setShortcut(shortcut);
        // With the default window context, this action and the window's QShortcut would claim the
        // same keys. Qt treats that as ambiguous, and the shortcut's activated signal would not
        // come.
        action->setShortcutContext(Qt::WidgetShortcut);
        return action;
    };
    add(QStringLiteral("ShareImageExif"), kShareShortcut, [this] {
        shareWithMetaData(true);
    })->setEnabled(hasItem);
    add(QStringLiteral("ShareImageNoExif"), kShareWithoutMetadataShortcut, [this] {
        shareWithMetaData(false);
    })->setEnabled(hasItem);
    add(QStringLiteral("ShareWithoutLocation"), kShareWithoutLocationShortcut, [this] {
        shareWithoutLocation();
    })->setEnabled(hasItem);
    add(QStringLiteral("CopyEXIF"), QKeySequence::Copy, [this] {
        copyData();
    })->setEnabled(hasItem);
    menu->addSeparator();
    menu->addAction(Localizer::text(QStringLiteral("Cancel")),
                    [] { qCDebug(lumivantDebug, "Cancel Action"); })
        ->setObjectName(QStringLiteral("Cancel"));
    QToolButton* anchor = m_bar->shareButton();
    // popup() returns at once, which is why the menu deletes itself on closing. The offset lines
    // up the right edges: a button 40 wide and a menu 240 wide give -200.
    menu->popup(
        anchor->mapToGlobal(QPoint(anchor->width() - menu->sizeHint().width(), anchor->height())));
}

// Also reached by shortcut and from the share sheet, where no menu entry is greyed out, so the
// index is checked here: with no pages, 0 >= 0 returns.
void ActionViewController::shareWithMetaData(bool withMetaData) {
    if (m_currentIndex >= quint64(photos().size()))
        return;
    m_shareFlow->share(photos().at(int(m_currentIndex)), withMetaData);
}

void ActionViewController::shareWithoutLocation() {
    if (m_currentIndex >= quint64(photos().size()))
        return;
    m_shareFlow->shareCopy(photos().at(int(m_currentIndex)), StripSelection::location());
}

// Starts a queue at the first page. The three values are the selection passed to shareCopy() for
// each file, the index of the next page, and whether a share is under way.
void ActionViewController::shareEach(std::optional<StripSelection> only) {
    m_shareQueue = ShareQueue{std::move(only), 0, false};
    shareNext();
}

// One step of the queue, called by shareEach(), at the end of a share and after each batch of
// pages. It starts at most one share and returns; the next call carries on from the stored index.
void ActionViewController::shareNext() {
    if (!m_shareQueue)
        return;
    // Each file in turn once its page is there; the next once its share is over.
    if (m_shareQueue->sharing) {
        // While a share is running, new pages arriving also lead here, with this window as the
        // sender. They must not advance the queue, or two shares would overlap.
        if (sender() != m_shareFlow)
            return;
        m_shareQueue->sharing = false;
        ++m_shareQueue->next;
    }
    while (m_shareQueue->next < photos().size() &&
           photos().at(int(m_shareQueue->next)).url.isEmpty())
        ++m_shareQueue->next; // a file that did not load has nothing to share
    if (m_shareQueue->next >= photos().size()) {
        // Running out of pages ends the queue only when loading is over. With 3 of 5 files
        // published and next at 3, the queue is kept, and the following itemsPublished resumes it
        // at index 3.
        if (!isLoading())
            m_shareQueue.reset();
        return;
    }
    const int index = int(m_shareQueue->next);
    // Set before the calls below, so that a share ending inside shareCopy() is counted as this
    // file's and the queue moves on by one.
    m_shareQueue->sharing = true;
    turnToPage(index, false);
    const ProviderData& item = photos().at(index);
    m_shareFlow->shareCopy(item, m_shareQueue->only);
}

void ActionViewController::preData(const QVariantList& activityItems, bool withoutMetadata,
                                   const QUrl& original) {
    m_shareFlow->preData(activityItems, withoutMetadata, original);
}

ShareSheet* ActionViewController::shareSheet() const {
    return m_shareFlow->shareSheet();
}

StripJob* ActionViewController::stripJob() const {
    return m_shareFlow->stripJob();
}

// Copies the text of the current page, from the page's own model if it is loaded and otherwise
// from a fresh request. In the second case the clipboard changes later, or not at all if the user
// has moved on.
void ActionViewController::copyData() {
    if (m_currentIndex >= quint64(photos().size()))
        return;
    const ProviderData& item = photos().at(m_currentIndex);
    if (item.url.isEmpty())
        return;
    const auto copy = [this](const PageModel& model) {
        // An unreadable file has nothing to copy: nothing is claimed, and the clipboard
        // keeps what it held.
        const QString text = PageText::copyText(model);
        if (text.isEmpty())
            return;
        QGuiApplication::clipboard()->setText(text);
        showSuccess(Localizer::text(QStringLiteral("SuccessCopy")));
    };
    // The page's own model when it has one; the file is not read again.
    CollectionViewCell* cell = m_collectionView->cellForItem(int(m_currentIndex));
    const PageModel* shown = nullptr;
    if (auto* image = qobject_cast<InfoCollectionViewCell*>(cell))
        shown = &image->model();
    else if (auto* video = qobject_cast<VideoCollectionViewCell*>(cell))
        shown = &video->model();
    // The URL is compared as well, so that a page still holding another file's model does not
    // supply the text.
    if (cell && cell->isLoaded() && shown && shown->url == item.url) {
        copy(*shown);
        return;
    }
    // Still loading: the text comes when the model is built, if the page is still current.
    PageRequest request;
    request.url = item.url;
    request.kind = item.isVideo ? PageModel::Kind::Video : PageModel::Kind::Image;
    // Just the model is used below, so no picture is asked for.
    request.withPicture = false;
    // Index and URL are both kept for the answer. After page 2 is removed, the file behind it
    // takes index 2, and the index alone would let the old file's text through. The URL is copied
    // because item refers into a list that may change in the meantime.
    const quint64 index = m_currentIndex;
    PageLoader::shared().request(
        request, this, [this, copy, index, url = item.url](const PageResult& result) {
            if (m_currentIndex == index && index < quint64(photos().size()) &&
                photos().at(index).url == url)
                copy(result.model);
        });
}

void ActionViewController::showSuccess(const QString& text) {
    HUD::showSuccess(this, text);
}

void ActionViewController::showFailure(const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Warning, Localizer::text(QStringLiteral("Lumivant")),
                                text, QMessageBox::Ok, this);
    // open() does not wait for an answer, so the box has to delete itself when it is closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// Opens the full view and also keeps it up to date: clicks, Enter, page turns and the end of
// loading all lead here. If there is no picture and the view is closed, nothing happens.
void ActionViewController::openFullView() {
    if (m_currentIndex >= quint64(photos().size()))
        return;
    const ProviderData& item = photos().at(int(m_currentIndex));
    CollectionViewCell* page = m_collectionView->cellForItem(int(m_currentIndex));
    // The connection removes itself after the first signal, so later loads of the same page do not
    // come back through it.
    if (page && !page->isLoaded() && m_fullView->isOpen())
        connect(page, &CollectionViewCell::loaded, this, &ActionViewController::openFullView,
                Qt::SingleShotConnection);
    // An open view gets a null picture, so that it does not go on showing the previous page's
    // picture under the new file. didEndScrolling tests for that null to try again.
    if (!page || !page->isLoaded() || page->picture().isNull()) {
        // Nothing to show yet (a page still loading, a file without a picture).
        if (m_fullView->isOpen())
            m_fullView->showPicture(item.url,
                                    item.isVideo ? PageModel::Kind::Video : PageModel::Kind::Image,
                                    QImage(), 0);
        return;
    }
    m_fullView->showPicture(item.url,
                            item.isVideo ? PageModel::Kind::Video : PageModel::Kind::Image,
                            page->picture(), page->pixelSide());
}

void ActionViewController::reloadPage() {
    if (m_currentIndex >= quint64(photos().size()))
        return;
    m_collectionView->reloadItem(int(m_currentIndex));
}

void ActionViewController::removePage() {
    if (m_currentIndex >= quint64(photos().size()))
        return;
    const int index = int(m_currentIndex);
    m_pages->remove(index);
    // The files after the removed one have moved down by one index, so the view has to fetch its
    // pages anew.
    m_collectionView->reloadData();
    if (!photos().isEmpty()) {
        // The file that followed takes the removed one's place, so the index stays, except at the
        // end: removing index 4 of 5 leaves 4 pages, and min(4, 3) gives 3.
        m_currentIndex = quint64(std::min(index, int(photos().size()) - 1));
        m_collectionView->scrollToItem(int(m_currentIndex), false);
    } else {
        m_currentIndex = 0;
    }
    // The picture on show belonged to the removed file.
    if (m_fullView->isOpen())
        m_fullView->close();
    updateTitles();
    updateEmptyState();
}

void ActionViewController::openFolder() {
    const QString folder = QFileDialog::getExistingDirectory(
        this, Localizer::text(QStringLiteral("OpenFolder")),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    // A cancelled dialog returns an empty string, which must not be passed on as a path.
    if (!folder.isEmpty())
        appendInputItems(InputItem::fromArguments({folder}));
}

void ActionViewController::toggleFullScreen() {
    // Flips the full screen bit alone, so a maximized window is maximized again when it leaves
    // full screen.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void ActionViewController::keyPressEvent(QKeyEvent* event) {
    // Keys no control took: Enter opens the picture, Escape leaves full screen.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openFullView();
        return;
    }
    if (event->key() == Qt::Key_Escape && (windowState() & Qt::WindowFullScreen)) {
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        return;
    }
    QWidget::keyPressEvent(event);
}

void ActionViewController::resizeEvent(QResizeEvent*) {
    const int w = width();
    const int h = height();
    // The full view covers the bar as well, while the other two views start below it.
    m_fullView->setGeometry(rect());
    m_bar->setGeometry(0, 0, w, NavigationBar::kHeight);
    m_collectionView->setGeometry(0, NavigationBar::kHeight, w,
                                  std::max(0, h - NavigationBar::kHeight));
    // Takes the collection view's rectangle, so that view has to be placed first.
    // updateEmptyState() shows one of the two at a time.
    m_emptyView->setGeometry(m_collectionView->geometry());
}

void ActionViewController::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, Palette::newBgColor());
        // Setting the palette sends this same event again. The second pass sets an equal palette,
        // which Qt ignores, and so the recursion ends.
        setPalette(palette);
    }
    QWidget::changeEvent(event);
}

// Has to be called after the page list or its loading state changes, as published(), removePage()
// and appendInputItems() do. It swaps the pages for the placeholder and picks the placeholder's
// text; the open buttons are hidden while files load.
void ActionViewController::updateEmptyState() {
    const bool empty = photos().isEmpty();
    m_emptyView->setVisible(empty);
    m_collectionView->setVisible(!empty);
    m_bar->shareButton()->setEnabled(!empty);
    m_bar->appButton()->setEnabled(!empty);
    m_emptyLabel->setText(Localizer::text(m_pages->isLoading() ? QStringLiteral("Loading")
                                                               : QStringLiteral("DropHint")));
    m_openButton->setVisible(!m_pages->isLoading());
    m_openFolderButton->setVisible(!m_pages->isLoading());
    Palette::setTextColor(m_emptyLabel, Palette::color2());
}

void ActionViewController::appendInputItems(const QList<InputItem>& inputItems) {
    if (inputItems.isEmpty())
        return;
    // Kept for requestCompleted, which hands back all items opened in this window. removePage()
    // does not shorten this list.
    m_inputItems.append(inputItems);
    m_pages->load(inputItems, true);
    updateEmptyState();
}

void ActionViewController::openFiles() {
    const QStringList files = QFileDialog::getOpenFileNames(
        this, Localizer::text(QStringLiteral("OpenFiles")),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        openFileFilters().join(QStringLiteral(";;")));
    appendInputItems(InputItem::fromArguments(files));
}

// Replaces Qt's own Tab order with the bar's buttons followed by the controls of the current page,
// or the open buttons if there is none. Neighbouring pages are left out, so Tab cannot reach a
// control that is off screen.
bool ActionViewController::focusNextPrevChild(bool next) {
    QList<QWidget*> targets;
    for (QWidget* button :
         {static_cast<QWidget*>(m_bar->doneButton()), static_cast<QWidget*>(m_bar->shareButton()),
          static_cast<QWidget*>(m_bar->appButton())})
        targets.append(button);
    if (m_emptyView->isVisible())
        targets << m_openButton << m_openFolderButton;
    else if (CollectionViewCell* page = m_collectionView->cellForItem(int(m_currentIndex)))
        targets.append(page->keyboardTargets());
    // Done before the index is worked out: a null, disabled or hidden target would otherwise take
    // up a place, and Tab would seem to stall on it.
    targets.removeIf([](QWidget* target) {
        return !target || !target->isEnabled() || !target->isVisibleTo(target->window());
    });
    if (targets.isEmpty())
        return false;
    const int at = int(targets.indexOf(focusWidget()));
    const int count = int(targets.size());
    // Wraps at both ends. With 5 targets, Tab from 4 gives (4 + 1 + 5) % 5 = 0, and Shift+Tab from
    // 0 gives (0 - 1 + 5) % 5 = 4; adding count keeps the remainder from going negative. If the
    // focus is on none of them, it starts at the first or the last.
    const int to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : -1) + count) % count;
    targets.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void ActionViewController::dragEnterEvent(QDragEnterEvent* event) {
    // Any URL is let in at this stage; dropEvent() sorts out the ones that are local files.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void ActionViewController::dropEvent(QDropEvent* event) {
    QList<InputItem> items;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (!url.isLocalFile())
            continue;
        InputItem item;
        item.attachments.append(std::make_shared<FileItemProvider>(url));
        items.append(item);
    }
    // A drop of remote links alone ends here and is not accepted. In a mixed drop the local files
    // are opened and the rest skipped.
    if (items.isEmpty())
        return;
    event->acceptProposedAction();
    appendInputItems(items);
}

void ActionViewController::closeEvent(QCloseEvent* event) {
    // Stops an index build as soon as the window closes, without waiting for the destructor, which
    // may run later.
    m_cancelIndex->store(true);
    // Closed by the window manager or Ctrl+Q: the session ends as with Done.
    if (!m_completed) {
        m_completed = true;
        emit requestCompleted(m_inputItems);
    }
    QWidget::closeEvent(event);
}
