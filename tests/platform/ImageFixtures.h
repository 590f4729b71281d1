#pragma once

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// Image files made at run time by real tools (ImageMagick, exiftool, ffmpeg), so each test
// reads what a camera or an editor would write, not bytes we shaped by hand.
namespace ImageFixtures {

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline ToolRun run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    ToolRun result;
    if (!process.waitForFinished(120000))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// `convert` with the given arguments writing `name` in `dir`; empty on failure.
inline QString convert(const QTemporaryDir& dir, const QString& name, QStringList arguments) {
    const QString path = dir.filePath(name);
    arguments.append(path);
    return run(QStringLiteral("convert"), arguments).exitCode == 0 && QFile::exists(path)
               ? path
               : QString();
}

// Writes tags with exiftool (arguments such as "-Make=Lumivant"); true on success.
inline bool exiftoolWrite(const QString& path, QStringList tags) {
    tags.prepend(QStringLiteral("-overwrite_original"));
    tags.append(path);
    return run(QStringLiteral("exiftool"), tags).exitCode == 0;
}

// exiftool's numeric reading of a file, tag names with their group ("EXIF:Make", ...).
inline QJsonObject exiftoolRead(const QString& path) {
    const ToolRun r = run(QStringLiteral("exiftool"),
                          {QStringLiteral("-j"), QStringLiteral("-n"), QStringLiteral("-G"), path});
    const QJsonArray array = QJsonDocument::fromJson(r.out).array();
    return array.isEmpty() ? QJsonObject() : array.first().toObject();
}

// A fixture committed under tests/data/.
inline QString dataFile(const QString& name) {
    const QString path = QString::fromUtf8(LUMIVANT_TEST_DATA) + QLatin1Char('/') + name;
    return QFile::exists(path) ? path : QString();
}

inline QString corpusFile(const QString& relative) {
    const QString path = QDir(QStringLiteral(LUMIVANT_SHARED_CORPUS)).filePath(relative);
    return QFile::exists(path) ? path : QString();
}

} // namespace ImageFixtures
