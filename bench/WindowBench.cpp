// Window benchmarks, run by bench/run-window.sh:
//   window_bench first-page FILE [LIB]  time from process start to the first page fully
//                                       shown, optionally with a library folder being indexed
//   window_bench page-work FILE N       the page's own work (read + thumbnail) for one file,
//                                       N times
//   window_bench paging FILE...         page through every file and back, twice: peak memory,
//                                       resident memory after each pass, longest blocked frame
//   window_bench share-sheet FILE       open the share sheet (Ctrl+Shift+S) on FILE's page
//   window_bench play MOVIE             press the play button on MOVIE's page
//   window_bench reopen-folder FOLDER   open FOLDER, then again (every file already open)
// The last three print the GUI thread's longest event-loop pass from the action on.
#include "app/ActionViewController.h"
#include "app/ShareSheet.h"
#include "format/Localizer.h"
#include "page/ImagePageBuilder.h"
#include "page/PageText.h"
#include "thumbnails/ImageCacheManager.h"
#include "thumbnails/ImageUtil.h"
#include "ui/CollectionView.h"
#include "ui/CollectionViewCell.h"
#include "ui/ImageExifHeaderView.h"
#include "ui/InfoCollectionViewCell.h"

#include <QAbstractButton>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QThread>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Milliseconds since the process started (the kernel's start time of this process).
double msSinceProcessStart() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble(); // field 22 of the whole line
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    return nowMs - startTicks * 1000.0 / sysconf(_SC_CLK_TCK);
}

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

double currentRssMb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0);
}

ActionViewController::Options benchOptions() {
    ActionViewController::Options options;
    options.presentPlayer = false;
    return options;
}

// Milliseconds of CPU this thread has used.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// The longest event-loop pass seen by spin(): its wall time, and the CPU time the GUI thread
// spent in its longest pass (which a busy machine does not inflate).
double g_longestCpuMs = 0;
// With WINDOW_BENCH_TRACE set: events delivered on the GUI thread and the CPU they took, so
// that a long pass made of many short events can be told from one the thread did not run in.
int g_events = 0;
double g_eventsCpuMs = 0;

// Runs the event loop, timing every pass; returns the longest pass in ms.
double spin(const std::function<bool()>& done) {
    double longest = 0;
    QElapsedTimer pass;
    while (!done()) {
        pass.start();
        const double cpu = threadCpuMs();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        longest = std::max(longest, pass.nsecsElapsed() / 1e6);
        const double passCpu = threadCpuMs() - cpu;
        if (qEnvironmentVariableIsSet("WINDOW_BENCH_TRACE") && passCpu > 5)
            std::fprintf(stderr, "pass: %.1f ms of CPU, %d events taking %.1f ms of it\n", passCpu,
                         g_events, g_eventsCpuMs);
        g_events = 0;
        g_eventsCpuMs = 0;
        g_longestCpuMs = std::max(g_longestCpuMs, passCpu);
    }
    return longest;
}

// The window's size: 420 x 900 (one column) unless WINDOW_BENCH_SIZE says otherwise
// ("1920x1080": the picture pane beside the metadata panel).
QSize benchSize() {
    const QStringList parts = qEnvironmentVariable("WINDOW_BENCH_SIZE").split(QLatin1Char('x'));
    if (parts.size() == 2 && parts[0].toInt() > 0 && parts[1].toInt() > 0)
        return QSize(parts[0].toInt(), parts[1].toInt());
    return QSize(420, 900);
}

// Shows the window and runs the event loop until its first page is filled.
CollectionViewCell* showFirstPage(ActionViewController& window) {
    window.resize(benchSize());
    window.show();
    spin([&] { return !window.isLoading(); });
    CollectionViewCell* page = window.collectionView()->cellForItem(0);
    spin([&] { return page && page->isLoaded(); });
    return page;
}

int firstPage(const QString& file, const QString& library) {
    ActionViewController::Options options = benchOptions();
    if (!library.isEmpty())
        options.libraryFolders = {library};
    ActionViewController window(InputItem::fromArguments({file}), options);
    showFirstPage(window);
    // Fully shown: painted once.
    window.repaint();
    std::printf("first_page_ms %.1f\n", msSinceProcessStart());
    std::printf("library_ready_at_first_page %d\n", window.libraryIndexReady() ? 1 : 0);
    std::fflush(stdout);
    // The index stops early when the window goes.
    return 0;
}

// The page's work for one file: the model and thumbnail built (on a worker in the window,
// here inline) and the page filled from them on the GUI thread; both parts are printed.
int pageWork(const QString& file, int count) {
    InfoCollectionViewCell page;
    const QSize size = benchSize();
    page.resize(size.width(), size.height() - 64);
    page.show();
    PageRequest request;
    request.url = QUrl::fromLocalFile(file);
    request.pictureArea = QSizeF(std::min(size.width(), CollectionViewCell::kReadableWidth),
                                 ImageExifHeaderView::kPictureHeight);
    if (page.isWide()) {
        // The wide page's picture pane (the window's own request: its header column and pane).
        request.pictureArea = QSizeF(420, ImageExifHeaderView::kPictureHeight);
        request.fitArea = page.paneArea();
    }
    request.levelSize = ImageCacheManager::imageSizeWith(2);
    std::vector<double> times, applyTimes;
    for (int i = 0; i < count; ++i) {
        page.prepareForReuse();
        QElapsedTimer timer;
        timer.start();
        const PageResult result = ImagePageBuilder::build(request);
        const double built = timer.nsecsElapsed() / 1e6;
        page.showModel(result.model, result.picture);
        const double total = timer.nsecsElapsed() / 1e6;
        times.push_back(total);
        applyTimes.push_back(total - built);
    }
    if (qEnvironmentVariableIsSet("WINDOW_BENCH_TRACE"))
        std::fprintf(stderr, "rss after %d pages: %.1f MB\n", count, currentRssMb());
    std::sort(times.begin(), times.end());
    std::sort(applyTimes.begin(), applyTimes.end());
    std::printf("page_work_median_ms %.2f\n", times[times.size() / 2]);
    std::printf("page_gui_thread_median_ms %.2f\n", applyTimes[applyTimes.size() / 2]);
    // What --json and --thumbnail do for the same file, in this process (no start-up), the
    // thumbnail as large as the page's picture.
    const PageModel shown = ImagePageBuilder::build(request).model;
    const int side =
        ImagePageBuilder::thumbnailSide(request.pictureArea, request.levelSize.width(),
                                        shown.pixelWidth, shown.pixelHeight, request.fitArea);
    std::printf("picture_side %d\n", side);
    std::vector<double> cli;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        PageRequest modelOnly;
        modelOnly.url = request.url;
        modelOnly.withPicture = false;
        const PageModel model = ImagePageBuilder::build(modelOnly).model;
        const QByteArray json = QJsonDocument(PageText::json(model)).toJson();
        const QImage thumbnail = ImageUtil::getThumbnailWithWidth(side, request.url);
        cli.push_back(timer.nsecsElapsed() / 1e6);
        if (!model.ok() || json.isEmpty() || thumbnail.isNull())
            return 1;
    }
    std::sort(cli.begin(), cli.end());
    std::printf("cli_work_median_ms %.2f\n", cli[cli.size() / 2]);
    return 0;
}

// With WINDOW_BENCH_TRACE set, names each event whose delivery takes the GUI thread more than
// 3 ms of CPU, so that a long pass can be traced to its receiver.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        if (!m_trace || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        const QEvent::Type type = event->type();
        const double cpu = threadCpuMs();
        ++m_depth;
        const bool result = QApplication::notify(receiver, event);
        --m_depth;
        const double spent = threadCpuMs() - cpu;
        if (m_depth == 0) { // events sent from within an event are counted in it
            ++g_events;
            g_eventsCpuMs += spent;
        }
        if (spent > 3)
            std::fprintf(stderr, "event %d to %s (%s): %.1f ms of CPU\n", int(type),
                         receiver->metaObject()->className(), qPrintable(receiver->objectName()),
                         spent);
        return result;
    }

private:
    const bool m_trace = qEnvironmentVariableIsSet("WINDOW_BENCH_TRACE");
    int m_depth = 0;
};

int paging(const QStringList& files) {
    ActionViewController window(InputItem::fromArguments(files), benchOptions());
    window.resize(benchSize());
    window.show();
    spin([&] { return !window.isLoading(); });
    CollectionView* pager = window.collectionView();
    const int count = pager->numberOfItems();
    // Paging alone is measured: not the window's first layout and page (see first-page).
    CollectionViewCell* first = pager->cellForItem(0);
    spin([&] { return !first || first->isLoaded(); });
    g_longestCpuMs = 0;

    double longestFrame = 0;
    int maxPages = 0;
    const auto visit = [&](int index) {
        QElapsedTimer turn;
        turn.start();
        const double turnCpu = threadCpuMs();
        window.turnToPage(index, false);
        const double turnMs = turn.nsecsElapsed() / 1e6;
        const double turnCpuMs = threadCpuMs() - turnCpu;
        g_longestCpuMs = std::max(g_longestCpuMs, turnCpuMs);
        if (qEnvironmentVariableIsSet("WINDOW_BENCH_TRACE") && (turnMs > 50 || turnCpuMs > 5))
            std::fprintf(stderr, "turn %d: %.1f ms, %.1f ms of CPU\n", index, turnMs, turnCpuMs);
        longestFrame = std::max(longestFrame, turnMs);
        CollectionViewCell* page = pager->cellForItem(index);
        // Let the neighbours come in, one per pass, as they do between a user's turns.
        int passes = 0;
        const double spinMs = spin([&] { return (page && page->isLoaded() && ++passes > 3); });
        if (qEnvironmentVariableIsSet("WINDOW_BENCH_TRACE") && spinMs > 50)
            std::fprintf(stderr, "pass after %d: %.1f ms\n", index, spinMs);
        longestFrame = std::max(longestFrame, spinMs);
        maxPages = std::max(maxPages, pager->pageObjectCount());
    };

    std::printf("pages %d\n", count);
    const int passes = std::max(2, qEnvironmentVariableIntValue("WINDOW_BENCH_PASSES"));
    for (int pass = 1; pass <= passes; ++pass) {
        for (int i = 0; i < count; ++i)
            visit(i);
        for (int i = count - 1; i >= 0; --i)
            visit(i);
        std::printf("pass%d_rss_mb %.1f\n", pass, currentRssMb());
        std::fflush(stdout);
    }
    std::printf("peak_rss_mb %.1f\n", peakRssMb());
    std::printf("page_objects_max %d\n", maxPages);
    std::printf("longest_frame_ms %.2f\n", longestFrame);
    std::printf("longest_frame_cpu_ms %.2f\n", g_longestCpuMs);
    return 0;
}

// Runs `action` as the pass that handles a user's key or click would, then the event loop until
// `done`; prints the GUI thread's CPU in the action's own pass and its longest pass after it.
void traceAction(const char* name, const std::function<void()>& action,
                 const std::function<bool()>& done) {
    // Settle first: the pages' own work is not the action's.
    int settle = 0;
    spin([&] { return ++settle > 20; });
    g_longestCpuMs = 0;
    QElapsedTimer wall;
    wall.start();
    const double cpu = threadCpuMs();
    action();
    const double actionCpu = threadCpuMs() - cpu;
    const double actionMs = wall.nsecsElapsed() / 1e6;
    if (qEnvironmentVariableIsSet("WINDOW_BENCH_TRACE"))
        std::fprintf(stderr, "%s: the action's own pass %.1f ms of CPU\n", name, actionCpu);
    const double longest = spin(done);
    std::printf("%s_action_ms %.2f\n", name, actionMs);
    std::printf("%s_action_cpu_ms %.2f\n", name, actionCpu);
    std::printf("%s_longest_pass_ms %.2f\n", name, std::max(actionMs, longest));
    std::printf("%s_longest_pass_cpu_ms %.2f\n", name, std::max(actionCpu, g_longestCpuMs));
    std::printf("%s_done_ms %.1f\n", name, wall.nsecsElapsed() / 1e6);
}

// Opens the window on FILE, waits for its page, and opens the share sheet as Ctrl+Shift+S
// does, until the sheet shows its picture and what the file gives away.
int shareSheet(const QString& file) {
    ActionViewController window(InputItem::fromArguments({file}), benchOptions());
    showFirstPage(window);
    traceAction(
        "share_sheet", [&] { window.shareWithMetaData(true); },
        [&] {
            return window.shareSheet() && window.shareSheet()->isReady() &&
                   window.shareSheet()->isPrivacyChecked();
        });
    return 0;
}

// Opens the window on a movie, waits for its page, and presses its play button, until the
// player has shown a frame (or, without a player, the request has gone out).
int play(const QString& file) {
    ActionViewController::Options options = benchOptions();
    options.presentPlayer = true;
    ActionViewController window(InputItem::fromArguments({file}), options);
    CollectionViewCell* page = showFirstPage(window);
    auto* button = qobject_cast<QAbstractButton*>(page->keyboardTargets().value(0));
    if (!button)
        return 1;
    bool requested = false;
    QObject::connect(&window, &ActionViewController::playRequested, [&] { requested = true; });
    int after = 0;
    traceAction(
        "play", [&] { button->click(); }, [&] { return requested && ++after > 50; });
    return requested ? 0 : 1;
}

// Opens FOLDER, then opens it again as a drop would: every file is already open.
int reopenFolder(const QString& folder) {
    ActionViewController window(InputItem::fromArguments({folder}), benchOptions());
    window.resize(benchSize());
    window.show();
    spin([&] { return !window.isLoading(); });
    std::printf("pages %lld\n", qlonglong(window.collectionView()->numberOfItems()));
    traceAction(
        "reopen_folder", [&] { window.appendInputItems(InputItem::fromArguments({folder})); },
        [&] { return !window.isLoading(); });
    return window.collectionView()->numberOfItems() > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The player's backend, as lumivant-app chooses it.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    TimedApplication app(argc, argv);
    Localizer::install(QStringLiteral("en"));
    const QStringList args = QCoreApplication::arguments().mid(1);
    const QString mode = args.value(0);
    if (mode == QLatin1String("first-page") && (args.size() == 2 || args.size() == 3))
        return firstPage(args.at(1), args.value(2));
    if (mode == QLatin1String("page-work") && args.size() == 3)
        return pageWork(args.at(1), args.at(2).toInt());
    if (mode == QLatin1String("paging") && args.size() >= 2)
        return paging(args.mid(1));
    if (mode == QLatin1String("share-sheet") && args.size() == 2)
        return shareSheet(args.at(1));
    if (mode == QLatin1String("play") && args.size() == 2)
        return play(args.at(1));
    if (mode == QLatin1String("reopen-folder") && args.size() == 2)
        return reopenFolder(args.at(1));
    std::fprintf(stderr,
                 "usage: window_bench first-page FILE | page-work FILE N | paging FILE... | "
                 "share-sheet FILE | play MOVIE | reopen-folder FOLDER\n");
    return 2;
}
