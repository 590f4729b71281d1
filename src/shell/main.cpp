#include "CommandLine.h"
#include "ImageCacheManager.h"
#include "ImageUtil.h"
#include "LocalPath.h"
#include "Localizer.h"
#include "MapCommand.h"
#include "NetworkPolicy.h"
#include "VideoPageBuilder.h"
#include "VideoStripper.h"
#include "WindowActivation.h"
#include "WindowLauncher.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include <QFileInfo>

#include <cstdio>
#include <memory>

namespace {

QUrl urlFor(const QString& path) {
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

// Video and audio files for the command line: the model a video page shows, and its poster
// frame at the page's size level.
PageModel videoModel(const QString& path, bool privacy) {
    PageRequest request;
    request.url = urlFor(path);
    request.kind = PageModel::Kind::Video;
    request.withPicture = false;
    request.privacy = privacy;
    return VideoPageBuilder::build(request).model;
}

QImage videoPoster(const QString& path, ReadError* error) {
    return ImageUtil::getImageFromVideoURL(urlFor(path), ImageCacheManager::imageSizeWith(2),
                                           error);
}

} // namespace

int main(int argc, char* argv[]) {
    // Taken as bytes: a file name that is not valid UTF-8 still reaches its file.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(LocalPath::fromBytes(QByteArray(argv[i])));
    NetworkPolicy::takeOfflineOption(arguments);

    if (CommandLine::wantsConsole(arguments)) {
        // The map picture has text on it, which needs a GUI application (without a display).
        std::unique_ptr<QCoreApplication> app;
        if (MapCommand::wants(arguments)) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            app = std::make_unique<QGuiApplication>(argc, argv);
        } else {
            app = std::make_unique<QCoreApplication>(argc, argv);
        }
        QCoreApplication::setOrganizationName(QStringLiteral("Lumivant"));
        QCoreApplication::setApplicationName(QStringLiteral("Lumivant"));
        Localizer::install(qEnvironmentVariable("LUMIVANT_LANG"));
        return CommandLine::run(arguments, {&videoModel, &videoPoster, &VideoStripper::stripFile},
                                &MapCommand::run);
    }

    const bool screenshot = WindowLauncher::wantsScreenshot(arguments);
    if (screenshot) {
        // Rendered without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    } else if (qEnvironmentVariableIsEmpty("DISPLAY") &&
               qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
               qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "lumivant: no display; use --print FILE... or --screenshot OUT.png "
                             "FILE... (see lumivant --help)\n");
        return 2;
    }

    // Play through FFmpeg, which already reads our media; the GStreamer backend needs
    // plugins a machine may lack.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    // Before the application object, which takes the X11 startup id for itself.
    const QByteArray launchToken = WindowActivation::launchToken();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Lumivant"));
    QCoreApplication::setApplicationName(QStringLiteral("Lumivant"));
    QGuiApplication::setDesktopFileName(QStringLiteral("lumivant"));
    Localizer::install(qEnvironmentVariable("LUMIVANT_LANG"));
    return screenshot ? WindowLauncher::screenshot(arguments)
                      : WindowLauncher::run(arguments, launchToken);
}
