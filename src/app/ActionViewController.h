#pragma once

#include "app/LibraryIndex.h"
#include "input/InputItem.h"
#include "page/PageList.h"
#include "page/ProviderData.h"
#include "share/StripSelection.h"
#include "ui/CollectionViewDataSource.h"

#include <QFutureWatcher>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class CollectionView;
class FullView;
class NavigationBar;
class PanelLayout;
struct PlayerMedia;
class QLabel;
class QPushButton;
class ShareFlow;
class ShareSheet;
class StripJob;

// The window: the bar, the pager with one page per input item (PageList), the share menu
// (ShareFlow), copying the metadata, playing a video, handing the library assets to the
// launcher, dropped files.
//
// Threads: the items load off the GUI thread and arrive here in input order (PageList); a
// folder's files arrive as the folder is listed, the first page at once. The library index is built
// on its own pool thread at idle priority once the first page is there, and never holds up the
// pages: the assets are matched when it is ready. The app button never waits for it: its work
// goes on once the index is there, and the asset list is written on a pool thread.
class ActionViewController : public QWidget, public CollectionViewDataSource {
    Q_OBJECT
public:
    struct Options {
        QStringList libraryFolders;
        QString appGroupSuite;
        // Whether an application is registered for a URL scheme, asked on a pool thread (it
        // reads the desktop entries) before openURL; empty: openURL is asked at once. By
        // default the desktop's handlers.
        std::function<bool(const QString& scheme)> hasURLHandler;
        // Hands "exif://" to the application registered for it; false when none took it
        // (the window then asks for a library window of its own process). GUI thread.
        std::function<bool(const QUrl&)> openURL;
        // Shows the modal player for a play request; off in tests.
        bool presentPlayer = true;
        // The link at the end of the share text; empty: shares add no text.
        QString storePageLink;
    };
    static Options defaultOptions();

    explicit ActionViewController(QList<InputItem> inputItems, Options options = defaultOptions(),
                                  QWidget* parent = nullptr);
    ~ActionViewController() override;

    // Adds items after the ones shown (drag and drop, Ctrl+O, a second launch) and turns to
    // the first of them once they are there; a file already open is not added again, its
    // page is turned to instead.
    void appendInputItems(const QList<InputItem>& inputItems);

    const QList<ProviderData>& photos() const { return m_pages->items(); }
    quint64 currentIndex() const { return m_currentIndex; }
    CollectionView* collectionView() const { return m_collectionView; }
    NavigationBar* navigationBar() const { return m_bar; }
    QString title() const;
    bool isLoading() const { return m_pages->isLoading(); }
    bool libraryIndexReady() const { return m_libraryReady; }

    // True exactly for the audiovisual type identifiers (audio counts as video).
    static bool isVideo(const QString& typeIdentifier);
    // The Open dialog's filters: the supported photo, video and audio types, then all files.
    static QStringList openFileFilters();
    // The position the bar shows ("3 of 12"); empty for fewer than two pages.
    QString positionText() const;
    // The place of the page at `index` ("3 of 12"); empty for fewer than two pages.
    QString pagePositionText(int index) const;

    // Bar actions.
    void cancelAction();
    void appAction();
    void shareAction();
    // The current item through the share flow (ShareFlow::share()): true: its file as it is;
    // false: a copy without its metadata.
    void shareWithMetaData(bool withMetaData);
    // The current item as a copy without its location.
    void shareWithoutLocation();
    // Every item in turn, once it is loaded, as a copy without its metadata (or with `only`,
    // without just that): the next share starts when the last one is over (what a file
    // manager's "Share without metadata" asks for).
    void shareEach(std::optional<StripSelection> only);
    // Opens the share sheet (ShareFlow::preData()).
    void preData(const QVariantList& activityItems, bool withoutMetadata = false,
                 const QUrl& original = QUrl());
    void copyData();
    ShareFlow* shareFlow() const { return m_shareFlow; }
    ShareSheet* shareSheet() const;
    StripJob* stripJob() const;
    void showSuccess(const QString& text);
    // Tells the user in the window that something asked for could not be done.
    void showFailure(const QString& text);
    // Turns to a page (keys, the wheel, --page) the way a drag would.
    void turnToPage(int index, bool animated = true);

    // The layout the pages share (the metadata panel's width in a wide window).
    PanelLayout* panelLayout() const { return m_panelLayout; }
    // The current page's picture over the whole window (click or Enter on the picture);
    // Escape closes it.
    void openFullView();
    FullView* fullView() const { return m_fullView; }
    // F5: the current page read again from its file (one that was missing may be there now).
    void reloadPage();
    // Delete: the current page leaves the window (its file stays).
    void removePage();
    // Ctrl+Shift+O: a folder's photos, videos and audio files are added.
    void openFolder();
    // F11: the window fills the screen, or comes back from it.
    void toggleFullScreen();

    // CollectionViewDataSource
    int numberOfItems(CollectionView* view) override;
    CollectionViewCell* cellForItem(CollectionView* view, int index) override;

signals:
    // The item list (or an appended part of it) is shown.
    void itemsPublished();
    // Done (or closing the window) ended the session; the window closes.
    void requestCompleted(const QList<InputItem>& inputItems);
    void playRequested(const QUrl& url);
    // The app button found no handler for "exif://": the library files are to open in a new
    // window of this process.
    void libraryWindowRequested(const QStringList& files);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Tab moves through the bar and the page on screen only, never into the pages beside it.
    bool focusNextPrevChild(bool next) override;

private:
    void viewDidLoad();
    void setBarItems();
    // Shows a run of a batch that the page list took in (PageList::published()).
    void published(int oldCount, int turnTo);
    void updateTitles();
    void scrollViewWillEndDragging(QPointF velocity, QPointF targetContentOffset);
    // A page's play button: the player opens with what the page read of the file.
    void play(const QUrl& url, const PlayerMedia& media);
    void matchAssets(int from = 0);
    void startLibraryIndex();
    // The app button's work once the library index is there.
    void storeAssetList();
    void openLibrary(const QStringList& identifiers, bool handlerKnown);
    void completeRequest();
    void updateEmptyState();
    void openFiles();

    QList<InputItem> m_inputItems;
    Options m_options;
    PageList* m_pages = nullptr;
    quint64 m_currentIndex = 0;
    // The section types the user collapsed, kept for every image page while paging.
    std::shared_ptr<QSet<QString>> m_collapsedSections;
    NavigationBar* m_bar = nullptr;
    CollectionView* m_collectionView = nullptr;
    QWidget* m_emptyView = nullptr;
    QLabel* m_emptyLabel = nullptr;
    QPushButton* m_openButton = nullptr;
    QPushButton* m_openFolderButton = nullptr;

    std::shared_ptr<std::atomic_bool> m_cancelIndex;
    QFutureWatcher<LibraryIndex>* m_libraryWatcher = nullptr;
    LibraryIndex m_library;
    bool m_libraryStarted = false;
    bool m_libraryReady = false;
    bool m_appActionPending = false;
    bool m_completed = false;
    ShareFlow* m_shareFlow = nullptr;
    void shareNext();
    struct ShareQueue {
        std::optional<StripSelection> only;
        qsizetype next = 0;
        bool sharing = false;
    };
    std::optional<ShareQueue> m_shareQueue;
    PanelLayout* m_panelLayout = nullptr;
    FullView* m_fullView = nullptr;
};
