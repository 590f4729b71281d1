#include "share/OutputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OutputFile {

namespace {

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// rename() that never replaces: renameat2 where the file system has it, else a hard link
// (which fails on an existing name), else a check right before a plain rename.
bool renameNoReplace(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return true;
    }
    if (errno == EEXIST)
        return false;
    struct stat st;
    if (::lstat(to.constData(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.constData(), to.constData()) == 0;
}

} // namespace

QString temporaryPathFor(const QString& target) {
    const QFileInfo info(target);
    for (;;) {
        const QString name =
            QStringLiteral(".%1.%2.part")
                .arg(info.fileName())
                .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
        const QString path = info.dir().filePath(name);
        if (!QFileInfo::exists(path))
            return path;
    }
}

bool write(const QByteArray& bytes, const QString& target, bool replace, QString* error) {
    const QString temporary = temporaryPathFor(target);
    QFile file(temporary);
    // NewOnly: O_EXCL, so a name planted meanwhile (or a link) is never written through.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *error = QStringLiteral("cannot write %1: %2").arg(target, file.errorString());
        return false;
    }
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    const QString writeError = file.errorString();
    file.close();
    if (!written) {
        QFile::remove(temporary);
        *error = QStringLiteral("cannot write %1: %2").arg(target, writeError);
        return false;
    }
    return commit(temporary, target, replace, error);
}

bool copy(const QString& source, const QString& target, bool replace, QString* error) {
    if (!checkTarget(source, target, replace, error))
        return false;
    const QString temporary = temporaryPathFor(target);
    QFile file(source);
    if (!file.copy(temporary)) {
        *error = QStringLiteral("cannot write %1: %2").arg(target, file.errorString());
        QFile::remove(temporary);
        return false;
    }
    return commit(temporary, target, replace, error);
}

bool commit(const QString& temporary, const QString& target, bool replace, QString* error) {
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(target);
    const bool moved =
        replace ? ::rename(from.constData(), to.constData()) == 0 : renameNoReplace(from, to);
    if (moved)
        return true;
    *error = errno == EEXIST ? QStringLiteral("%1 exists").arg(target)
                             : QStringLiteral("cannot write %1: %2").arg(target, systemError());
    QFile::remove(temporary);
    return false;
}

bool sameFile(const QString& a, const QString& b) {
    struct stat sa;
    struct stat sb;
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool checkTarget(const QString& source, const QString& target, bool replace, QString* error) {
    if (sameFile(source, target)) {
        *error = QStringLiteral("%1 is the original; it is never overwritten").arg(target);
        return false;
    }
    const QFileInfo info(target);
    if (info.isDir()) {
        *error = QStringLiteral("%1 is a folder").arg(target);
        return false;
    }
    if (!replace && (info.exists() || info.isSymLink())) {
        *error = QStringLiteral("%1 exists").arg(target);
        return false;
    }
    return true;
}

} // namespace OutputFile
