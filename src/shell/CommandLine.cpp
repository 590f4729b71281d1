#include "CommandLine.h"

#include "DictionaryMerge.h"
#include "ImageProperties.h"
#include "ImageReport.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace CommandLine {

namespace {

void writeOut(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, static_cast<size_t>(utf8.size()), stdout);
}

void writeErr(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, static_cast<size_t>(utf8.size()), stderr);
}

int usageError(const QString& message)
{
    writeErr(QStringLiteral("lumivant: %1\n%2").arg(message, usage()));
    return 2;
}

// Property dictionaries saved as JSON (by --properties, or written by hand): the sections
// and the copied text that the dictionary gives.
int printPropertyFiles(const QStringList& files)
{
    int status = 0;
    bool first = true;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            writeErr(QStringLiteral("lumivant: cannot read %1: %2\n").arg(path, file.errorString()));
            status = 1;
            continue;
        }
        QString error;
        const ImageProperties properties = ImageProperties::fromJson(file.readAll(), &error);
        if (!error.isEmpty()) {
            writeErr(QStringLiteral("lumivant: cannot read %1: %2\n").arg(path, error));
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

QString usage()
{
    return QStringLiteral(
        "usage: lumivant [FILE...]\n"
        "       lumivant --print-properties PROPERTIES.json...\n");
}

bool wantsConsole(const QStringList& arguments)
{
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--print-properties") || argument == QLatin1String("--help") ||
            argument == QLatin1String("-h"))
            return true;
    }
    return false;
}

int run(const QStringList& arguments)
{
    const QStringList args = arguments.mid(1);
    if (args.isEmpty())
        return usageError(QStringLiteral("no files given"));
    const QString mode = args.first();
    if (mode == QLatin1String("--help") || mode == QLatin1String("-h")) {
        writeOut(usage());
        return 0;
    }
    if (mode == QLatin1String("--print-properties")) {
        if (args.size() < 2)
            return usageError(QStringLiteral("--print-properties needs a file"));
        return printPropertyFiles(args.mid(1));
    }
    return usageError(QStringLiteral("unknown option %1").arg(mode));
}

} // namespace CommandLine
