/*
 * Runs the command line with its optional parts filled in: four small adapters serve as its video
 * reader, and MapCommand::run draws the map. The adapters turn a path into a URL or fix some
 * options, then hand over to the page builder, the thumbnail code or the stripper. The application
 * object is made first, by the mode asked for, and lives until the mode has returned its exit
 * status.
 */
#include "cli/MediaConsole.h"

#include "cli/CommandLine.h"
#include "cli/private/MapCommand.h"
#include "format/Localizer.h"
#include "page/VideoPageBuilder.h"
#include "share/VideoStripper.h"
#include "thumbnails/ImageCacheManager.h"
#include "thumbnails/ImageUtil.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include <memory>

namespace {

// A relative path is first resolved against the current folder; fromLocalFile() would leave it
// relative.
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

bool videoStrip(const QString& source, const VideoStripper::Naming& naming, bool replace,
                QString* written, QString* error) {
    return VideoStripper::stripNamed(source, naming, replace, written, error);
}

bool videoStripPartly(const QString& source, const VideoStripper::Naming& naming, bool replace,
                      const StripSelection& only, const QList<PrivacyFinding>& findings,
                      QString* written, QString* error) {
    return VideoStripper::stripNamed(source, naming, replace, written, error,
                                     VideoStripper::Partial{only, findings});
}

} // namespace

// argc comes by reference because Qt's application object keeps a reference to it for its whole
// life.
int MediaConsole::run(int& argc, char** argv, const QStringList& arguments) {
    // The map picture has text on it, which needs a GUI application (without a display).
    std::unique_ptr<QCoreApplication> app;
    if (MapCommand::wants(arguments)) {
        // Qt reads this variable while QGuiApplication is constructed, so it must be set before. A
        // platform the user has chosen is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Lumivant"));
    QCoreApplication::setApplicationName(QStringLiteral("Lumivant"));
    Localizer::install(qEnvironmentVariable("LUMIVANT_LANG"));
    return CommandLine::run(arguments, {&videoModel, &videoPoster, &videoStrip, &videoStripPartly},
                            &MapCommand::run);
}
