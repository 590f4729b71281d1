#include "cli/private/StripCommand.h"

#include "input/TypeIdentifier.h"
#include "platform/PartialFile.h"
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

int fail(const QString& path, const QString& reason) {
    writeErr(QStringLiteral("lumivant: cannot strip %1: %2\n").arg(path, reason));
    return 1;
}

struct Request {
    bool force = false;
    QString outputDir;
    QStringList files;
};

// The format a suffix names, as users know it.
QString formatName(const QString& suffix) {
    if (suffix == QLatin1String("jpg"))
        return QStringLiteral("JPEG");
    if (suffix == QLatin1String("mov"))
        return QStringLiteral("QuickTime");
    return suffix.toUpper();
}

// Writes the copy of `source`: to `target`, or into `folder` under the copy's own name.
// `written` holds the copies of this run, which are never replaced by a later file. The exit
// status of this file.
int stripOne(const QString& source, QString target, const QString& folder, bool force,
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
    QString suffix;
    if (isVideo) {
        if (!video.strip)
            return fail(source, QStringLiteral("video and audio files need the full application"));
        suffix = video.suffix ? video.suffix(source) : QString();
    } else {
        image = ImageStripper::strip(source, &error);
        if (!image)
            return fail(source, error);
        suffix = image->suffix;
    }
    const bool named = !target.isEmpty();
    if (!named)
        target = QDir(folder).filePath(ImageStripper::outputFileName(info.fileName(), suffix));
    // A name that says another format makes other programs refuse the copy.
    const bool fits = suffix.isEmpty() || ImageStripper::suffixFits(target, suffix);
    if (named && !fits && !force) {
        writeErr(QStringLiteral("lumivant: %1 would hold a %2 file; name it %3, or --force keeps "
                                "the name\n")
                     .arg(target, formatName(suffix),
                          ImageStripper::outputFileName(QFileInfo(target).fileName(), suffix)));
        return 2;
    }
    const QString key = QFileInfo(target).absoluteFilePath();
    if (written->contains(key))
        return fail(source,
                    QStringLiteral("%1 was written from another file just now").arg(target));
    if (!OutputFile::checkTarget(source, target, force, &error)) {
        if (!force && QFileInfo::exists(target) && !OutputFile::sameFile(source, target))
            error += QStringLiteral(" (--force replaces it)");
        return fail(source, error);
    }
    const bool ok = isVideo ? video.strip(source, target, force, &error)
                            : ImageStripper::write(*image, target, force, &error);
    if (!ok)
        return fail(source, error);
    if (!fits)
        writeErr(
            QStringLiteral("lumivant: note: %1 holds a %2 file\n").arg(target, formatName(suffix)));
    written->insert(key);
    std::fputs((QDir::toNativeSeparators(target) + QLatin1Char('\n')).toLocal8Bit().constData(),
               stdout);
    std::fflush(stdout);
    return 0;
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
    QString error;
    if (!request.outputDir.isEmpty() && !OutputFile::makeFolders(request.outputDir, &error)) {
        writeErr(QStringLiteral("lumivant: %1\n").arg(error));
        return 1;
    }
    PartialFile::removeOnInterrupt();

    QSet<QString> written;
    if (request.outputDir.isEmpty())
        return stripOne(request.files.at(0), request.files.at(1), {}, request.force, video,
                        &written);
    int status = 0;
    for (const QString& file : std::as_const(request.files))
        status =
            std::max(status, stripOne(file, {}, request.outputDir, request.force, video, &written));
    return status;
}

} // namespace StripCommand
