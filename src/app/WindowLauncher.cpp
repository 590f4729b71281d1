/*
 * Turns the command line into either a viewer window or a PNG of one page. For a window, the
 * arguments are checked for unknown options, sorted into options and files, and resolved to
 * absolute paths; these go to an instance already running if it takes them, otherwise to a new
 * session whose event loop runs here. For a screenshot, the window is built in this process
 * without a running event loop, so a polling helper drives loading and painting between the steps.
 * Both paths report errors on stderr and return the exit status: 2 for bad usage, 1 for a
 * screenshot that failed.
 */
#include "app/WindowLauncher.h"

#include "app/ActionViewController.h"
#include "app/private/AppGroupStore.h"
#include "app/private/WindowSession.h"
#include "desktop/Appearance.h"
#include "desktop/SingleInstance.h"
#include "format/ControlEscape.h"
#include "settings/SettingInstance.h"
#include "share/OutputFile.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/CollectionView.h"
#include "ui/CollectionViewCell.h"
#include "ui/ImageAssets.h"
#include "ui/MapTableViewCell.h"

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

#include <algorithm>
#include <cstdio>

namespace WindowLauncher {

namespace {

// Messages name the user's arguments: their controls are escaped.
void printError(const QString& text) {
    // The text is passed as an argument, not as the format, so a "%" in a file name is printed as
    // it is.
    std::fprintf(stderr, "lumivant: %s\n", qUtf8Printable(ControlEscape::escaped(text)));
}

// OUT may be written: not one of the files shown, and not an existing file unless `replace`.
bool outputAllowed(const QString& out, const QStringList& files, bool replace) {
    QString error;
    for (const QString& file : files) {
        // OUT is tested against each file shown, and the first refusal ends the check, so at most
        // one error is printed.
        if (OutputFile::checkTarget(file, out, replace, &error))
            continue;
        const QFileInfo target(out);
        // exists() follows links and is false for a link whose target is gone; isSymLink() makes
        // such a link count as something in the way. The --force hint is added only where the
        // option would help: not for a directory, nor when OUT is one of the files shown.
        const bool exists = !target.isDir() && (target.exists() || target.isSymLink());
        printError(!replace && exists && !OutputFile::sameFile(file, out)
                       ? error + QStringLiteral(" (--force replaces it)")
                       : error);
        return false;
    }
    return true;
}

// The picture as copies are written: a new file renamed into place, never through a link
// planted at OUT, and an existing file replaced only when `replace`.
bool writePng(const QPixmap& picture, const QString& out, bool replace) {
    const QImage image = picture.toImage();
    QString error;
    // The format is named because a QIODevice has no file suffix from which QImage could infer it.
    if (OutputFile::write(
            out, replace, 0666,
            [&image](QIODevice& file, QString*) { return image.save(&file, "PNG"); }, &error))
        return true;
    printError(error);
    return false;
}

bool isAppURL(const QString& argument) {
    return argument.startsWith(QLatin1String("exif:"), Qt::CaseInsensitive);
}

// The arguments as absolute file paths (what a second launch hands over), "exif://"
// resolved to the stored assets.
QStringList resolveFiles(const QStringList& arguments) {
    // Order is kept: the stored assets are inserted where "exif:" stood among the arguments. An
    // argument that gives no valid file URL is dropped, so the result may be shorter than the
    // input, or empty.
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

// Runs the event loop until `done` holds or the time runs out.
bool waitFor(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        // The condition is tested before the clock, so one that already holds succeeds at once.
        // Time is checked only between rounds of events, so a slow handler can overrun the limit.
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!done())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// What a file manager's share actions ask for: each file shared as a copy without its
// metadata, or without its location.
enum class ShareRequest { None, WithoutMetadata, WithoutLocation };

// Both unknownOption() and run() ask this function, so the options accepted and the options acted
// on stay the same set.
ShareRequest shareOption(const QString& argument) {
    if (argument == QLatin1String("--share-without-metadata"))
        return ShareRequest::WithoutMetadata;
    if (argument == QLatin1String("--share-without-location"))
        return ShareRequest::WithoutLocation;
    return ShareRequest::None;
}

} // namespace

bool wantsScreenshot(const QStringList& arguments) {
    // Only the first argument after the program name counts; the size test keeps at(1) in range.
    return arguments.size() > 1 && arguments.at(1) == QLatin1String("--screenshot");
}

QStringList assetListFiles() {
    return AppGroupStore::assetList(SettingInstance::sharedSingleton().appGroupSuite());
}

QString unknownOption(const QStringList& arguments) {
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--"))
            break;
        // A lone "-" is not treated as an option; it passes on as a file argument.
        if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1 &&
            argument != QLatin1String("--new-window") &&
            shareOption(argument) == ShareRequest::None)
            return argument;
    }
    return {};
}

int run(const QStringList& arguments, const QByteArray& launchToken) {
    // With unknown options refused here, whatever the loop below does not recognise can be taken
    // as a file.
    if (const QString option = unknownOption(arguments); !option.isEmpty()) {
        printError(QStringLiteral("unknown option %1 (see lumivant --help)").arg(option));
        return 2;
    }
    QStringList args;
    bool ownProcess = false;
    ShareRequest share = ShareRequest::None;
    bool options = true;
    for (const QString& argument : arguments.mid(1)) {
        // Only the first "--" ends the options and is swallowed; a second one is kept as a file
        // name. If both share options are given, the last one wins.
        if (options && argument == QLatin1String("--"))
            options = false;
        else if (options && argument == QLatin1String("--new-window"))
            ownProcess = true;
        else if (options && shareOption(argument) != ShareRequest::None)
            share = shareOption(argument);
        else
            args.append(argument);
    }
    // The library ("exif://", which the app button opens) gets a window of its own.
    const bool library = std::any_of(args.cbegin(), args.cend(), isAppURL);
    const QStringList files = resolveFiles(args);

    // A share runs in a window of its own, which the running one would not know to share.
    ownProcess = ownProcess || share != ShareRequest::None;
    SingleInstance instance;
    if (!ownProcess) {
        // Listening starts only after the hand-off failed, when no other instance took the files.
        // With ownProcess set, neither happens, so this window stays apart from the shared one.
        if (instance.handOff(WindowSession::handOffMessage(files, library, launchToken)))
            return 0;
        instance.listen();
    }
    // Light or dark as the desktop says, and as it changes.
    Appearance appearance;
    // The session holds a pointer to the instance, so it is declared after it and destroyed before
    // it.
    WindowSession session(&instance);
    QObject::connect(&instance, &SingleInstance::argumentsReceived, &session,
                     &WindowSession::receive);
    ActionViewController* window = session.openWindow(files, ownProcess);
    if (share != ShareRequest::None)
        window->shareEach(share == ShareRequest::WithoutLocation
                              ? std::optional<StripSelection>(StripSelection::location())
                              : std::nullopt);
    return QApplication::exec();
}

int screenshot(const QStringList& arguments) {
    // Drops the program name and "--screenshot"; what comes first now is OUT, whatever it looks
    // like, and the loop below starts after it.
    const QStringList args = arguments.mid(2);
    if (args.isEmpty()) {
        printError(QStringLiteral("--screenshot needs OUT.png and a file"));
        return 2;
    }
    const QString out = args.first();
    bool dark = false;
    bool replace = false;
    bool optionsEnded = false;
    int page = 0;
    QSize size(420, 900);
    QStringList files;
    for (int i = 1; i < args.size(); ++i) {
        const QString& argument = args.at(i);
        if (optionsEnded) {
            files.append(argument);
        } else if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--dark")) {
            dark = true;
        } else if (argument == QLatin1String("--force")) {
            replace = true;
        } else if (argument == QLatin1String("--page") && i + 1 < args.size()) {
            bool ok = false;
            // The increment consumes the option's value, so it is not read again as a file.
            page = args.at(++i).toInt(&ok);
            if (!ok || page < 0) {
                printError(QStringLiteral("--page needs a number from 0"));
                return 2;
            }
        } else if (argument == QLatin1String("--size") && i + 1 < args.size()) {
            const QStringList parts = args.at(++i).split(QLatin1Char('x'));
            // value() gives an empty string for a missing part, which converts to 0 and fails the
            // minimum: "800" yields 800 and 0 and is refused. "800x600x2" fails on its three
            // parts.
            const int w = parts.value(0).toInt();
            const int h = parts.value(1).toInt();
            if (parts.size() != 2 || w < 200 || h < 300 || w > 8000 || h > 8000) {
                printError(QStringLiteral("--size needs WxH, at least 200x300"));
                return 2;
            }
            size = QSize(w, h);
        } else if (argument.startsWith(QLatin1String("--"))) {
            printError(QStringLiteral("unknown option %1").arg(argument));
            return 2;
        } else {
            // Only a "--" prefix is refused above, so "-r" is taken as a file here, unlike in
            // run().
            files.append(argument);
        }
    }
    if (files.isEmpty()) {
        printError(QStringLiteral("--screenshot needs a file"));
        return 2;
    }
    // Pages count from 0: with three files, 2 is the highest accepted.
    if (page >= files.size()) {
        printError(QStringLiteral("--page %1: there are %2 files").arg(page).arg(files.size()));
        return 2;
    }

    // Asked before anything loads, so a refused OUT costs no wait.
    if (!outputAllowed(out, files, replace))
        return 1;

    // A fixed style and palette keep the picture independent of the desktop's theme.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(dark ? Appearance::darkPalette() : Appearance::lightPalette());

    ActionViewController::Options options;
    options.presentPlayer = false;
    ActionViewController window(InputItem::fromArguments(files), options);
    window.resize(size);
    window.show();

    // exec() is never called in this mode; loading advances only while waitFor() processes events.
    if (!waitFor([&] { return !window.isLoading(); }, 30000)) {
        printError(QStringLiteral("the files did not load"));
        return 1;
    }
    window.turnToPage(page, false);
    window.collectionView()->flushPendingPages();
    // The cell is fetched only after the page was turned to and pending pages were flushed. A
    // missing cell is reported like one that did not load in time.
    CollectionViewCell* cell = window.collectionView()->cellForItem(page);
    if (!cell || !waitFor([cell] { return cell->isLoaded(); }, 30000)) {
        printError(QStringLiteral("page %1 did not load").arg(page));
        return 1;
    }
    // A map row on the page draws its picture off the GUI thread: wait for it too.
    waitFor(
        [&window] {
            // The maps are looked up anew on each poll. With none on the page the condition holds
            // at once; after 15 seconds the picture is taken anyway, since the result is ignored.
            const auto maps = window.findChildren<MapTableViewCell*>();
            return std::none_of(maps.cbegin(), maps.cend(), [](const MapTableViewCell* map) {
                return map->isVisible() && map->indicatorView()->isAnimating();
            });
        },
        15000);
    // Let layouts and paints settle.
    waitFor([] { return false; }, 150);
    // The condition of the wait above never holds, so it runs its full 150 ms before the window is
    // drawn into the pixmap.
    const QPixmap picture = window.grab();
    return writePng(picture, out, replace) ? 0 : 1;
}

} // namespace WindowLauncher
