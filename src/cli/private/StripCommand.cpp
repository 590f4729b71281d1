#include "cli/private/StripCommand.h"

#include "input/TypeIdentifier.h"
#include "share/ImageStripper.h"
#include "share/OutputFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cstdio>

namespace StripCommand {

namespace {

void writeErr(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stderr);
}

int usageError(const QString& message) {
    writeErr(QStringLiteral("lumivant: %1\nusage:\n%2").arg(message, usage()));
    return 2;
}

bool fail(const QString& path, const QString& reason) {
    writeErr(QStringLiteral("lumivant: cannot strip %1: %2\n").arg(path, reason));
    return false;
}

struct Request {
    bool force = false;
    QString outputDir;
    QStringList files;
};

// Writes the copy of `source`: to `target`, or into `folder` under the copy's own name.
// `written` holds the copies of this run, which are never replaced by a later file.
bool stripOne(const QString& source, QString target, const QString& folder, bool force,
              VideoStrip video, QSet<QString>* written) {
    const QFileInfo info(source);
    if (!info.exists())
        return fail(source, QStringLiteral("no such file"));
    if (!info.isFile())
        return fail(source, QStringLiteral("not a regular file"));
    if (!info.isReadable())
        return fail(source, QStringLiteral("permission denied"));

    const bool isVideo = TypeIdentifier::isVideo(TypeIdentifier::forFile(source));
    std::optional<ImageStripper::StrippedImage> image;
    QString error;
    if (!isVideo) {
        image = ImageStripper::strip(source, &error);
        if (!image)
            return fail(source, error);
    }
    if (target.isEmpty())
        target = QDir(folder).filePath(
            isVideo ? info.fileName() : ImageStripper::outputFileName(info.fileName(), *image));
    const QString key = QFileInfo(target).absoluteFilePath();
    if (written->contains(key))
        return fail(source,
                    QStringLiteral("%1 was written from another file just now").arg(target));
    if (!OutputFile::checkTarget(source, target, force, &error)) {
        if (!force && QFileInfo::exists(target))
            error += QStringLiteral(" (--force replaces it)");
        return fail(source, error);
    }
    bool ok;
    if (isVideo) {
        if (!video)
            return fail(source, QStringLiteral("video and audio files need the full application"));
        ok = video(source, target, force, &error);
    } else {
        ok = OutputFile::write(image->bytes, target, force, &error);
    }
    if (!ok)
        return fail(source, error);
    // A name the user gave that does not fit a picture written anew is kept, but said.
    if (image && image->method == ImageStripper::Method::Reencoded &&
        ImageStripper::outputFileName(QFileInfo(target).fileName(), *image) !=
            QFileInfo(target).fileName())
        writeErr(QStringLiteral("lumivant: note: %1 holds a %2 picture\n")
                     .arg(target, image->suffix == QLatin1String("png") ? QStringLiteral("PNG")
                                                                        : QStringLiteral("JPEG")));
    written->insert(key);
    std::fputs((QDir::toNativeSeparators(target) + QLatin1Char('\n')).toLocal8Bit().constData(),
               stdout);
    std::fflush(stdout);
    return true;
}

} // namespace

QString usage() {
    return QStringLiteral(
        "       lumivant --strip [--force] FILE OUT    a copy of FILE without metadata\n"
        "       lumivant --strip [--force] --output-dir DIR FILE...\n");
}

int run(const QStringList& arguments, VideoStrip video) {
    Request request;
    bool options = true;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (options && argument == QLatin1String("--")) {
            options = false;
        } else if (options && argument == QLatin1String("--force")) {
            request.force = true;
        } else if (options && argument == QLatin1String("--output-dir")) {
            if (++i >= arguments.size())
                return usageError(QStringLiteral("--output-dir needs a folder"));
            request.outputDir = arguments.at(i);
        } else if (options && argument.startsWith(QLatin1String("--output-dir="))) {
            request.outputDir = argument.mid(13);
        } else if (options && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            return usageError(QStringLiteral("unknown option %1 for --strip").arg(argument));
        } else {
            request.files.append(argument);
        }
    }
    if (request.outputDir.isEmpty() && request.files.size() != 2)
        return usageError(QStringLiteral("--strip takes FILE OUT, or --output-dir DIR FILE..."));
    if (!request.outputDir.isEmpty() && request.files.isEmpty())
        return usageError(QStringLiteral("--strip --output-dir needs files"));
    if (!request.outputDir.isEmpty() && !QDir().mkpath(request.outputDir)) {
        writeErr(QStringLiteral("lumivant: cannot make the folder %1\n").arg(request.outputDir));
        return 1;
    }

    QSet<QString> written;
    if (request.outputDir.isEmpty())
        return stripOne(request.files.at(0), request.files.at(1), {}, request.force, video,
                        &written)
                   ? 0
                   : 1;
    int status = 0;
    for (const QString& file : std::as_const(request.files)) {
        if (!stripOne(file, {}, request.outputDir, request.force, video, &written))
            status = 1;
    }
    return status;
}

} // namespace StripCommand
