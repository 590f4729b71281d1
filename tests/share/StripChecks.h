#pragma once

#include "page/FilePrivacy.h"
#include "share/PrivacySummary.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QProcess>
#include <QSet>
#include <QStringList>

// What the tests of copies without metadata check with the real tools: everything ExifTool
// finds in a file, and what of it a stripped copy must not carry; and our own privacy summary
// of the file read back from disk.
namespace StripChecks {

// What the privacy summary finds in a file as it is on disk, as "category/id" lines; empty
// for nothing, and the reason for a file that cannot be read.
inline QString findings(const QString& path) {
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    const bool video =
        type.startsWith(QLatin1String("video/")) || type.startsWith(QLatin1String("audio/"));
    ReadError error = ReadError::None;
    const QList<PrivacyFinding> found = FilePrivacy::findings(path, video, &error);
    if (error != ReadError::None)
        return QStringLiteral("unreadable: ") + ReadErrors::text(error);
    QStringList lines;
    for (const PrivacyFinding& finding : found)
        lines.append(PrivacySummary::categoryId(finding.category) + QLatin1Char('/') + finding.id);
    return lines.join(QLatin1Char('\n'));
}

inline QByteArray runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(120000);
    return process.readAllStandardOutput();
}

// Every tag ExifTool finds ("Group:Tag", numbers as numbers), embedded ones included.
inline QJsonObject exiftoolAll(const QString& path) {
    const QJsonArray array =
        QJsonDocument::fromJson(
            runTool(QStringLiteral("exiftool"),
                    {QStringLiteral("-j"), QStringLiteral("-a"), QStringLiteral("-G1"),
                     QStringLiteral("-ee"), QStringLiteral("-n"), path}))
            .array();
    return array.isEmpty() ? QJsonObject() : array.first().toObject();
}

// The tags of a copy that are more than the structure of its picture and container: tags of
// any other group, and tags named like what a copy must not carry (a zero date is no date).
// The colour profile is kept on purpose, its own header fields with it; IFD0 may hold only
// the orientation.
inline QStringList leaks(const QJsonObject& tags) {
    static const QSet<QString> structure = {
        QStringLiteral("ExifTool"), QStringLiteral("System"),    QStringLiteral("File"),
        QStringLiteral("JFIF"),     QStringLiteral("Composite"), QStringLiteral("PNG"),
        QStringLiteral("RIFF"),     QStringLiteral("Adobe"),     QStringLiteral("APP14"),
        QStringLiteral("PNG-pHYs"), QStringLiteral("QuickTime"), QStringLiteral("Track1"),
        QStringLiteral("Track2"),   QStringLiteral("Matroska"),  QStringLiteral("GIF")};
    static const QStringList words = {
        QStringLiteral("gps"),       QStringLiteral("make"),         QStringLiteral("model"),
        QStringLiteral("serial"),    QStringLiteral("date"),         QStringLiteral("comment"),
        QStringLiteral("creator"),   QStringLiteral("city"),         QStringLiteral("by-line"),
        QStringLiteral("thumbnail"), QStringLiteral("previewimage"), QStringLiteral("software"),
        QStringLiteral("text"),      QStringLiteral("chapter"),      QStringLiteral("iptc"),
        QStringLiteral("xmp"),       QStringLiteral("title"),        QStringLiteral("encoder")};
    QStringList found;
    for (auto it = tags.begin(); it != tags.end(); ++it) {
        const QString group = it.key().section(QLatin1Char(':'), 0, 0);
        const QString tag = it.key().section(QLatin1Char(':'), 1).toLower();
        if (group.startsWith(QLatin1String("ICC")) || group == QLatin1String("System") ||
            group == QLatin1String("ExifTool") || it.key() == QLatin1String("SourceFile"))
            continue;
        if (group == QLatin1String("IFD0") && tag == QLatin1String("orientation"))
            continue;
        const QString value = it.value().toVariant().toString();
        const bool zeroDate = value.startsWith(QLatin1String("0000:00:00"));
        const bool named = std::any_of(words.begin(), words.end(),
                                       [&tag](const QString& w) { return tag.contains(w); });
        if (!structure.contains(group) || (named && !zeroDate))
            found.append(it.key() + QLatin1Char('=') + value.left(40));
    }
    return found;
}

// True when some tag's "Group:Tag" contains `part` (the fixtures must really carry what the
// copies must lose).
inline bool hasTag(const QJsonObject& tags, const QString& part) {
    const QStringList keys = tags.keys();
    return std::any_of(keys.begin(), keys.end(),
                       [&part](const QString& k) { return k.contains(part, Qt::CaseInsensitive); });
}

// Writes a small file of the test's own; the path, or empty when it cannot be written.
inline QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path : QString();
}

inline QByteArray sha256(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

// ImageMagick's signature of the decoded pixels.
inline QByteArray pixelSignature(const QString& path) {
    return runTool(QStringLiteral("identify"),
                   {QStringLiteral("-format"), QStringLiteral("%#\\n"), path})
        .split('\n')
        .value(0);
}

// The ICC profile ExifTool extracts, byte for byte.
inline QByteArray iccProfile(const QString& path) {
    return runTool(QStringLiteral("exiftool"),
                   {QStringLiteral("-b"), QStringLiteral("-ICC_Profile"), path});
}

// The colour part of a file's ICC profile as ExifTool reads it: white and black points,
// matrix, curves and adaptation, curves byte for byte.
inline QJsonObject iccColour(const QString& path) {
    QStringList arguments = {QStringLiteral("-j"), QStringLiteral("-b")};
    for (const char* tag :
         {"MediaWhitePoint", "MediaBlackPoint", "RedMatrixColumn", "GreenMatrixColumn",
          "BlueMatrixColumn", "RedTRC", "GreenTRC", "BlueTRC", "GrayTRC", "ChromaticAdaptation"})
        arguments.append(QStringLiteral("-ICC_Profile:") + QLatin1String(tag));
    QJsonObject tags =
        QJsonDocument::fromJson(runTool(QStringLiteral("exiftool"), arguments << path))
            .array()
            .first()
            .toObject();
    tags.remove(QStringLiteral("SourceFile"));
    return tags;
}

} // namespace StripChecks
