#include "cli/private/StripCommand.h"

#include "cli/ConsoleOutput.h"
#include "input/LocalPath.h"
#include "input/TypeIdentifier.h"
#include "platform/PartialFile.h"
#include "platform/ReadError.h"
#include "share/ImageStripper.h"
#include "share/OutputFile.h"
#include "share/PartialStripper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace StripCommand {

namespace {

using ConsoleOutput::Message;

int usageError(Message message, const QStringList& arguments = {}) {
    return ConsoleOutput::usageError(ConsoleOutput::text(message, arguments),
                                     QStringLiteral("usage:\n") + usage());
}

int fail(const QString& path, const QString& reason) {
    ConsoleOutput::error(Message::CannotStrip, {LocalPath::displayPath(path), reason});
    return ConsoleOutput::Failed;
}

int fail(const QString& path, ReadError reason) {
    return fail(path, ReadErrors::text(reason));
}

struct Request {
    bool force = false;
    QString outputDir;
    QStringList files;
    std::optional<StripSelection> only;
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
//
// With `only` (and `read`, which tells what a file gives away), a copy that keeps its
// metadata but what `only` names, in the original's format; it is read back before it counts
// as written.
struct Partly {
    const StripSelection* only = nullptr;
    VideoStripPartly video = nullptr;
    FindingsReader read = nullptr;
};

int stripOne(const QString& source, QString target, const QString& folder, bool force,
             VideoStrip video, QSet<QString>* written, Partly partly = {}) {
    const QFileInfo info(source);
    if (const ReadError reason = ReadErrors::checkPath(source); reason != ReadError::None)
        return fail(source, reason);

    const bool named = !target.isEmpty();
    QString suffix; // of the format written
    bool mismatch = false;
    // The path of the copy in the format with `writtenSuffix`, once it may be written there;
    // a movie's copy is named again when its export falls back to another container.
    const auto name = [&](const QString& writtenSuffix, QString* error) {
        suffix = writtenSuffix;
        if (!named)
            target = QDir(folder).filePath(ImageStripper::outputFileName(info.fileName(), suffix));
        // A name that says another format makes other programs refuse the copy.
        if (named && !force && !suffix.isEmpty() && !ImageStripper::suffixFits(target, suffix)) {
            mismatch = true;
            return QString();
        }
        if (written->contains(QFileInfo(target).absoluteFilePath())) {
            *error = ConsoleOutput::text(Message::WrittenJustNow, {target});
            return QString();
        }
        if (!OutputFile::checkTarget(source, target, force, error)) {
            // The original is never replaced, --force or not.
            if (!force && QFileInfo::exists(target) && !OutputFile::sameFile(source, target))
                *error = ConsoleOutput::text(Message::ForceReplaces, {*error});
            return QString();
        }
        return target;
    };

    QString error;
    bool ok = false;
    const bool isVideo = TypeIdentifier::isVideo(TypeIdentifier::forFile(source));
    QList<PrivacyFinding> before;
    // Comparing embedded pictures decodes the main one: only when they are to go.
    const bool pictures = partly.only && partly.only->contains(QStringLiteral("hiddenPicture"));
    if (partly.only) {
        if (isVideo && !partly.video)
            return fail(source, ReadError::NeedsApplication);
        ReadError reason = ReadError::None;
        before = partly.read(source, pictures, &reason);
        if (reason != ReadError::None)
            return fail(source, reason);
    }
    if (partly.only && isVideo) {
        QString path;
        ok = partly.video(source, name, force, *partly.only, before, &path, &error);
    } else if (partly.only) {
        // Written in the original's own format, under its own name.
        ok = !name(info.suffix().toLower(), &error).isEmpty() &&
             PartialStripper::stripFile(source, target, force, *partly.only, before, &error);
    } else if (isVideo) {
        if (!video)
            return fail(source, ReadError::NeedsApplication);
        QString path;
        ok = video(source, name, force, &path, &error);
    } else {
        const auto image = ImageStripper::strip(source, &error);
        if (!image)
            return fail(source, error);
        ok = !name(image->suffix, &error).isEmpty() &&
             ImageStripper::write(*image, target, force, &error);
    }
    if (mismatch) {
        ConsoleOutput::error(Message::SuffixMismatch,
                             {target, formatName(suffix),
                              ImageStripper::outputFileName(QFileInfo(target).fileName(), suffix)});
        return ConsoleOutput::UsageError;
    }
    if (!ok)
        return fail(source, error);
    QString check;
    if (partly.only) {
        // The copy as it is on disk says what it gives away; one that still tells what was
        // to go is not a copy without it.
        ReadError reason = ReadError::None;
        const QList<PrivacyFinding> after = partly.read(target, pictures, &reason);
        const StripSelection::Check found = partly.only->check(before, after);
        if (reason != ReadError::None || !found.remaining.isEmpty()) {
            QFile::remove(target);
            return fail(source, reason != ReadError::None ? ReadErrors::text(reason)
                                                          : StripSelection::text(found));
        }
        check = StripSelection::text(found);
    }
    if (!suffix.isEmpty() && !ImageStripper::suffixFits(target, suffix))
        ConsoleOutput::error(Message::HoldsFormat, {target, formatName(suffix)});
    written->insert(QFileInfo(target).absoluteFilePath());
    ConsoleOutput::writeLine(LocalPath::displayPath(target));
    if (!check.isEmpty())
        ConsoleOutput::error(Message::CopyCheck, {LocalPath::displayPath(target), check});
    return ConsoleOutput::Success;
}

} // namespace

QString usage() {
    return QStringLiteral(
        "       lumivant --strip [--force] FILE OUT    a copy of FILE without metadata\n"
        "       lumivant --strip [--force] --output-dir DIR FILE...\n"
        "       lumivant --strip --only NAMES ...      a copy without only what NAMES pick\n"
        "                                              (place, device, serial, person, time,\n"
        "                                              software, hiddenPicture, other)\n");
}

int run(const QStringList& arguments, VideoStrip video, VideoStripPartly videoPartly,
        FindingsReader findings) {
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
                return usageError(Message::StripFolderNeeded);
            request.outputDir = arguments.at(i);
        } else if (options && argument.startsWith(QLatin1String("--output-dir="))) {
            request.outputDir = argument.mid(13);
        } else if (options && (argument == QLatin1String("--only") ||
                               argument.startsWith(QLatin1String("--only=")))) {
            QString names;
            if (argument.contains(QLatin1Char('=')))
                names = argument.section(QLatin1Char('='), 1);
            else if (++i < arguments.size())
                names = arguments.at(i);
            else
                return usageError(Message::NeedsValue, {QStringLiteral("--only")});
            QString error;
            request.only = StripSelection::parse(names, &error);
            if (!request.only)
                return ConsoleOutput::usageError(error, QStringLiteral("usage:\n") + usage());
        } else if (options && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            return usageError(Message::UnknownModeOption, {argument, QStringLiteral("--strip")});
        } else {
            request.files.append(argument);
        }
    }
    if (request.outputDir.isEmpty() && request.files.size() != 2)
        return usageError(Message::StripArguments);
    if (!request.outputDir.isEmpty() && request.files.isEmpty())
        return usageError(Message::StripFilesNeeded);
    QString error;
    if (!request.outputDir.isEmpty() && !OutputFile::makeFolders(request.outputDir, &error)) {
        ConsoleOutput::error(Message::Reason, {error});
        return ConsoleOutput::Failed;
    }
    PartialFile::removeOnInterrupt();

    QSet<QString> written;
    const auto one = [&](const QString& file, const QString& target) {
        return stripOne(file, target, request.outputDir, request.force, video, &written,
                        request.only ? Partly{&*request.only, videoPartly, findings} : Partly{});
    };
    if (request.outputDir.isEmpty())
        return one(request.files.at(0), request.files.at(1));
    int status = ConsoleOutput::Success;
    for (const QString& file : std::as_const(request.files))
        status = std::max(status, one(file, {}));
    return status;
}

} // namespace StripCommand
