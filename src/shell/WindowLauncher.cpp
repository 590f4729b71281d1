/*
 * Starts the graphical program in one of two ways. The normal start checks the options, resolves
 * the arguments to paths and offers them to a window already running; if none takes them it opens
 * its own window and stays in the event loop. The screenshot start parses its options, builds a
 * window of a given size, pumps events by hand until the chosen page has loaded, and saves the
 * grabbed picture. A bad command line gives exit status 2, a screenshot that cannot be loaded or
 * written gives 1.
 */
#include "WindowLauncher.h"

#include "ActionViewController.h"
#include "ActivityIndicatorView.h"
#include "MapTableViewCell.h"
#include "AppGroupStore.h"
#include "CollectionView.h"
#include "CollectionViewCell.h"
#include "ControlEscape.h"
#include "ImageAssets.h"
#include "SettingInstance.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include <cstdio>

namespace WindowLauncher {

namespace {

// Messages name the user's arguments: their controls are escaped.
void printError(const QString& text) {
    std::fprintf(stderr, "lumivant: %s\n", qUtf8Printable(ControlEscape::escaped(text)));
}

bool isAppURL(const QString& argument) {
    return argument.startsWith(QLatin1String("exif:"), Qt::CaseInsensitive);
}

// The arguments as absolute file paths (what a second launch hands over), "exif://"
// resolved to the stored assets.
QStringList resolveFiles(const QStringList& arguments) {
    // Order is kept and an app URL expands in place, possibly to nothing. An argument that gives
    // no valid URL is dropped without a message.
    QStringList files;
    for (const QString& argument : arguments) {
        if (isAppURL(argument)) {
            files.append(assetListFiles());
            continue;
        }
        const QUrl url = InputItem::fileURL(argument);
        if (url.isValid())
            files.append(url.toLocalFile());
    }
    return files;
}

QPalette lightPalette() {
    QPalette palette = QStyleFactory::create(QStringLiteral("Fusion"))->standardPalette();
    palette.setColor(QPalette::Window, QColor(246, 246, 248));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::black);
    return palette;
}

QPalette darkPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(36, 36, 38));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(18, 18, 20));
    palette.setColor(QPalette::AlternateBase, QColor(36, 36, 38));
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, QColor(44, 44, 46));
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(10, 132, 255));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(44, 44, 46));
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, QColor(140, 140, 145));
    // setColor without a group writes every colour group, so the disabled greys must come after
    // the white texts above or they would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 125));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 125));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 125));
    return palette;
}

// Runs the event loop until `done` holds or the time runs out.
bool waitFor(const std::function<bool()>& done, int timeoutMs) {
    // The condition is tested before the clock, so work already finished succeeds without running
    // events. The limit is checked between passes, so a slow event handler can overrun it.
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!done())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

} // namespace

// Counts only directly after the program name, which is why screenshot() can skip the first two
// arguments.
bool wantsScreenshot(const QStringList& arguments) {
    return arguments.size() > 1 && arguments.at(1) == QLatin1String("--screenshot");
}

QStringList assetListFiles() {
    return AppGroupStore::assetList(SettingInstance::sharedSingleton().appGroupSuite());
}

int run(const QStringList& arguments) {
    QStringList args = arguments.mid(1);
    bool newWindow = false;
    // Options are checked before another instance is contacted, so a mistyped one exits with 2 and
    // opens nothing. A file name starting with "--" is taken for an option.
    for (const QString& argument : std::as_const(args)) {
        if (argument == QLatin1String("--new-window")) {
            newWindow = true;
        } else if (argument.startsWith(QLatin1String("--"))) {
            printError(QStringLiteral("unknown option %1 (see lumivant --help)").arg(argument));
            return 2;
        }
    }
    args.removeAll(QStringLiteral("--new-window"));
    const QStringList files = resolveFiles(args);

    SingleInstance instance;
    // Handing off comes first, and only a launch that found no taker starts to listen. With
    // --new-window both steps are skipped, so a running instance goes on receiving later launches.
    if (!newWindow) {
        if (instance.handOff(files))
            return 0;
        instance.listen();
    }

    // Allocated on the heap because closing the window deletes it. It is also the context object
    // of the first connection below, which Qt drops with the window, so the captured pointer is
    // not used afterwards.
    auto* window = new ActionViewController(InputItem::fromArguments(files));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowIcon(ImageAssets::iconNamed(QStringLiteral("exifapp")));
    QObject::connect(&instance, &SingleInstance::argumentsReceived, window,
                     [window](const QStringList& received) {
                         window->appendInputItems(InputItem::fromArguments(received));
                         window->show();
                         window->raise();
                         window->activateWindow();
                     });
    // A launch after Done or the app button starts a window of its own.
    QObject::connect(window, &ActionViewController::requestCompleted, &instance,
                     [&instance] { instance.close(); });
    window->show();
    return QApplication::exec();
}

int screenshot(const QStringList& arguments) {
    const QStringList args = arguments.mid(2);
    if (args.isEmpty()) {
        printError(QStringLiteral("--screenshot needs OUT.png and a file"));
        return 2;
    }
    const QString out = args.first();
    bool dark = false;
    int page = 0;
    QSize size(420, 900);
    QStringList files;
    for (int i = 1; i < args.size(); ++i) {
        const QString& argument = args.at(i);
        if (argument == QLatin1String("--dark")) {
            dark = true;
        } else if (argument == QLatin1String("--page") && i + 1 < args.size()) {
            bool ok = false;
            page = args.at(++i).toInt(&ok);
            if (!ok || page < 0) {
                printError(QStringLiteral("--page needs a number from 0"));
                return 2;
            }
        } else if (argument == QLatin1String("--size") && i + 1 < args.size()) {
            const QStringList parts = args.at(++i).split(QLatin1Char('x'));
            // A missing part reads as 0 and fails the minimum: "800" gives w = 800 and h = 0. The
            // part count rejects "800x600x2", whose first two numbers would pass.
            const int w = parts.value(0).toInt();
            const int h = parts.value(1).toInt();
            if (parts.size() != 2 || w < 200 || h < 300 || w > 8000 || h > 8000) {
                printError(QStringLiteral("--size needs WxH, at least 200x300"));
                return 2;
            }
            size = QSize(w, h);
        } else if (argument.startsWith(QLatin1String("--"))) {
            // A --page or --size in last place, with no value after it, also ends here.
            printError(QStringLiteral("unknown option %1").arg(argument));
            return 2;
        } else {
            files.append(argument);
        }
    }
    if (files.isEmpty()) {
        printError(QStringLiteral("--screenshot needs a file"));
        return 2;
    }
    // Pages count from 0, so two files allow 0 and 1.
    if (page >= files.size()) {
        printError(QStringLiteral("--page %1: there are %2 files").arg(page).arg(files.size()));
        return 2;
    }

    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(dark ? darkPalette() : lightPalette());

    ActionViewController::Options options;
    options.presentPlayer = false;
    // Lives on the stack, so it must not get WA_DeleteOnClose as the window in run() does.
    ActionViewController window(InputItem::fromArguments(files), options);
    window.resize(size);
    window.show();

    if (!waitFor([&] { return !window.isLoading(); }, 30000)) {
        printError(QStringLiteral("the files did not load"));
        return 1;
    }
    window.turnToPage(page, false);
    // Makes the page and its neighbours now instead of leaving them to queued calls, so that
    // cellForItem can find the page.
    window.collectionView()->flushPendingPages();
    CollectionViewCell* cell = window.collectionView()->cellForItem(page);
    if (!cell || !waitFor([cell] { return cell->isLoaded(); }, 30000)) {
        printError(QStringLiteral("page %1 did not load").arg(page));
        return 1;
    }
    // A map row on the page draws its picture off the GUI thread: wait for it too.
    waitFor(
        [&window] {
            // Pages hidden for reuse may still hold map rows, so only visible ones count. The
            // result of this wait is ignored: after 15 seconds the picture is taken as it stands.
            const auto maps = window.findChildren<MapTableViewCell*>();
            return std::none_of(maps.cbegin(), maps.cend(), [](const MapTableViewCell* map) {
                return map->isVisible() && map->indicatorView()->isAnimating();
            });
        },
        15000);
    // Let layouts and paints settle.
    waitFor([] { return false; }, 150);
    // The condition just above never holds; that wait simply runs events for about 150 ms before
    // the grab.
    const QPixmap picture = window.grab();
    if (!picture.save(out, "PNG")) {
        printError(QStringLiteral("cannot write %1").arg(out));
        return 1;
    }
    return 0;
}

} // namespace WindowLauncher
