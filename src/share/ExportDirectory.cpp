/*
 * Makes and clears the folders for shared copies, using POSIX calls where owner and mode matter.
 * create() has securedBase() make or check the base folder, then lets mkdtemp() pick a fresh name
 * in it. removeStale() finds those folders again by the prefix both functions use. No state is
 * held between calls except in the file system.
 */
#include "share/ExportDirectory.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace ExportDirectory {

namespace {

const QString kPrefix = QStringLiteral("copy-");

// The base folder, made when missing; it must be a real folder (not a link) of this user
// that nobody else may enter.
bool securedBase(const QString& base, QString* error) {
    if (!QDir().mkpath(QFileInfo(base).absolutePath())) {
        *error = QStringLiteral("cannot make %1").arg(QFileInfo(base).absolutePath());
        return false;
    }
    const QByteArray path = QFile::encodeName(base);
    // EEXIST passes because the base may be left from an earlier call; the lstat() below judges
    // what is there.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        *error = QStringLiteral("cannot make %1: %2")
                     .arg(base, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat st;
    // lstat() does not follow a link, so a link at this path fails S_ISDIR. This has to come
    // before chmod(), which would follow it.
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        *error = QStringLiteral("%1 is not a folder of this user").arg(base);
        return false;
    }
    if ((st.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0) {
        *error = QStringLiteral("cannot make %1 private").arg(base);
        return false;
    }
    return true;
}

} // namespace

QString baseFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(QStringLiteral("Lumivant/shared-copies"));
}

QString create(QString* error, const QString& base) {
    if (!securedBase(base, error))
        return {};
    // mkdtemp() writes the chosen name over the six X in this buffer, so the returned path is read
    // from it afterwards.
    QByteArray pattern = QFile::encodeName(QDir(base).filePath(kPrefix + QStringLiteral("XXXXXX")));
    if (!::mkdtemp(pattern.data())) {
        *error = QStringLiteral("cannot make a folder in %1: %2")
                     .arg(base, QString::fromLocal8Bit(std::strerror(errno)));
        return {};
    }
    return QFile::decodeName(pattern);
}

int removeStale(std::chrono::seconds maxAge, const QString& base) {
    const QDir dir(base);
    const QDateTime limit = QDateTime::currentDateTimeUtc().addSecs(-maxAge.count());
    int removed = 0;
    const auto entries = dir.entryInfoList({kPrefix + QLatin1Char('*')},
                                           QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        struct stat st;
        if (::lstat(QFile::encodeName(entry.absoluteFilePath()).constData(), &st) != 0 ||
            !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
            continue;
        // A folder's modification time moves when entries are added or removed, not when a file
        // inside is rewritten.
        if (QDateTime::fromSecsSinceEpoch(st.st_mtime, Qt::UTC) >= limit)
            continue;
        if (QDir(entry.absoluteFilePath()).removeRecursively())
            ++removed;
    }
    return removed;
}

} // namespace ExportDirectory
