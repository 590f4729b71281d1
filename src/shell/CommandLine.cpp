/*
 * Runs the modes that work without a window and turns their results into output and an exit
 * status. run() picks the mode from the first argument, checks the argument count and hands over
 * to one function per mode. Those functions build a PageModel through modelFor() or
 * imageModelFor(), or load a saved dictionary, and PageText turns the model into text or JSON.
 * Results go to stdout and complaints to stderr, with paths and messages escaped. Videos depend on
 * the reader that run() stores in videoReader before any mode starts.
 */
#include "CommandLine.h"

#include "ControlEscape.h"
#include "ImagePageBuilder.h"
#include "ImageProperties.h"
#include "ImageUtil.h"
#include "LocalPath.h"
#include "PageText.h"
#include "PrivacySummary.h"
#include "StripCommand.h"
#include "TypeIdentifier.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

#include <cstdio>

namespace CommandLine {

namespace {

// Both wantsConsole() and run() consult this list, so a new mode needs an entry here and a branch
// in run(). An entry without a branch would end up in the --thumbnail code, which is what remains
// at the end of run().
const QStringList kConsoleOptions = {
    QStringLiteral("--print"),      QStringLiteral("--json"),
    QStringLiteral("--properties"), QStringLiteral("--copy-text"),
    QStringLiteral("--thumbnail"),  QStringLiteral("--print-properties"),
    QStringLiteral("--strip"),      QStringLiteral("--help"),
    QStringLiteral("-h"),           QStringLiteral("--version"),
    QStringLiteral("--map"),        QStringLiteral("--privacy"),
};

// Writes by length, so a zero byte does not cut the output short. Nothing is escaped at this
// level.
void writeOut(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

void writeOut(const QString& text) {
    writeOut(text.toUtf8());
}

void writeErr(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, static_cast<size_t>(utf8.size()), stderr);
}

// The page texts: metadata reaches the terminal with its controls escaped, the layout's
// line feeds kept.
void writePage(const QString& text) {
    writeOut(ControlEscape::escaped(text, ControlEscape::LineFeeds::Keep));
}

// Escapes the whole message, so callers can insert raw arguments. Both values go into one arg()
// call; a "%2" typed by the user is therefore not taken for a placeholder. The returned 2 is the
// exit status, which lets a mode return this call directly.
int usageError(const QString& message) {
    writeErr(QStringLiteral("lumivant: %1\n%2").arg(ControlEscape::escaped(message), usage()));
    return 2;
}

// Path and reason are both escaped here, so callers pass them raw.
void cannotRead(const QString& path, const QString& reason) {
    writeErr(QStringLiteral("lumivant: cannot read %1: %2\n")
                 .arg(ControlEscape::escaped(LocalPath::displayPath(path)),
                      ControlEscape::escaped(reason)));
}

void cannotRead(const QString& path, ReadError reason) {
    cannotRead(path, ReadErrors::text(reason));
}

// Files that are not there are reported the same way for every mode.
bool checkReadable(const QString& path) {
    const ReadError reason = ReadErrors::checkPath(path);
    if (reason == ReadError::None)
        return true;
    cannotRead(path, reason);
    return false;
}

bool isVideoFile(const QString& path) {
    return TypeIdentifier::isVideo(TypeIdentifier::forFile(path));
}

// Resolves a relative argument against the working directory first, because a file URL needs the
// full path.
QUrl urlFor(const QString& path) {
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

// Null until run() sets it. It points to the caller's object and does not own it, so that object
// must outlive the mode that is running.
const CommandLine::VideoReader* videoReader = nullptr;

// The page of a file read as an image, whatever its type says.
PageModel imageModelFor(const QString& path, bool privacy = false) {
    PageRequest request;
    request.url = urlFor(path);
    // The console modes use only the texts of the model, so no picture is requested.
    request.withPicture = false;
    request.privacy = privacy;
    PageModel model = ImagePageBuilder::build(request).model;
    model.file = path;
    return model;
}

// The page of a file, as the window would build it; `file` keeps the path as given.
PageModel modelFor(const QString& path, bool privacy) {
    PageModel model;
    if (!isVideoFile(path)) {
        model = imageModelFor(path, privacy);
    } else if (videoReader && videoReader->model) {
        model = videoReader->model(path, privacy);
    } else {
        // Without a video reader the model carries an error instead of data, and printFiles()
        // reports it like any other file that could not be read.
        model.kind = PageModel::Kind::Video;
        model.error = ReadError::NeedsApplication;
    }
    model.file = path;
    return model;
}

// Needs a non-null `error`; it is set here when no poster reader is available, and otherwise left
// to the reader.
QImage posterFor(const QString& path, ReadError* error) {
    if (!videoReader || !videoReader->poster) {
        *error = ReadError::NeedsApplication;
        return {};
    }
    return videoReader->poster(path, error);
}

// --print and --json, or with `privacy` what each file gives away.
int printFiles(const QStringList& files, bool json, bool privacy = false) {
    // A file that fails sets the status to 1 but does not end the loop, so the remaining files are
    // still printed.
    int status = 0;
    bool identifies = false;
    QJsonArray array;
    bool first = true;
    for (const QString& path : files) {
        if (const ReadError reason = ReadErrors::checkPath(path); reason != ReadError::None) {
            cannotRead(path, reason);
            status = 1;
            // Every argument keeps its position in the array.
            if (json)
                array.append(QJsonObject{{QStringLiteral("file"), LocalPath::displayPath(path)},
                                         {QStringLiteral("error"), ReadErrors::text(reason)}});
            continue;
        }
        const PageModel model = modelFor(path, privacy);
        // A file can pass checkPath() and still fail while its model is built. In JSON mode its
        // object is appended all the same, with the error added; in text mode only the message on
        // stderr appears.
        if (!model.ok()) {
            cannotRead(path, model.error);
            status = 1;
        }
        // Once one file identifies something the flag stays set. A model without findings is
        // judged as an empty list.
        identifies = identifies ||
                     PrivacySummary::identifies(model.findings.value_or(QList<PrivacyFinding>()));
        if (json) {
            QJsonObject object = privacy ? PageText::privacyJson(model) : PageText::json(model);
            if (!model.ok())
                object.insert(QStringLiteral("error"), ReadErrors::text(model.error));
            array.append(object);
        } else if (model.ok()) {
            // The blank line separates pages, so it depends on whether a page was already printed
            // and not on the loop position: if the first of three files fails, the second still
            // starts without one.
            if (!first)
                writeOut(QStringLiteral("\n"));
            first = false;
            writePage(privacy ? PageText::privacyText(model) : PageText::text(model));
        }
        // stdout may be buffered while stderr is not. Flushing after each file keeps pages and
        // error messages in argument order when both go to the same terminal.
        std::fflush(stdout);
    }
    // The array is written once, after the loop, so the output is one valid JSON document even
    // when every file failed.
    if (json)
        writeOut(QJsonDocument(array).toJson(QJsonDocument::Indented));
    // A read failure outranks a finding: two readable files of which one identifies somebody give
    // 3, but the same finding next to a missing file gives 1.
    return status == 0 && identifies ? 3 : status;
}

// Only images have a property dictionary.
int printProperties(const QString& path) {
    if (!checkReadable(path))
        return 1;
    // Goes to the image reader whatever the file type, so this mode works without a video reader.
    const PageModel model = imageModelFor(path);
    if (!model.ok()) {
        cannotRead(path, model.error);
        return 1;
    }
    writeOut(model.properties.toJson());
    return 0;
}

// Only an image's properties make the text; a file that gives none is reported, as --print
// reports it, and nothing is written.
int printCopyText(const QString& path) {
    if (!checkReadable(path))
        return 1;
    const PageModel model = imageModelFor(path);
    // A video that does not read as an image is let through on purpose: it continues with an empty
    // text and ends at the "no metadata" message, not at a read error.
    if (!model.ok() && !isVideoFile(path)) {
        cannotRead(path, model.error);
        return 1;
    }
    const QString text = model.ok() ? PageText::copyText(model) : QString();
    if (text.isEmpty()) {
        writeErr(QStringLiteral("lumivant: %1 has no metadata to copy as text\n")
                     .arg(ControlEscape::escaped(LocalPath::displayPath(path))));
        return 1;
    }
    writeOut(text);
    return 0;
}

// The size is checked before the file is touched, so a bad N gives status 2 even if the file is
// missing too. N limits images only; a poster frame is saved as the video reader returns it,
// though N must still be valid.
int writeThumbnail(const QString& sizeText, const QString& path, const QString& out) {
    bool ok = false;
    const int size = sizeText.toInt(&ok);
    // toInt() clears `ok` for text such as "abc" and for numbers beyond the int range; "0" and
    // "-5" parse but are refused by the second test.
    if (!ok || size <= 0)
        return usageError(
            QStringLiteral("--thumbnail needs a positive size, not %1").arg(sizeText));
    if (!checkReadable(path))
        return 1;
    ReadError error = ReadError::None;
    const QImage image = isVideoFile(path)
                             ? posterFor(path, &error)
                             : ImageUtil::getThumbnailWithWidth(size, urlFor(path), &error);
    if (image.isNull()) {
        // A loader may return a null image without giving a reason; the user then reads that the
        // file cannot be decoded.
        cannotRead(path, error == ReadError::None ? ReadError::CannotDecode : error);
        return 1;
    }
    // The format is fixed, so the output is PNG data even if the name ends in ".jpg".
    if (!image.save(out, "PNG")) {
        writeErr(QStringLiteral("lumivant: cannot write %1\n").arg(ControlEscape::escaped(out)));
        return 1;
    }
    return 0;
}

// Property dictionaries saved as JSON (by --properties, or written by hand): the sections
// and the copied text that the dictionary gives.
int printPropertyFiles(const QStringList& files) {
    int status = 0;
    bool first = true;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            cannotRead(path, file.errorString());
            status = 1;
            continue;
        }
        QString error;
        const ImageProperties properties = ImageProperties::fromJson(file.readAll(), &error);
        // Failure is recognised by the error text alone, which is why `error` is declared anew for
        // each file: a message from an earlier one must not carry over.
        if (!error.isEmpty()) {
            cannotRead(path, error);
            status = 1;
            continue;
        }
        const PageModel model =
            ImagePageBuilder::fromProperties(properties, path, QFileInfo(path).fileName(), 0);
        if (!first)
            writeOut(QStringLiteral("\n"));
        first = false;
        writePage(PageText::text(model));
        // Escaped already; its CR LF breaks become indented lines.
        QString copied = PageText::copyText(model);
        copied.replace(QStringLiteral("\r\n"), QStringLiteral("\n  "));
        writeOut(QStringLiteral("\nCopied text:") + copied + QLatin1Char('\n'));
    }
    return status;
}

} // namespace

// StripCommand supplies its own lines between the two literals, so they must keep the same column
// layout. run() prints the result to stdout for --help, usageError() to stderr.
QString usage() {
    return QStringLiteral(
               "usage: lumivant [FILE...]                      open the files, one page each\n"
               "       lumivant --new-window [FILE...]        in a window of its own\n"
               "       lumivant --screenshot OUT.png [--dark] [--page N] [--size WxH] FILE...\n"
               "                                              the window rendered without a "
               "display\n"
               "       lumivant --print FILE...               print each file as its page shows "
               "it\n"
               "       lumivant --json FILE...                the same as a JSON array\n"
               "       lumivant --privacy [--json] FILE...    what each file gives away (exit "
               "status 3:\n"
               "                                              a place, serial number or person)\n"
               "       lumivant --properties FILE             the raw property dictionary as JSON\n"
               "       lumivant --copy-text FILE              the text the copy action puts on the "
               "clipboard\n"
               "       lumivant --thumbnail N FILE OUT.png    the thumbnail (or poster frame) of a "
               "file\n"
               "       lumivant --print-properties JSON...    print saved property "
               "dictionaries\n"
               "       lumivant --map OUT.png FILE [--size WxH] [--scale N] [--dark]\n"
               "                                              the map picture of a located "
               "file\n") +
           StripCommand::usage() +
           QStringLiteral(
               "       lumivant --version                     the version of Lumivant\n"
               "       lumivant --help                        this text\n"
               "       --offline (with any of the above)      send nothing over the network\n");
}

// Only the argument right after the program name decides: "lumivant --json a.jpg" is a console
// call, "lumivant a.jpg --json" is not.
bool wantsConsole(const QStringList& arguments) {
    return arguments.size() > 1 && kConsoleOptions.contains(arguments.at(1));
}

// Looks at every argument after the program name, whatever its role in the mode. Options and names
// that are not existing files are passed over before the type is looked up, so in "--thumbnail 200
// clip.mp4 out.png" the 200 normally drops out and clip.mp4 decides.
bool needsVideo(const QStringList& arguments) {
    for (const QString& argument : arguments.mid(1)) {
        const QFileInfo info(argument);
        if (!argument.startsWith(QLatin1Char('-')) && info.isFile() && isVideoFile(argument))
            return true;
    }
    return false;
}

// --map counts even when the file is an image, because run() can only serve it through the map
// writer.
bool needsFullApplication(const QStringList& arguments) {
    return needsVideo(arguments) ||
           (arguments.size() > 1 && arguments.at(1) == QLatin1String("--map"));
}

// The order of the checks matters. Help and version come first because they need no file, and
// --strip gets its arguments unchecked, even an empty list. From the rest.isEmpty() test on, at
// least one argument is certain, which the rest.first() calls below rely on.
int run(const QStringList& arguments, const VideoReader& video, MapWriter map) {
    videoReader = &video;
    const QStringList args = arguments.mid(1);
    if (args.isEmpty())
        return usageError(QStringLiteral("no files given"));
    const QString mode = args.first();
    const QStringList rest = args.mid(1);
    if (mode == QLatin1String("--help") || mode == QLatin1String("-h")) {
        writeOut(usage());
        return 0;
    }
    if (mode == QLatin1String("--version")) {
        // The version is joined to the text by the compiler, so LUMIVANT_VERSION has to be defined
        // as a string literal.
        writeOut(QStringLiteral("lumivant " LUMIVANT_VERSION "\n"));
        return 0;
    }
    if (!kConsoleOptions.contains(mode))
        return usageError(QStringLiteral("unknown option %1").arg(mode));
    if (mode == QLatin1String("--strip"))
        return StripCommand::run(rest, video.strip);
    if (rest.isEmpty())
        return usageError(QStringLiteral("%1 needs a file").arg(mode));
    if (mode == QLatin1String("--map"))
        return map ? map(rest, video)
                   : usageError(QStringLiteral("--map needs the full application"));
    if (mode == QLatin1String("--print") || mode == QLatin1String("--json"))
        return printFiles(rest, mode == QLatin1String("--json"));
    if (mode == QLatin1String("--privacy")) {
        // Pictures are decoded only to compare them with their thumbnails; what the decoder
        // thinks of a damaged one is no finding (QT_LOGGING_RULES still shows it).
        QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.jpeg=false"));
        // --json is recognised only directly after --privacy; further back it is treated as a file
        // name. It is removed from the list before printFiles() sees it.
        const bool json = rest.first() == QLatin1String("--json");
        if (json && rest.size() == 1)
            return usageError(QStringLiteral("--privacy --json needs a file"));
        return printFiles(json ? rest.mid(1) : rest, json, true);
    }
    if (mode == QLatin1String("--print-properties"))
        return printPropertyFiles(rest);
    if (mode == QLatin1String("--properties") || mode == QLatin1String("--copy-text")) {
        if (rest.size() != 1)
            return usageError(QStringLiteral("%1 takes one file").arg(mode));
        return mode == QLatin1String("--properties") ? printProperties(rest.first())
                                                     : printCopyText(rest.first());
    }
    // --thumbnail N FILE OUT.png
    if (rest.size() != 3)
        return usageError(QStringLiteral("--thumbnail takes N FILE OUT.png"));
    // The modes above have all returned, so only --thumbnail gets here, with exactly three
    // arguments.
    return writeThumbnail(rest.at(0), rest.at(1), rest.at(2));
}

} // namespace CommandLine
