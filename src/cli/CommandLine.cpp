/*
 * Carries out the command-line modes. A table pairs each mode's name with its handler and with the
 * place it has to run; wantsConsole and needsFullApplication answer from that table, and run looks
 * up the first argument in it and calls the handler with the arguments that follow. A handler
 * parses those itself and returns the status. Video is read through the functions of a
 * VideoReader, which may be unset; run stores the reader in a file-wide pointer before it calls a
 * handler, and the poster, text and privacy helpers take it from there.
 */
#include "cli/CommandLine.h"

#include "cli/ConsoleOutput.h"
#include "cli/private/BatchFormat.h"
#include "cli/private/BatchRunner.h"
#include "cli/private/ImageOutput.h"
#include "cli/private/StripCommand.h"
#include "cli/private/VideoService.h"
#include "input/LocalPath.h"
#include "input/TypeIdentifier.h"
#include "location/NetworkPolicy.h"
#include "metadata/ImageProperties.h"
#include "page/ImagePageBuilder.h"
#include "page/PageText.h"
#include "share/PrivacySummary.h"
#include "thumbnails/ImageUtil.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace CommandLine {

namespace {

using ConsoleOutput::Message;

// Passes the whole usage text along with the message and returns the status, so that a handler can
// end with `return usageError(...)`.
int usageError(const QString& message) {
    return ConsoleOutput::usageError(message, usage());
}

int usageError(Message message, const QStringList& arguments = {}) {
    return usageError(ConsoleOutput::text(message, arguments));
}

// Files that are not there are reported the same way for every mode.
bool checkReadable(const QString& path) {
    // The reason is reported here, so callers just return Failed without a message of their own.
    const ReadError reason = ReadErrors::checkPath(path);
    if (reason == ReadError::None)
        return true;
    ConsoleOutput::cannotRead(path, reason);
    return false;
}

bool isVideoFile(const QString& path) {
    return TypeIdentifier::isVideo(TypeIdentifier::forFile(path));
}

// A relative path is resolved against the working directory first, so that the URL holds a full
// path.
QUrl urlFor(const QString& path) {
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

// Borrowed, not owned: run points it at its caller's reader, which has to outlive the handler. It
// is null before the first run, and the reader's functions can be unset as well, so the helpers
// test both before a call.
const CommandLine::VideoReader* videoReader = nullptr;

// The page of a file read as an image, whatever its type says.
PageModel imageModelFor(const QString& path, bool privacy = false) {
    PageModel model = BatchRunner::imageModel(path, privacy);
    model.file = path;
    return model;
}

QImage posterFor(const QString& path, ReadError* error) {
    // A null image and an error come back together here, so the caller can name the reason.
    if (!videoReader || !videoReader->poster) {
        *error = ReadError::NeedsApplication;
        return {};
    }
    return videoReader->poster(path, error);
}

// What one file gives away, or why it cannot be read (any thread).
struct PrivacyRead {
    // Set when the path check fails, and the model then keeps its defaults. A failure while
    // reading goes to model.error instead, so a caller has to look at both.
    ReadError pathError = ReadError::None;
    PageModel model;
};

// `comparePictures`: whether an image's embedded pictures are compared with its main picture
// (which decodes that). The file alone, as it is copied: an XMP sidecar beside it is not.
PrivacyRead readPrivacy(const QString& path, bool comparePictures = true) {
    PrivacyRead read;
    read.pathError = ReadErrors::checkPath(path);
    if (read.pathError != ReadError::None)
        return read;
    if (!isVideoFile(path)) {
        PageRequest request;
        request.url = urlFor(path);
        request.withPicture = false;
        request.privacy = true;
        request.comparePictures = comparePictures;
        request.sidecar = false;
        read.model = ImagePageBuilder::build(request).model;
        read.model.file = path;
    } else if (videoReader && videoReader->model) {
        read.model = videoReader->model(path, true);
        read.model.file = path;
    } else {
        // Without a reader the result is a failed video page rather than an empty one; otherwise
        // the file would look as if it gave nothing away.
        read.model.kind = PageModel::Kind::Video;
        read.model.file = path;
        read.model.error = ReadError::NeedsApplication;
    }
    return read;
}

// Only images have a property dictionary.
int printProperties(const QString& path) {
    if (!checkReadable(path))
        return ConsoleOutput::Failed;
    // There is no branch for video: whatever the file is, it is read as an image, and a failure is
    // reported with the model's error.
    const PageModel model = imageModelFor(path);
    if (!model.ok()) {
        ConsoleOutput::cannotRead(path, model.error);
        return ConsoleOutput::Failed;
    }
    ConsoleOutput::writeJson(model.properties.toJson());
    return ConsoleOutput::Success;
}

// Only an image's properties make the text; a file that gives none is reported, as --print
// reports it, and nothing is written.
int printCopyText(const QString& path) {
    if (!checkReadable(path))
        return ConsoleOutput::Failed;
    // A video's or audio file's text is its page's, as the window copies it.
    const bool video = isVideoFile(path) && videoReader && videoReader->model;
    // With no reader at hand, a video is read as an image as well.
    const PageModel model = video ? videoReader->model(path, false) : imageModelFor(path);
    // The read error is named for images alone. A video that fails goes on with an empty text and
    // is reported below as having no text to copy.
    if (!model.ok() && !isVideoFile(path)) {
        ConsoleOutput::cannotRead(path, model.error);
        return ConsoleOutput::Failed;
    }
    const QString text = model.ok() ? PageText::copyText(model) : QString();
    if (text.isEmpty()) {
        ConsoleOutput::error(Message::NoTextToCopy, {LocalPath::displayPath(path)});
        return ConsoleOutput::Failed;
    }
    // Escaped already, as the clipboard gets it.
    ConsoleOutput::writeOwn(text);
    return ConsoleOutput::Success;
}

int writeThumbnail(const QString& sizeText, const QString& path, const QString& out, bool replace) {
    bool ok = false;
    const int size = sizeText.toInt(&ok);
    // "12px" fails to parse, while "0" and "-5" parse but are no usable width; all three end here.
    // The size is checked for a video too, although its poster does not use it.
    if (!ok || size <= 0)
        return usageError(Message::ThumbnailSize, {sizeText});
    // Both checks come before any decoding, so a refused output file costs no work.
    if (!checkReadable(path) || !ImageOutput::allowed(out, {path}, replace))
        return ConsoleOutput::Failed;
    ReadError error = ReadError::None;
    // For a video the reader's poster is taken as it comes; the width goes to the image branch
    // alone.
    const QImage image = isVideoFile(path)
                             ? posterFor(path, &error)
                             : ImageUtil::getThumbnailWithWidth(size, urlFor(path), &error);
    if (image.isNull()) {
        // A null image without a stated reason is reported as undecodable, so that the message
        // never carries "no error".
        ConsoleOutput::cannotRead(path, error == ReadError::None ? ReadError::CannotDecode : error);
        return ConsoleOutput::Failed;
    }
    return ImageOutput::writePng(image, out, replace);
}

// Property dictionaries saved as JSON (by --properties, or written by hand): the sections
// and the copied text that the dictionary gives.
int printPropertyFiles(const QStringList& files) {
    // A bad file does not stop the ones after it, but once status is Failed it stays so, even when
    // later files print well.
    int status = 0;
    bool first = true;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ConsoleOutput::cannotRead(path, file.errorString());
            status = ConsoleOutput::Failed;
            continue;
        }
        QString error;
        const ImageProperties properties = ImageProperties::fromJson(file.readAll(), &error);
        if (!error.isEmpty()) {
            ConsoleOutput::cannotRead(path, error);
            status = ConsoleOutput::Failed;
            continue;
        }
        const PageModel model =
            ImagePageBuilder::fromProperties(properties, path, QFileInfo(path).fileName(), 0);
        // Separates the printed files. A file that failed does not clear first, so no blank line
        // leads the output when the first files are unreadable.
        if (!first)
            ConsoleOutput::writeOwn(QStringLiteral("\n"));
        first = false;
        ConsoleOutput::writeText(PageText::text(model));
        // Escaped already; its CR LF breaks become indented lines.
        QString copied = PageText::copyText(model);
        copied.replace(QStringLiteral("\r\n"), QStringLiteral("\n  "));
        ConsoleOutput::writeOwn(QStringLiteral("\nCopied text:") + copied + QLatin1Char('\n'));
    }
    return status;
}

// The words of a mode's arguments: --force where the mode writes a file, and "--" before names
// that start with "-" (as in `lumivant --print-properties -- *`).
struct Operands {
    QStringList words;
    bool force = false;
};

// The first "--" ends the options and is dropped; a later one is a word. So "--force -- --force"
// sets force and leaves "--force" as a file name. An option not known here also stays among the
// words, where it usually trips the handler's count of arguments.
Operands operands(const QStringList& rest, bool takesForce = false) {
    Operands result;
    bool options = true;
    for (const QString& word : rest) {
        if (options && word == QLatin1String("--"))
            options = false;
        else if (options && takesForce && word == QLatin1String("--force"))
            result.force = true;
        else
            result.words.append(word);
    }
    return result;
}

// What a mode gets besides its arguments.
struct Context {
    // A reference to the object given to run; a Context lives no longer than the handler's call.
    const VideoReader& video;
    // May be empty, in which case --map answers that it needs the application.
    MapWriter map;
};

// The arguments of the batch modes: files and folders, and options anywhere before "--".
struct BatchArguments {
    QStringList files;
    // In the order given and without repeats: "a,b,a" gives a and b. A second --fields adds to the
    // list. Empty means that the option was not given.
    QStringList fields;
    BatchRunner::Options options;
};

// Returns nothing on the first bad argument, with the message in *error. A list without files is
// accepted here, because the callers differ: the batch modes demand files and serveVideos refuses
// them.
std::optional<BatchArguments> parseBatch(const QStringList& rest, QString* error) {
    BatchArguments batch;
    // The default when no --jobs is given; the range check below applies to a given value.
    batch.options.jobs = QThread::idealThreadCount();
    bool optionsEnded = false;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QString& argument = rest.at(i);
        // A lone "-" is taken as a file name, and so is everything after "--".
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')) || argument.size() == 1) {
            batch.files.append(argument);
            continue;
        }
        // "--jobs 4" and "--jobs=4" alike.
        const QString name = argument.section(QLatin1Char('='), 0, 0);
        // Call it once per option: when the value is the next argument, it moves i forward so that
        // the loop does not read that argument again as a file. The text after the first "=" is
        // taken whole, so "--fields=a=b" gives "a=b", and "--jobs=" gives an empty text that the
        // number check rejects.
        const auto value = [&]() -> std::optional<QString> {
            if (argument.contains(QLatin1Char('=')))
                return argument.section(QLatin1Char('='), 1);
            if (i + 1 < rest.size())
                return rest.at(++i);
            *error = ConsoleOutput::text(Message::NeedsValue, {name});
            return std::nullopt;
        };
        // Flags are compared with the whole argument and options with a value by the name before
        // "=". So "--all=1" matches neither and ends as an unknown option.
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("-r") || argument == QLatin1String("--recursive")) {
            batch.options.listing.recursive = true;
        } else if (argument == QLatin1String("--all")) {
            batch.options.listing.hidden = true;
        } else if (argument == QLatin1String("-q") || argument == QLatin1String("--quiet")) {
            batch.options.quiet = true;
        } else if (name == QLatin1String("--jobs") || name == QLatin1String("-j")) {
            const std::optional<QString> text = value();
            if (!text)
                return std::nullopt;
            bool ok = false;
            batch.options.jobs = text->toInt(&ok);
            // Accepts 1 to 256. Text that is no number, such as "four", gets the same message as a
            // number out of range.
            if (!ok || batch.options.jobs < 1 || batch.options.jobs > 256) {
                *error = ConsoleOutput::text(Message::JobsRange, {*text});
                return std::nullopt;
            }
        } else if (name == QLatin1String("--fields")) {
            const std::optional<QString> text = value();
            if (!text)
                return std::nullopt;
            for (const QString& field : text->split(QLatin1Char(','), Qt::SkipEmptyParts))
                if (!batch.fields.contains(field.trimmed()))
                    batch.fields.append(field.trimmed());
            if (batch.fields.isEmpty()) {
                *error = ConsoleOutput::text(Message::FieldsEmpty);
                return std::nullopt;
            }
        } else {
            *error = ConsoleOutput::text(Message::UnknownOption, {argument});
            return std::nullopt;
        }
    }
    return batch;
}

// The modes that read batches of files and folders, by the format they write.
const std::pair<const char*, BatchFormat::Mode> kBatchModes[] = {
    {"--print", BatchFormat::Mode::Print},
    {"--json", BatchFormat::Mode::Json},
    {"--jsonl", BatchFormat::Mode::JsonLines},
    {"--csv", BatchFormat::Mode::Csv},
};

// Nothing for any other name, which is how runPrivacy tells a format word from the rest. A format
// added to kBatchModes also needs a row in kModes before it can be given as a mode of its own.
std::optional<BatchFormat::Mode> batchModeNamed(const QString& name) {
    for (const auto& [modeName, mode] : kBatchModes)
        if (name == QLatin1String(modeName))
            return mode;
    return std::nullopt;
}

// --print, --json, --jsonl, --csv: files and folders read in parallel and written in order.
int runBatch(const QString& name, const QStringList& rest, const Context& context) {
    QString error;
    std::optional<BatchArguments> batch = parseBatch(rest, &error);
    if (!batch)
        return usageError(error);
    if (batch->files.isEmpty())
        return usageError(Message::NeedsFileOrFolder, {name});
    // The dereference holds because kModes sends just the four names of kBatchModes here. The
    // format is made before any file is read, so that a refused field list ends as a usage error
    // without output.
    const std::optional<BatchFormat> format =
        BatchFormat::make(*batchModeNamed(name), batch->fields, &error);
    if (!format)
        return usageError(error);
    batch->options.videoModel = context.video.model;
    // These words are what serveVideos parses on the other side, so the mode has to come first:
    // --csv with two fields gives "--csv --fields a,b".
    batch->options.serviceArguments = {name};
    if (!batch->fields.isEmpty())
        batch->options.serviceArguments << QStringLiteral("--fields")
                                        << batch->fields.join(QLatin1Char(','));
    // The offline choice is passed on in words, so that the service is told of it too.
    if (NetworkPolicy::isOffline())
        batch->options.serviceArguments << QStringLiteral("--offline");
    return BatchRunner::run(batch->files, *format, batch->options);
}

// --privacy [--json|--jsonl|--csv]: what each file gives away, as a batch of files and
// folders. Exit status 3 when every file was read and one gives away a place, a serial
// number or a person.
int runPrivacy(const QString& name, const QStringList& rest, const Context& context) {
    // Pictures are decoded only to compare them with their thumbnails; what the decoder thinks
    // of a damaged one is no finding (QT_LOGGING_RULES still shows it).
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.jpeg=false"));
    // A copy, because the format word has to be taken out before parseBatch sees the list;
    // parseBatch would reject it as an unknown option.
    QStringList words = rest;
    BatchFormat::Mode mode = BatchFormat::Mode::Print;
    QString modeName = QStringLiteral("--print");
    // Format words count up to "--" and no further: in "--privacy -- --json" the last word is a
    // file.
    const qsizetype end =
        words.contains(QStringLiteral("--")) ? words.indexOf(QStringLiteral("--")) : words.size();
    for (qsizetype i = 0; i < end; ++i) {
        if (const std::optional<BatchFormat::Mode> named = batchModeNamed(words.at(i))) {
            mode = *named;
            // takeAt shortens the list and leaves end one too high, so the loop must stop here. A
            // second format word stays in the list and is rejected by parseBatch.
            modeName = words.takeAt(i);
            break;
        }
    }
    QString error;
    std::optional<BatchArguments> batch = parseBatch(words, &error);
    if (!batch)
        return usageError(error);
    if (batch->files.isEmpty())
        return usageError(Message::NeedsFile, {name});
    const std::optional<BatchFormat> format = BatchFormat::make(mode, batch->fields, &error, true);
    if (!format)
        return usageError(error);
    batch->options.videoModel = context.video.model;
    // The format goes before --privacy, because serveVideos reads its first argument as the format
    // and then looks for --privacy among the others.
    batch->options.serviceArguments = {modeName, name};
    if (NetworkPolicy::isOffline())
        batch->options.serviceArguments << QStringLiteral("--offline");
    return BatchRunner::run(batch->files, *format, batch->options);
}

// The other side of the batch modes' hand-over of video and audio files (see VideoService):
// --video-service MODE [--fields LIST] --jobs N, requests on standard input.
int serveVideos(const QString& name, const QStringList& rest, const Context& context);

// One row of the mode table: the name typed as the first argument, where it has to run, and the
// handler, which gets the name and the arguments after it.
struct Mode {
    // Where the mode runs: `lumivant` starts fast because it does not link the audiovisual
    // layer or Qt Gui; runs that need them go to lumivant-app.
    enum class Runs { InCommand, InApplicationForVideo, InApplication };

    const char* name;
    // InApplicationForVideo leaves the decision to the arguments: needsFullApplication then asks
    // needsVideo whether one of them is a video file.
    Runs runs;
    // A plain function pointer, so a lambda in the table cannot capture anything; what a handler
    // needs has to come through Context.
    int (*run)(const QString& name, const QStringList& rest, const Context& context);
};

// The batch modes and --privacy stay InCommand even when videos are among the files, since the
// batch runner gets the arguments for handing those to the video service.
const Mode kModes[] = {
    {"--print", Mode::Runs::InCommand, &runBatch},
    {"--json", Mode::Runs::InCommand, &runBatch},
    {"--jsonl", Mode::Runs::InCommand, &runBatch},
    {"--csv", Mode::Runs::InCommand, &runBatch},
    {"--properties", Mode::Runs::InApplicationForVideo,
     [](const QString& name, const QStringList& rest, const Context&) {
         const QStringList files = operands(rest).words;
         if (files.size() != 1)
             return usageError(Message::TakesOneFile, {name});
         return printProperties(files.first());
     }},
    {"--copy-text", Mode::Runs::InApplicationForVideo,
     [](const QString& name, const QStringList& rest, const Context&) {
         const QStringList files = operands(rest).words;
         if (files.size() != 1)
             return usageError(Message::TakesOneFile, {name});
         return printCopyText(files.first());
     }},
    {"--thumbnail", Mode::Runs::InApplicationForVideo,
     [](const QString&, const QStringList& rest, const Context&) {
         // --force may stand anywhere before "--"; what is left must be exactly the size, the file
         // and the output, in that order.
         const Operands given = operands(rest, true);
         const QStringList& words = given.words;
         if (words.size() != 3)
             return usageError(Message::ThumbnailArguments);
         return writeThumbnail(words.at(0), words.at(1), words.at(2), given.force);
     }},
    {"--privacy", Mode::Runs::InCommand, &runPrivacy},
    {"--print-properties", Mode::Runs::InCommand,
     [](const QString& name, const QStringList& rest, const Context&) {
         const QStringList files = operands(rest).words;
         if (files.isEmpty())
             return usageError(Message::NeedsFile, {name});
         return printPropertyFiles(files);
     }},
    {"--strip", Mode::Runs::InApplicationForVideo,
     [](const QString&, const QStringList& rest, const Context& context) {
         return StripCommand::run(rest, context.video.strip, context.video.stripPartly,
                                  [](const QString& path, bool pictures, ReadError* error) {
                                      // Folds the two error fields into one, the path check first
                                      // because the model is not filled when that fails. An
                                      // unreadable file and one without findings can both give an
                                      // empty list, so the error is what tells them apart.
                                      const PrivacyRead read = readPrivacy(path, pictures);
                                      *error = read.pathError != ReadError::None ? read.pathError
                                                                                 : read.model.error;
                                      return read.model.findings.value_or(QList<PrivacyFinding>());
                                  });
     }},
    {"--map", Mode::Runs::InApplication,
     [](const QString& name, const QStringList& rest, const Context& context) {
         // The options of --map are not parsed here; the map writer gets them along with the file
         // names.
         if (rest.isEmpty())
             return usageError(Message::NeedsFile, {name});
         return context.map ? context.map(rest, context.video)
                            : usageError(Message::NeedsApplication, {name});
     }},
    {"--video-service", Mode::Runs::InApplication, &serveVideos},
    {"--help", Mode::Runs::InCommand,
     [](const QString&, const QStringList&, const Context&) {
         ConsoleOutput::writeOwn(usage());
         return ConsoleOutput::Success;
     }},
    {"-h", Mode::Runs::InCommand,
     [](const QString&, const QStringList&, const Context&) {
         ConsoleOutput::writeOwn(usage());
         return ConsoleOutput::Success;
     }},
    {"--version", Mode::Runs::InCommand,
     [](const QString&, const QStringList&, const Context&) {
         ConsoleOutput::writeOwn(QStringLiteral("lumivant " LUMIVANT_VERSION "\n"));
         return ConsoleOutput::Success;
     }},
};

// Matches the whole name, so "--json=x" is no mode. The result points into the static table and
// stays valid; null means that no mode has this name.
const Mode* modeNamed(const QString& name) {
    for (const Mode& mode : kModes)
        if (name == QLatin1String(mode.name))
            return &mode;
    return nullptr;
}

// The receiving end of serviceArguments: the format first, then options in any order. It builds
// the same kind of format as the sender and then serves requests until VideoService returns the
// status.
int serveVideos(const QString&, const QStringList& rest, const Context& context) {
    if (!context.video.model)
        return usageError(Message::NeedsApplication, {QStringLiteral("--video-service")});
    // value(0) gives an empty string when there are no arguments, so that case ends in the same
    // message as a wrong format.
    const std::optional<BatchFormat::Mode> mode = batchModeNamed(rest.value(0));
    if (!mode)
        return usageError(Message::ServiceMode);
    QString error;
    QStringList options = rest.mid(1);
    // Taken out before parseBatch, which does not know --privacy and would refuse it.
    const bool privacy = options.removeAll(QStringLiteral("--privacy")) > 0;
    const std::optional<BatchArguments> batch = parseBatch(options, &error);
    // Two failures meet here: a parse error has filled the message, while file names in the
    // arguments leave it empty and get the message for that case.
    if (!batch || !batch->files.isEmpty())
        return error.isEmpty() ? usageError(Message::ServiceFiles) : usageError(error);
    const std::optional<BatchFormat> made =
        BatchFormat::make(*mode, batch->fields, &error, privacy);
    if (!made)
        return usageError(error);
    return VideoService::serve(*made, batch->options.jobs, context.video.model);
}

} // namespace

// Written by hand and not derived from kModes or parseBatch, so a new mode or option has to be
// added here as well. The part on stripping comes from StripCommand, which parses those arguments
// itself.
QString usage() {
    return QStringLiteral(
               "usage: lumivant [FILE|FOLDER...]              open the files, one page each\n"
               "       lumivant --new-window [FILE|FOLDER...] in a window of its own\n"
               "       lumivant --share-without-metadata FILE...\n"
               "       lumivant --share-without-location FILE...\n"
               "                                              share each file in turn as such "
               "a copy\n"
               "       lumivant --screenshot OUT.png [--dark] [--page N] [--size WxH] [--force] "
               "FILE...\n"
               "                                              the window rendered without a "
               "display\n"
               "       lumivant --print FILE|FOLDER...        print each file as its page shows "
               "it\n"
               "       lumivant --json FILE|FOLDER...         the same as a JSON array\n"
               "       lumivant --jsonl FILE|FOLDER...        one JSON object per line\n"
               "       lumivant --csv FILE|FOLDER...          one CSV row per file\n"
               "         options of these four: -r, --recursive  descend into subfolders\n"
               "                                --all            hidden files and folders too\n"
               "                                --jobs N         files read at once (default: "
               "cores)\n"
               "                                --fields a,b,c   the columns or JSON keys\n"
               "                                -q, --quiet      no progress line\n"
               "       lumivant --privacy [--json|--jsonl|--csv] FILE|FOLDER...\n"
               "                                              what each file gives away (exit "
               "status 3:\n"
               "                                              a place, serial number or person); "
               "options\n"
               "                                              as above but --fields\n"
               "       lumivant --properties FILE             the raw property dictionary as JSON\n"
               "       lumivant --copy-text FILE              the text the copy action puts on the "
               "clipboard\n"
               "       lumivant --thumbnail [--force] N FILE OUT.png\n"
               "                                              the thumbnail (or poster frame) of a "
               "file\n"
               "       lumivant --print-properties JSON...    print saved property "
               "dictionaries\n"
               "       lumivant --map OUT.png FILE [--size WxH] [--scale N] [--dark] [--force]\n"
               "                                              the map picture of a located "
               "file\n") +
           StripCommand::usage() +
           QStringLiteral(
               "       lumivant --version                     the version of Lumivant\n"
               "       lumivant --help                        this text\n"
               "       --offline (with any of the above)      send nothing over the network\n"
               "       -- (before the files)                  every argument after it is a file, "
               "as in\n"
               "                                              lumivant -- * (names may start with "
               "-)\n"
               "       Files are written anew, never through a link, and an existing file only "
               "with "
               "--force.\n");
}

// Explains an option that stands where no mode takes it: one that belongs to a mode is answered
// with the mode it goes with, anything else as unknown. Known options are reported by name alone,
// "--jobs=4" as "--jobs", and unknown ones as typed.
int optionError(const QString& option) {
    const QString name = option.section(QLatin1Char('='), 0, 0);
    const auto is = [&name](std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(),
                           [&name](const char* n) { return name == QLatin1String(n); });
    };
    // The same options as parseBatch accepts; one added there belongs in this list too, or it
    // would be called unknown here.
    if (is({"-r", "--recursive", "--all", "-q", "--quiet", "--jobs", "-j", "--fields"}))
        return usageError(Message::BatchOption, {name});
    if (is({"--force"}))
        return usageError(Message::WritingOption, {name});
    if (is({"--output-dir", "--only"}))
        return usageError(Message::OptionGoesWith, {name, QStringLiteral("--strip")});
    if (is({"--scale"}))
        return usageError(Message::OptionGoesWith, {name, QStringLiteral("--map")});
    if (is({"--page"}))
        return usageError(Message::OptionGoesWith, {name, QStringLiteral("--screenshot")});
    // Two modes take these options, so the message names both.
    if (is({"--size", "--dark"}))
        return usageError(Message::OptionGoesWithEither,
                          {name, QStringLiteral("--screenshot"), QStringLiteral("--map")});
    return usageError(Message::UnknownOption, {option});
}

// The first argument is the program's own name, so the mode is looked for in the second place
// alone; a mode name after a file does not count.
bool wantsConsole(const QStringList& arguments) {
    return arguments.size() > 1 && modeNamed(arguments.at(1));
}

// Tries each argument that is not an option as a path, without knowing what the mode means by it.
// In "--thumbnail 200 a.mov out.png" the 200 passes without effect unless a file has that name.
bool needsVideo(const QStringList& arguments) {
    bool options = true;
    for (const QString& argument : arguments.mid(1)) {
        if (options && argument == QLatin1String("--")) {
            options = false;
            continue;
        }
        // After "--" a leading "-" no longer marks an option. The file test comes before the type
        // lookup, so folders and names that do not exist are skipped.
        if ((!options || !argument.startsWith(QLatin1Char('-'))) && QFileInfo(argument).isFile() &&
            isVideoFile(argument))
            return true;
    }
    return false;
}

// False as well when there is no mode. The file arguments are examined just for modes whose place
// depends on them.
bool needsFullApplication(const QStringList& arguments) {
    const Mode* mode = arguments.size() > 1 ? modeNamed(arguments.at(1)) : nullptr;
    if (!mode)
        return false;
    return mode->runs == Mode::Runs::InApplication ||
           (mode->runs == Mode::Runs::InApplicationForVideo && needsVideo(arguments));
}

// A first argument that is no mode, even the name of an existing file, is reported as an unknown
// option; wantsConsole tells beforehand whether there is a mode to run.
int run(const QStringList& arguments, const VideoReader& video, MapWriter map) {
    // Has to be set before the handler is called: posterFor, printCopyText and readPrivacy read
    // this pointer and not the Context.
    videoReader = &video;
    const QStringList args = arguments.mid(1);
    if (args.isEmpty())
        return usageError(Message::NoFilesGiven);
    const Mode* mode = modeNamed(args.first());
    if (!mode)
        return usageError(Message::UnknownOption, {args.first()});
    // The handler gets the mode's name apart from its arguments, because one handler can serve
    // several modes and messages name the mode. Its result is returned unchanged.
    return mode->run(args.first(), args.mid(1), Context{video, map});
}

} // namespace CommandLine
