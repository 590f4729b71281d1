#include "cli/private/MapCommand.h"

#include "input/TypeIdentifier.h"
#include "location/MapSnapshotter.h"
#include "page/ImagePageBuilder.h"
#include "settings/SettingInstance.h"

#include <QEventLoop>
#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace MapCommand {

namespace {

int fail(const QString& message, int status) {
    std::fprintf(stderr, "lumivant: %s\n", qPrintable(message));
    return status;
}

// The place of a file as its page has it; none when it has no location.
std::optional<Coordinate> placeOf(const QString& path, const CommandLine::VideoReader& video,
                                  QString* error) {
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
    return arguments.size() > 1 && arguments.at(1) == QLatin1String("--map");
}

int run(const QStringList& arguments, const CommandLine::VideoReader& video) {
    MapSnapshotOptions options;
    QStringList positional;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--dark")) {
            options.dark = true;
        } else if (argument == QLatin1String("--size") || argument == QLatin1String("--scale")) {
            if (i + 1 >= arguments.size())
                return fail(QStringLiteral("%1 needs a value").arg(argument), 2);
            const QString value = arguments.at(++i);
            if (argument == QLatin1String("--size")) {
                const QStringList parts = value.split(QLatin1Char('x'));
                bool okW = false, okH = false;
                const int w = parts.value(0).toInt(&okW);
                const int h = parts.value(1).toInt(&okH);
                if (parts.size() != 2 || !okW || !okH || w <= 0 || h <= 0 || w > 8192 || h > 8192)
                    return fail(QStringLiteral("--size takes WxH, not %1").arg(value), 2);
                options.size = QSizeF(w, h);
            } else {
                bool ok = false;
                options.scale = value.toDouble(&ok);
                if (!ok || options.scale < 0.5 || options.scale > 4)
                    return fail(QStringLiteral("--scale takes 0.5 to 4, not %1").arg(value), 2);
            }
        } else {
            positional << argument;
        }
    }
    if (positional.size() != 2)
        return fail(QStringLiteral("--map takes OUT.png FILE [--size WxH] [--scale N] [--dark]"),
                    2);
    const QString out = positional.at(0);
    const QString path = positional.at(1);
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("cannot read %1: no such file").arg(path), 1);

    QString error;
    const std::optional<Coordinate> place = placeOf(path, video, &error);
    if (!place)
        return fail(error.isEmpty() ? QStringLiteral("%1 has no location").arg(path)
                                    : QStringLiteral("cannot read %1: %2").arg(path, error),
                    1);

    const SettingInstance& settings = SettingInstance::sharedSingleton();
    options.center = *place;
    options.pin = *place;
    options.mapType = settings.mapType();

    MapSnapshot result;
    QEventLoop loop;
    MapSnapshotter snapshotter(options, settings);
    snapshotter.start([&](const MapSnapshot& snapshot, const QString& message) {
        result = snapshot;
        error = message;
        loop.quit();
    });
    loop.exec();
    if (result.isNull())
        return fail(QStringLiteral("no map for %1: %2").arg(path, error), 1);
    if (!result.image().save(out, "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(out), 1);
    return 0;
}

} // namespace MapCommand
