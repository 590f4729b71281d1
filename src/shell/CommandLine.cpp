#include "CommandLine.h"

#include "DictionaryMerge.h"
#include "ImageFiles.h"
#include "ImageProperties.h"
#include "ImageReport.h"
#include "TypeIdentifier.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

namespace CommandLine {

namespace {

const QStringList kConsoleOptions = {
    QStringLiteral("--print"),      QStringLiteral("--json"),
    QStringLiteral("--properties"), QStringLiteral("--copy-text"),
    QStringLiteral("--thumbnail"),  QStringLiteral("--print-properties"),
    QStringLiteral("--help"),       QStringLiteral("-h"),
    QStringLiteral("--map"),
};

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

int usageError(const QString& message) {
    writeErr(QStringLiteral("lumivant: %1\n%2").arg(message, usage()));
    return 2;
}

void cannotRead(const QString& path, const QString& reason) {
    writeErr(QStringLiteral("lumivant: cannot read %1: %2\n").arg(path, reason));
}

// Files that are not there are reported the same way for every mode.
bool checkReadable(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        cannotRead(path, QStringLiteral("no such file"));
        return false;
    }
    if (!info.isFile()) {
        cannotRead(path, QStringLiteral("not a regular file"));
        return false;
    }
    if (!info.isReadable()) {
        cannotRead(path, QStringLiteral("permission denied"));
        return false;
    }
    return true;
}

bool isVideoFile(const QString& path) {
    return TypeIdentifier::isVideo(TypeIdentifier::forFile(path));
}

const CommandLine::VideoReader* videoReader = nullptr;

FileReport reportFor(const QString& path) {
    if (!isVideoFile(path))
        return ImageFiles::report(path);
    if (!videoReader || !videoReader->report)
        return {QStringLiteral("video and audio files need the full application"), {}, {}};
    return videoReader->report(path);
}

QImage posterFor(const QString& path, QString* error) {
    if (!videoReader || !videoReader->poster) {
        *error = QStringLiteral("video and audio files need the full application");
        return {};
    }
    return videoReader->poster(path, error);
}

int printFiles(const QStringList& files, bool json) {
    int status = 0;
    QJsonArray array;
    bool first = true;
    for (const QString& path : files) {
        if (!checkReadable(path)) {
            status = 1;
            continue;
        }
        const FileReport report = reportFor(path);
        if (!report.ok()) {
            cannotRead(path, report.error);
            status = 1;
        }
        if (json) {
            QJsonObject object = report.json;
            if (!report.ok())
                object.insert(QStringLiteral("error"), report.error);
            array.append(object);
        } else if (report.ok()) {
            if (!first)
                writeOut(QStringLiteral("\n"));
            first = false;
            writeOut(report.text);
        }
        std::fflush(stdout);
    }
    if (json)
        writeOut(QJsonDocument(array).toJson(QJsonDocument::Indented));
    return status;
}

int printProperties(const QString& path) {
    if (!checkReadable(path))
        return 1;
    ImageProperties properties;
    QString error;
    if (!ImageFiles::properties(path, &properties, &error)) {
        cannotRead(path, error);
        return 1;
    }
    writeOut(properties.toJson());
    return 0;
}

int printCopyText(const QString& path) {
    if (!checkReadable(path))
        return 1;
    writeOut(ImageFiles::copyText(path));
    return 0;
}

int writeThumbnail(const QString& sizeText, const QString& path, const QString& out) {
    bool ok = false;
    const int size = sizeText.toInt(&ok);
    if (!ok || size <= 0)
        return usageError(
            QStringLiteral("--thumbnail needs a positive size, not %1").arg(sizeText));
    if (!checkReadable(path))
        return 1;
    QString error;
    const QImage image =
        isVideoFile(path) ? posterFor(path, &error) : ImageFiles::thumbnail(path, size, &error);
    if (image.isNull()) {
        cannotRead(path, error.isEmpty() ? QStringLiteral("no picture") : error);
        return 1;
    }
    if (!image.save(out, "PNG")) {
        writeErr(QStringLiteral("lumivant: cannot write %1\n").arg(out));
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
        if (!error.isEmpty()) {
            cannotRead(path, error);
            status = 1;
            continue;
        }
        const ImageReport report =
            ImageReport::build(properties, path, QFileInfo(path).fileName(), 0);
        if (!first)
            writeOut(QStringLiteral("\n"));
        first = false;
        writeOut(report.toText());
        QString copied = DictionaryMerge::textWithDictionary(properties.map());
        copied.replace(QStringLiteral("\r\n"), QStringLiteral("\n  "));
        writeOut(QStringLiteral("\nCopied text:") + copied + QLatin1Char('\n'));
    }
    return status;
}

} // namespace

QString usage() {
    return QStringLiteral(
        "usage: lumivant [FILE...]                      open the files, one page each\n"
        "       lumivant --print FILE...               print each file as its page shows it\n"
        "       lumivant --json FILE...                the same as a JSON array\n"
        "       lumivant --properties FILE             the raw property dictionary as JSON\n"
        "       lumivant --copy-text FILE              the text the copy action puts on the "
        "clipboard\n"
        "       lumivant --thumbnail N FILE OUT.png    the thumbnail (or poster frame) of a file\n"
        "       lumivant --print-properties JSON...    print saved property dictionaries\n"
        "       lumivant --map OUT.png FILE [--size WxH] [--scale N] [--dark]\n"
        "                                              the map picture of a located file\n"
        "       --offline (with any of the above)      send nothing over the network\n");
}

bool wantsConsole(const QStringList& arguments) {
    return arguments.size() > 1 && kConsoleOptions.contains(arguments.at(1));
}

bool needsVideo(const QStringList& arguments) {
    for (const QString& argument : arguments.mid(1)) {
        const QFileInfo info(argument);
        if (!argument.startsWith(QLatin1Char('-')) && info.isFile() && isVideoFile(argument))
            return true;
    }
    return false;
}

bool needsFullApplication(const QStringList& arguments) {
    return needsVideo(arguments) ||
           (arguments.size() > 1 && arguments.at(1) == QLatin1String("--map"));
}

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
    if (!kConsoleOptions.contains(mode))
        return usageError(QStringLiteral("unknown option %1").arg(mode));
    if (rest.isEmpty())
        return usageError(QStringLiteral("%1 needs a file").arg(mode));
    if (mode == QLatin1String("--map"))
        return map ? map(rest, video)
                   : usageError(QStringLiteral("--map needs the full application"));
    if (mode == QLatin1String("--print") || mode == QLatin1String("--json"))
        return printFiles(rest, mode == QLatin1String("--json"));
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
    return writeThumbnail(rest.at(0), rest.at(1), rest.at(2));
}

} // namespace CommandLine
