/*
 * Turns the words after --map into a PNG of the map around a file's place. run() goes through
 * stages, each of which can end the command with a message and a status: options, picture size,
 * file and target, place, map, PNG. The cheap checks come first, so a bad option or a refused
 * target is told before the file's page is read or a map drawn. The map arrives through a
 * callback, for which run() turns a local event loop.
 */
#include "cli/private/MapCommand.h"

#include "cli/ConsoleOutput.h"
#include "cli/private/ImageOutput.h"
#include "input/LocalPath.h"
#include "input/TypeIdentifier.h"
#include "location/MapSnapshotter.h"
#include "page/ImagePageBuilder.h"
#include "settings/SettingInstance.h"

#include <QEventLoop>
#include <QFileInfo>

#include <optional>

namespace MapCommand {

namespace {

using ConsoleOutput::Message;

// 4096 x 4096: a poster-sized map, in 64 MB.
constexpr qint64 kMaxPixels = 16 * 1024 * 1024;

int fail(Message message, const QStringList& arguments, int status) {
    ConsoleOutput::error(message, arguments);
    return status;
}

// The place of a file as its page has it; none when it has no location.
std::optional<Coordinate> placeOf(const QString& path, const CommandLine::VideoReader& video,
                                  QString* error) {
    // Nothing is returned in two cases, and the caller tells them apart by `error`: it is filled
    // when the file could not be read, and left alone when the file was read but has no location.
    PageModel model;
    if (TypeIdentifier::isVideo(TypeIdentifier::forFile(path))) {
        if (!video.model) {
            *error = ReadErrors::text(ReadError::NeedsApplication);
            return std::nullopt;
        }
        model = video.model(path, false);
    } else {
        PageRequest request;
        request.url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        request.withPicture = false;
        model = ImagePageBuilder::build(request).model;
    }
    if (!model.ok()) {
        *error = ReadErrors::text(model.error);
        return std::nullopt;
    }
    if (!model.located)
        return std::nullopt;
    return model.coordinate;
}

} // namespace

bool wants(const QStringList& arguments) {
    // Only the word straight after the program's name counts; the size test keeps at(1) in range.
    return arguments.size() > 1 && arguments.at(1) == QLatin1String("--map");
}

int run(const QStringList& arguments, const CommandLine::VideoReader& video) {
    MapSnapshotOptions options;
    QStringList positional;
    bool optionsEnded = false;
    bool replace = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Past "--" a file may have a name such as "--dark".
        if (optionsEnded) {
            positional << argument;
        } else if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--dark")) {
            options.dark = true;
        } else if (argument == QLatin1String("--force")) {
            replace = true;
        } else if (argument == QLatin1String("--size") || argument == QLatin1String("--scale")) {
            if (i + 1 >= arguments.size())
                return fail(Message::NeedsValue, {argument}, ConsoleOutput::UsageError);
            // The next word is the value whatever it looks like: "--size --dark" fails as a size.
            const QString value = arguments.at(++i);
            if (argument == QLatin1String("--size")) {
                const QStringList parts = value.split(QLatin1Char('x'));
                bool okW = false, okH = false;
                const int w = parts.value(0).toInt(&okW);
                const int h = parts.value(1).toInt(&okH);
                // "420x200" gives 420 and 200. value(1) is an empty string when there is no "x",
                // so "420" is refused without reading past the list, and "420x" for its missing
                // number.
                if (parts.size() != 2 || !okW || !okH || w <= 0 || h <= 0 || w > 8192 || h > 8192)
                    return fail(Message::MapSize, {value}, ConsoleOutput::UsageError);
                options.size = QSizeF(w, h);
            } else {
                bool ok = false;
                options.scale = value.toDouble(&ok);
                if (!ok || options.scale < 0.5 || options.scale > 4)
                    return fail(Message::MapScale, {value}, ConsoleOutput::UsageError);
            }
        } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            return fail(Message::UnknownModeOption, {argument, QStringLiteral("--map")},
                        ConsoleOutput::UsageError);
        } else {
            positional << argument;
        }
    }
    if (positional.size() != 2)
        return fail(Message::MapArguments, {}, ConsoleOutput::UsageError);
    // The picture is drawn whole in memory (with its tiles): its pixels are bounded, not
    // only its sides.
    const double pixels =
        options.size.width() * options.size.height() * options.scale * options.scale;
    // The scale counts on both sides: 2048 x 2048 at scale 2 is 16777216 pixels, just allowed,
    // while 8192 x 8192 at scale 1 is 67108864 and refused.
    if (pixels > kMaxPixels)
        return fail(Message::MapTooLarge,
                    {QStringLiteral("%1x%2").arg(options.size.width()).arg(options.size.height()),
                     QString::number(options.scale), QString::number(kMaxPixels)},
                    ConsoleOutput::UsageError);
    const QString out = positional.at(0);
    const QString path = positional.at(1);
    const QString shown = LocalPath::displayPath(path);
    if (!QFileInfo(path).isFile())
        return fail(Message::CannotRead, {shown, ReadErrors::text(ReadError::NoSuchFile)},
                    ConsoleOutput::Failed);
    // FILE is passed as the source, so an OUT that is FILE itself is refused even with --force.
    if (!ImageOutput::allowed(out, {path}, replace))
        return ConsoleOutput::Failed;

    QString error;
    const std::optional<Coordinate> place = placeOf(path, video, &error);
    if (!place)
        return error.isEmpty() ? fail(Message::NoLocation, {shown}, ConsoleOutput::Failed)
                               : fail(Message::CannotRead, {shown, error}, ConsoleOutput::Failed);

    const SettingInstance& settings = SettingInstance::sharedSingleton();
    options.center = *place;
    options.pin = *place;
    options.mapType = settings.mapType();

    MapSnapshot result;
    QEventLoop loop;
    MapSnapshotter snapshotter(options, settings);
    // The callback fills locals by reference, which holds because run() stays in exec() until it
    // has been called. It has to come after start() returns: quit() does nothing to a loop that is
    // not running yet, and exec() would then go on waiting.
    snapshotter.start([&](const MapSnapshot& snapshot, const QString& message) {
        result = snapshot;
        error = message;
        loop.quit();
    });
    loop.exec();
    if (result.isNull())
        return fail(Message::NoMap, {shown, error}, ConsoleOutput::Failed);
    return ImageOutput::writePng(result.image(), out, replace);
}

} // namespace MapCommand
