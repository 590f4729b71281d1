/*
 * Runs the window that pages through pictures and videos and shares, copies or plays the current
 * one. Input items go to loadData(), whose pool task resolves them into slots of a LoadBatch and
 * posts finished runs to the GUI thread, where publish() appends them to m_photos. The collection
 * view asks this class for cells from that list, and m_currentIndex names the page the actions
 * work on. The first publish() also starts a library index in the background, whose matches
 * appAction() hands on. Widgets and m_photos are touched on the GUI thread alone; the batch's
 * mutex guards what crosses over.
 */
#include "ActionViewController.h"

#include "AVAsset.h"
#include "AppGroupStore.h"
#include "CollectionView.h"
#include "DebugLog.h"
#include "ExportDirectory.h"
#include "FileItemProvider.h"
#include "FolderListing.h"
#include "HUD.h"
#include "ImageMemoryCache.h"
#include "InfoCollectionViewCell.h"
#include "Localizer.h"
#include "NavigationBar.h"
#include "PageLoader.h"
#include "PageText.h"
#include "Palette.h"
#include "PlayerWindow.h"
#include "SettingInstance.h"
#include "ShareSheet.h"
#include "ShareText.h"
#include "StripJob.h"
#include "TextMeasure.h"
#include "TypeIdentifier.h"
#include "VideoInfoCollectionViewCell.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMutex>
#include <QProgressDialog>
#include <QPushButton>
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

const QKeySequence kShareShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
const QKeySequence kShareWithoutMetadataShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_E);

// The shared result of one batch of loads: a slot per attachment in input order, and a
// count of loads still running (plus one while loads are still being started).
struct LoadBatch {
    QMutex mutex;
    std::vector<std::optional<ProviderData>> entries;
    // Starts at 1 for the task that starts the loads. With 0, a first load that ended at once
    // would bring the count back to 0 and finish the batch while later attachments had no slot
    // yet.
    int pending = 1;
    size_t published = 0; // entries handed to the window so far
};

// The entries not yet handed over: up to the first still loading, or (at the end) all of
// them, skipping those that gave nothing. Called with the batch's mutex held.
QList<ProviderData> takeReady(LoadBatch& batch, bool all) {
    // With slots A, empty, C a call without `all` returns A and stops at 1; once B has arrived,
    // the next returns B and C. With `all`, the empty slot is passed over and published moves to
    // the end.
    QList<ProviderData> items;
    size_t i = batch.published;
    for (; i < batch.entries.size(); ++i) {
        if (batch.entries[i])
            items.append(*batch.entries[i]);
        else if (!all)
            break;
    }
    batch.published = i;
    return items;
}

// The folder an attachment stands for, when it is a local folder.
QString folderOf(const ItemProvider& provider) {
    const auto* file = dynamic_cast<const FileItemProvider*>(&provider);
    if (!file || !file->fileURL().isLocalFile())
        return {};
    const QString path = file->fileURL().toLocalFile();
    return QFileInfo(path).isDir() ? path : QString();
}

// A folder's media files as entries of the batch, listed as they are needed: the first page
// is handed over as soon as it is found, the others in runs, while the listing goes on.
void listFolder(const QString& folder, LoadBatch& batch,
                const std::function<void()>& publishReady) {
    FolderListing listing(folder, {});
    int added = 0;
    while (const std::optional<FolderListing::Entry> entry = listing.next()) {
        using Kind = FolderListing::Entry::Kind;
        if (entry->kind != Kind::Image && entry->kind != Kind::Video)
            continue;
        {
            // The lock ends with this block because publishReady() takes the same mutex, which is
            // not recursive. The slot is filled at once, so pending is not raised for it.
            QMutexLocker lock(&batch.mutex);
            batch.entries.emplace_back(ProviderData(QUrl::fromLocalFile(entry->path),
                                                    std::nullopt, entry->kind == Kind::Video));
        }
        // Asks for a handover after entries 1, 100, 200 and so on. What follows the last of these
        // goes out when the batch finishes.
        if (++added == 1 || added % 100 == 0)
            publishReady();
    }
}

// The bar shows the current file; the window title (task bar, window switcher) names it too.
void setTitles(QWidget* window, NavigationBar* bar, const QString& title) {
    bar->setTitle(title);
    const QString app = Localizer::text(QStringLiteral("Lumivant"));
    // arg() with both strings fills the places in one pass, so a file name that itself contains %2
    // stays as it is.
    window->setWindowTitle(title.isEmpty() ? app : QStringLiteral("%1 \u2014 %2").arg(title, app));
}

} // namespace

ActionViewController::Options ActionViewController::defaultOptions() {
    const SettingInstance& settings = SettingInstance::sharedSingleton();
    Options options;
    options.libraryFolders = settings.libraryFolders();
    options.appGroupSuite = settings.appGroupSuite();
    options.storePageLink = settings.storePageLink();
    options.openURL = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return options;
}

bool ActionViewController::isVideo(const QString& typeIdentifier) {
    return TypeIdentifier::isVideo(typeIdentifier);
}

ActionViewController::ActionViewController(QList<InputItem> inputItems, Options options,
                                           QWidget* parent)
    : QWidget(parent), m_inputItems(std::move(inputItems)), m_options(std::move(options)) {
    viewDidLoad();
}

ActionViewController::~ActionViewController() {
    // The index task holds its own reference to this flag, so the flag can still be read after the
    // window is gone.
    if (m_cancelIndex)
        m_cancelIndex->store(true);
}

void ActionViewController::viewDidLoad() {
    ImageMemoryCache::sharedCache().setTotalCostLimit(0xa00000);
    ImageMemoryCache::sharedCache().setCountLimit(10);

    setWindowTitle(Localizer::text(QStringLiteral("Lumivant")));
    setAcceptDrops(true);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Palette::newBgColor());
    setPalette(background);
    // A hidden widget gets its resize event only when it is shown, so resizeEvent() does not run
    // here, before the children it lays out exist.
    resize(420, 900);
    setMinimumSize(320, 480);

    m_bar = new NavigationBar(this);
    setBarItems();

    m_collectionView = new CollectionView(this);
    m_collectionView->setDataSource(this);
    // The identifiers tie these factories to cellForItem(), which casts by them: VideoCellID must
    // go on yielding a VideoInfoCollectionViewCell.
    m_collectionView->registerClass(QStringLiteral("ImageCellID"), [](const QString& id) {
        return new InfoCollectionViewCell(id);
    });
    m_collectionView->registerClass(QStringLiteral("VideoCellID"), [](const QString& id) {
        return new VideoInfoCollectionViewCell(id);
    });
    connect(m_collectionView, &CollectionView::willEndDragging, this,
            &ActionViewController::scrollViewWillEndDragging);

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
    emptyLayout->addStretch(1);

    // Keyboard paging, wherever the focus is in the window.
    const auto addShortcut = [this](QKeySequence key, auto step) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, step);
    };
    // The page being turned to, not the one still on screen: a key pressed while a page
    // slides in moves on from there.
    const auto current = [this] { return static_cast<int>(m_currentIndex); };
    // Stepping off either end needs no test here: turnToPage() clamps, so -1 becomes 0.
    for (QKeySequence key : {QKeySequence(Qt::Key_Right), QKeySequence(Qt::Key_PageDown)})
        addShortcut(key, [this, current] { turnToPage(current() + 1); });
    for (QKeySequence key : {QKeySequence(Qt::Key_Left), QKeySequence(Qt::Key_PageUp)})
        addShortcut(key, [this, current] { turnToPage(current() - 1); });
    addShortcut(QKeySequence(Qt::Key_Home), [this] { turnToPage(0); });
    addShortcut(QKeySequence(Qt::Key_End), [this] { turnToPage(int(m_photos.size()) - 1); });
    addShortcut(QKeySequence::Copy, [this] { copyData(); });
    addShortcut(kShareShortcut, [this] { shareWithMetaData(true); });
    addShortcut(kShareWithoutMetadataShortcut, [this] { shareWithMetaData(false); });
    addShortcut(QKeySequence::Open, [this] { openFiles(); });

    m_cancelIndex = std::make_shared<std::atomic_bool>(false);
    m_libraryWatcher = new QFutureWatcher<LibraryIndex>(this);
    connect(m_libraryWatcher, &QFutureWatcher<LibraryIndex>::finished, this, [this] {
        // waitForLibraryIndex() may have taken the result already, while this signal was still
        // queued; the list is then matched and there is nothing left to do.
        if (m_libraryReady)
            return;
        m_library = m_libraryWatcher->result();
        m_libraryReady = true;
        matchAssets();
    });

    updateEmptyState();
    loadData(m_inputItems);
    // Copies handed on by earlier shares are kept a day for the programs that got them.
    QThreadPool::globalInstance()->start([] { ExportDirectory::removeStale(); });
}

void ActionViewController::setBarItems() {
    connect(m_bar->doneButton(), &QToolButton::clicked, this, &ActionViewController::cancelAction);
    connect(m_bar->shareButton(), &QToolButton::clicked, this, &ActionViewController::shareAction);
    connect(m_bar->appButton(), &QToolButton::clicked, this, &ActionViewController::appAction);
}

void ActionViewController::loadData(const QList<InputItem>& inputItems) {
    auto batch = std::make_shared<LoadBatch>();
    // A count, since files can be opened or dropped while an earlier batch is still loading; the
    // last publish() of each batch lowers it.
    ++m_pendingBatches;
    updateEmptyState();
    // The window may be destroyed while loads are running. The pointer is tested in the posted
    // call, on the GUI thread where the window is also destroyed, so it cannot vanish between test
    // and use.
    QPointer<ActionViewController> self(this);
    const auto finish = [self, batch] {
        QList<ProviderData> items;
        {
            QMutexLocker lock(&batch->mutex);
            items = takeReady(*batch, true);
        }
        // Posted even when nothing is left to hand over, because this publish() ends the batch and
        // takes it off m_pendingBatches.
        QMetaObject::invokeMethod(
            qApp,
            [self, items] {
                if (self)
                    self->publish(items);
            },
            Qt::QueuedConnection);
    };
    const auto publishReady = [self, batch] {
        QMutexLocker lock(&batch->mutex);
        const QList<ProviderData> items = takeReady(*batch, false);
        if (items.isEmpty())
            return;
        // Posted under the lock: the parts arrive in order.
        QMetaObject::invokeMethod(
            qApp,
            [self, items] {
                if (self)
                    self->publish(items, false);
            },
            Qt::QueuedConnection);
    };
    QThreadPool::globalInstance()->start([inputItems, batch, finish, publishReady] {
        for (const InputItem& item : inputItems) {
            for (const auto& provider : item.attachments) {
                if (!provider)
                    continue;
                if (const QString folder = folderOf(*provider); !folder.isEmpty()) {
                    listFolder(folder, *batch, publishReady);
                    continue;
                }
                const QString type = provider->registeredTypeIdentifiers().value(0);
                if (!provider->hasItemConformingToTypeIdentifier(type))
                    continue; // contributes nothing and holds nothing up
                size_t entry;
                {
                    // The slot is reserved before the load starts, which keeps the input order
                    // whatever order the loads end in. An index is kept rather than a reference,
                    // as later slots can make the vector move its storage.
                    QMutexLocker lock(&batch->mutex);
                    entry = batch->entries.size();
                    batch->entries.emplace_back();
                    ++batch->pending;
                }
                // Called without the mutex held: a provider that calls back at once would
                // otherwise block on the lock the callback takes.
                provider->loadItemForTypeIdentifier(
                    type, [batch, entry, type, finish](const QVariant& loaded) {
                        qCDebug(lumivantDebug, "url = %s", qUtf8Printable(loaded.toString()));
                        const QUrl url = loaded.toUrl();
                        bool last;
                        {
                            QMutexLocker lock(&batch->mutex);
                            batch->entries[entry] = ProviderData(url, std::nullopt, isVideo(type));
                            last = --batch->pending == 0;
                        }
                        // finish() locks the mutex again, so it runs after the block above has
                        // released it.
                        if (last)
                            finish();
                    });
            }
        }
        bool last;
        {
            QMutexLocker lock(&batch->mutex);
            // Gives up the task's own count. publishReady() is called by this task only while it
            // still holds that count, so finish() posts after every partial handover.
            last = --batch->pending == 0;
        }
        if (last)
            finish();
    });
}

void ActionViewController::startLibraryIndex() {
    if (m_libraryStarted)
        return;
    m_libraryStarted = true;
    const QStringList folders = m_options.libraryFolders;
    const auto cancel = m_cancelIndex;
    // At idle priority: the pages on screen always come first.
    m_libraryWatcher->setFuture(QtConcurrent::run([folders, cancel] {
        QThread::currentThread()->setPriority(QThread::IdlePriority);
        LibraryIndex index = LibraryIndex::build(folders, cancel.get());
        // The thread belongs to the pool and will run other work, so its priority is set back
        // after the build.
        QThread::currentThread()->setPriority(QThread::NormalPriority);
        return index;
    }));
}

void ActionViewController::publish(const QList<ProviderData>& items, bool last) {
    if (last)
        --m_pendingBatches;
    const bool first = m_photos.isEmpty();
    const int oldCount = m_photos.size();
    m_photos.append(items);
    // Without an index there is nothing to match yet; when it arrives, matchAssets() goes over the
    // whole list, these items included.
    if (m_libraryReady)
        matchAssets();
    // Only an empty view is reloaded; later parts are appended, so a growing list does not go
    // through a reload each time.
    if (oldCount == 0)
        m_collectionView->reloadData();
    else
        m_collectionView->itemsAppended();
    if (first && !m_photos.isEmpty())
        setTitles(this, m_bar, m_photos.first().title());
    updateEmptyState();
    emit itemsPublished();
    // The library index is only needed by the app button: it starts once the first page
    // is there, so that it never delays it.
    startLibraryIndex();
}

void ActionViewController::matchAssets() {
    for (ProviderData& item : m_photos) {
        // The lookup goes by file name without the folder, so /a/x.jpg and /b/x.jpg ask for the
        // same name. Items whose load gave no URL are passed over.
        if (!item.url.isEmpty())
            item.asset = m_library.assetForFileName(item.url.fileName());
    }
}

void ActionViewController::waitForLibraryIndex() {
    // Blocks the GUI thread until the index is there. The index has to be started first, as an
    // unstarted watcher has no result to take. Setting m_libraryReady makes the queued finished
    // handler return at once.
    if (m_libraryReady)
        return;
    startLibraryIndex();
    m_libraryWatcher->waitForFinished();
    m_library = m_libraryWatcher->result();
    m_libraryReady = true;
    matchAssets();
}

int ActionViewController::numberOfItems(CollectionView*) {
    return m_photos.size();
}

CollectionViewCell* ActionViewController::cellForItem(CollectionView* view, int index) {
    if (index < 0 || index >= m_photos.size())
        return nullptr;
    const ProviderData& item = m_photos.at(index);
    CollectionViewCell* page;
    if (item.isVideo) {
        page = view->dequeueReusableCell(QStringLiteral("VideoCellID"));
        static_cast<VideoInfoCollectionViewCell*>(page)->setDelegate(this);
    } else {
        page = view->dequeueReusableCell(QStringLiteral("ImageCellID"));
    }
    // A reused cell still carries the page it showed before, so tag, index and content are all set
    // anew.
    page->setTag(index);
    page->setIndex(index);
    page->display(item);
    return page;
}

void ActionViewController::scrollViewWillEndDragging(QPointF, QPointF targetContentOffset) {
    // At a width of 420 a target of 840 is page 2. The lower bound of 1 keeps a view without width
    // from dividing by zero, and negative positions are raised to 0 before the cast, as they would
    // become huge unsigned values.
    const double width = std::max(1, m_collectionView->width());
    const int position = static_cast<int>(targetContentOffset.x() / width);
    m_currentIndex = static_cast<quint64>(std::max(0, position));
    // The title follows every page, the first one included.
    if (position >= 0 && position < m_photos.size())
        setTitles(this, m_bar, m_photos.at(position).title());
}

void ActionViewController::turnToPage(int index, bool animated) {
    // Tested first because clamp() needs low <= high: with no pages the upper bound would be -1.
    // m_currentIndex is not set here; scrollViewWillEndDragging() sets it.
    if (m_photos.isEmpty())
        return;
    index = std::clamp(index, 0, int(m_photos.size()) - 1);
    m_collectionView->scrollToItem(index, animated);
}

QString ActionViewController::title() const {
    return m_bar->title();
}

void ActionViewController::collectionViewCellPlay(CollectionViewCell*, double,
                                                  const QUrl& playURL) {
    // The player opens the file with demuxers of its own: only a file that our reader takes
    // for a media file reaches it, so a playlist naming other files plays nothing.
    if (!AVAsset::assetWithURL(playURL)->isReadable()) {
        qCDebug(lumivantDebug) << "play refused----:" << playURL;
        return;
    }
    // Emitted whether or not a player is shown, so with presentPlayer off a listener still learns
    // what was to be played.
    emit playRequested(playURL);
    if (!m_options.presentPlayer)
        return;
    auto* player = new PlayerWindow(playURL, this);
    player->open();
}

void ActionViewController::cancelAction() {
    ImageMemoryCache::sharedCache().removeAllObjects();
    completeRequest();
}

void ActionViewController::appAction() {
    // The assets are filled in from the index, so the list would be incomplete without the wait.
    // It is stored before the URL is opened, so that the program started by it finds the list in
    // place.
    waitForLibraryIndex();
    QStringList identifiers;
    for (const ProviderData& item : std::as_const(m_photos)) {
        if (item.asset)
            identifiers.append(item.asset->localIdentifier);
    }
    AppGroupStore::setAssetList(m_options.appGroupSuite, identifiers);
    if (m_options.openURL)
        m_options.openURL(QUrl(QStringLiteral("exif://")));
    completeRequest();
}

void ActionViewController::completeRequest() {
    if (m_completed)
        return;
    // Set before the signal, so that a slot which calls back into here does not emit a second
    // time.
    m_completed = true;
    emit requestCompleted(m_inputItems);
    close();
}

void ActionViewController::shareAction() {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSection(Localizer::text(QStringLiteral("SafeShare")));
    // The index can lie outside the list, as 0 does when there are no pages, so the range test
    // comes before at().
    const bool hasItem =
        m_currentIndex < quint64(m_photos.size()) && !m_photos.at(m_currentIndex).url.isEmpty();
    const auto add = [menu](const QString& key, const QKeySequence& shortcut, auto handler) {
        QAction* action = menu->addAction(Localizer::text(key), handler);
        action->setObjectName(key);
        // Shown in the menu; the window's own shortcuts do the work elsewhere.
        action->setShortcut(shortcut);
        // Two enabled shortcuts with the same keys in one window would be ambiguous to Qt and run
        // neither; limited to its widget, this one does not compete.
        action->setShortcutContext(Qt::WidgetShortcut);
        return action;
    };
    add(QStringLiteral("ShareImageExif"), kShareShortcut, [this] {
        shareWithMetaData(true);
    })->setEnabled(hasItem);
    add(QStringLiteral("ShareImageNoExif"), kShareWithoutMetadataShortcut, [this] {
        shareWithMetaData(false);
    })->setEnabled(hasItem);
    // Only image files have a property dictionary to copy.
    add(QStringLiteral("CopyEXIF"), QKeySequence::Copy, [this] {
        copyData();
    })->setEnabled(hasItem && !m_photos.at(m_currentIndex).isVideo);
    menu->addSeparator();
    menu->addAction(Localizer::text(QStringLiteral("Cancel")),
                    [] { qCDebug(lumivantDebug, "Cancel Action"); })
        ->setObjectName(QStringLiteral("Cancel"));
    QToolButton* anchor = m_bar->shareButton();
    menu->popup(
        anchor->mapToGlobal(QPoint(anchor->width() - menu->sizeHint().width(), anchor->height())));
}

void ActionViewController::shareWithMetaData(bool withMetaData) {
    if (m_currentIndex >= quint64(m_photos.size()))
        return;
    // A copy, not a reference: the job ends later, and by then m_photos may have grown and moved
    // its elements.
    const ProviderData item = m_photos.at(m_currentIndex);
    if (item.url.isEmpty() || !item.url.isLocalFile())
        return;
    const auto fail = [this](const QString& text) {
        auto* box = new QMessageBox(QMessageBox::Warning, Localizer::text(QStringLiteral("Share")),
                                    text, QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    };
    const QString path = item.url.toLocalFile();
    if (!QFileInfo(path).isFile())
        return fail(Localizer::text(QStringLiteral("FileMissing")));
    const QString text = ShareText::text(m_options.storePageLink);
    const auto activityItems = [text](const QUrl& url) {
        QVariantList items{url};
        if (!text.isEmpty())
            items.append(text);
        return items;
    };
    if (withMetaData)
        return preData(activityItems(item.url));
    if (m_stripJob)
        return; // one copy at a time

    auto* job = new StripJob(path, item.isVideo, this);
    m_stripJob = job;
    // A range of 0 to 0 makes the dialog show a busy bar, used for pictures; a video counts to
    // 1000, so a progress of 0.25 shows as 250.
    auto* progress = new QProgressDialog(Localizer::text(QStringLiteral("StrippingProgress")),
                                         Localizer::text(QStringLiteral("Cancel")), 0,
                                         item.isVideo ? 1000 : 0, this);
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(400); // a picture is usually done before it would show
    // Otherwise the dialog would reset and hide itself on reaching 1000, while the job may still
    // have work to do before finished arrives.
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setValue(0);
    connect(job, &StripJob::progressChanged, progress,
            [progress](double value) { progress->setValue(int(value * 1000)); });
    connect(progress, &QProgressDialog::canceled, job, &StripJob::cancel);
    connect(job, &StripJob::finished, this,
            [this, job, progress, activityItems, fail, item](bool ok, const QString& output,
                                                             const QString& error) {
                // deleteLater() because this runs inside a signal of the job; the object stays
                // valid for isCancelled() below. A cancelled job ends here too, with both objects
                // dropped and no message.
                progress->deleteLater();
                job->deleteLater();
                if (ok)
                    preData(activityItems(QUrl::fromLocalFile(output)), true, item.url);
                else if (!job->isCancelled())
                    fail(Localizer::text(QStringLiteral("ShareFailed")).arg(error));
            });
    job->start();
}

ShareSheet* ActionViewController::shareSheet() const {
    return m_shareSheet;
}

StripJob* ActionViewController::stripJob() const {
    return m_stripJob;
}

void ActionViewController::preData(const QVariantList& activityItems, bool withoutMetadata,
                                   const QUrl& original) {
    // One sheet at a time: asking for a stripped copy from an open sheet leads through
    // shareWithMetaData() back here, and the new sheet replaces the old.
    if (m_shareSheet)
        m_shareSheet->close();
    auto* sheet = new ShareSheet(activityItems, withoutMetadata, this);
    sheet->checkPrivacy(original);
    connect(sheet, &ShareSheet::shareWithoutMetadataRequested, this,
            [this] { shareWithMetaData(false); });
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_shareSheet = sheet;
    sheet->open();
}

void ActionViewController::copyData() {
    if (m_currentIndex >= quint64(m_photos.size()))
        return;
    const ProviderData& item = m_photos.at(m_currentIndex);
    if (item.url.isEmpty())
        return;
    const auto copy = [this](const PageModel& model) {
        // A video or an unreadable file has no properties: nothing is copied, nothing
        // claimed, and the clipboard keeps what it held.
        const QString text = PageText::copyText(model);
        if (text.isEmpty())
            return;
        QGuiApplication::clipboard()->setText(text);
        showSuccess(Localizer::text(QStringLiteral("SuccessCopy")));
    };
    // The page's own model when it has one; the file is not read again.
    const auto* page =
        qobject_cast<InfoCollectionViewCell*>(m_collectionView->cellForItem(int(m_currentIndex)));
    // Cells are reused, so the URL is compared as well: a loaded model may belong to another file.
    if (page && page->isLoaded() && page->model().url == item.url) {
        copy(page->model());
        return;
    }
    if (item.isVideo)
        return;
    // Still loading: the text comes when the model is built, if the page is still current.
    PageRequest request;
    request.url = item.url;
    request.withPicture = false;
    const quint64 index = m_currentIndex;
    CollectionViewCell::sharedPageLoader().request(
        request, this, [this, copy, index, url = item.url](const PageResult& result) {
            // The page may have been turned while the request ran. Position and URL must both
            // match what was asked for; otherwise the late result is dropped and the clipboard is
            // left alone.
            if (m_currentIndex == index && index < quint64(m_photos.size()) &&
                m_photos.at(index).url == url)
                copy(result.model);
        });
}

void ActionViewController::showSuccess(const QString& text) {
    HUD::showSuccess(this, text);
}

void ActionViewController::resizeEvent(QResizeEvent*) {
    const int w = width();
    const int h = height();
    m_bar->setGeometry(0, 0, w, NavigationBar::kHeight);
    m_collectionView->setGeometry(0, NavigationBar::kHeight, w,
                                  std::max(0, h - NavigationBar::kHeight));
    m_emptyView->setGeometry(m_collectionView->geometry());
}

void ActionViewController::changeEvent(QEvent* event) {
    // Keeps the background in step when the system colours change. setPalette() raises this event
    // once more, but the second pass sets an equal palette, for which Qt sends none.
    if (event->type() == QEvent::PaletteChange) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, Palette::newBgColor());
        setPalette(palette);
    }
    QWidget::changeEvent(event);
}

void ActionViewController::updateEmptyState() {
    // Text and button matter only with no pages: while a batch is loading the text says so and the
    // button is hidden, and a batch that yields nothing brings the hint and the button back.
    const bool empty = m_photos.isEmpty();
    m_emptyView->setVisible(empty);
    m_collectionView->setVisible(!empty);
    m_emptyLabel->setText(Localizer::text(m_pendingBatches > 0 ? QStringLiteral("Loading")
                                                               : QStringLiteral("DropHint")));
    m_openButton->setVisible(m_pendingBatches == 0);
    Palette::setTextColor(m_emptyLabel, Palette::color2());
}

void ActionViewController::appendInputItems(const QList<InputItem>& inputItems) {
    if (inputItems.isEmpty())
        return;
    // The full list is kept because requestCompleted hands it on at the end.
    m_inputItems.append(inputItems);
    loadData(inputItems);
}

void ActionViewController::openFiles() {
    const QStringList files = QFileDialog::getOpenFileNames(
        this, Localizer::text(QStringLiteral("OpenFiles")),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    appendInputItems(InputItem::fromArguments(files));
}

void ActionViewController::dragEnterEvent(QDragEnterEvent* event) {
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
    if (items.isEmpty())
        return;
    event->acceptProposedAction();
    appendInputItems(items);
}

void ActionViewController::closeEvent(QCloseEvent* event) {
    // Ends a running index when the window closes instead of waiting for its destruction, which
    // may come later.
    m_cancelIndex->store(true);
    QWidget::closeEvent(event);
}
