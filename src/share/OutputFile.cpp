/*
 * Writes output files through a partial file that takes the target's place only after all content
 * has been written. Both the byte-array write() and copy() pass a writer callback to the first
 * write(), which creates the partial file, runs the callback and commits. checkTarget() holds the
 * rules on what may be written over; copy() calls it itself, while callers of write() must do so
 * beforehand.
 */
#include "share/OutputFile.h"

#include "platform/PartialFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace OutputFile {

bool write(const QString& target, bool replace, mode_t mode, const Writer& writer, QString* error) {
    const auto partial = PartialFile::create(target, mode, error);
    if (!partial)
        return false;
    QFile file;
    // The descriptor belongs to `partial`, which still needs it for commit(), so closing this
    // QFile must not close it.
    if (!file.open(partial->descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        *error = QStringLiteral("cannot write %1: %2").arg(target, file.errorString());
        return false;
    }
    QString why;
    // QFile buffers, so a full disk may show only when the bytes are flushed; without this a
    // cut-off file could be committed.
    const bool written = writer(file, &why) && file.flush();
    if (!written) {
        *error = why.isEmpty()
                     ? QStringLiteral("cannot write %1: %2").arg(target, file.errorString())
                     : why;
        return false; // the partial file goes with `partial`
    }
    file.close();
    return partial->commit(target, replace, error);
}

bool write(const QByteArray& bytes, const QString& target, bool replace, QString* error) {
    return write(
        target, replace, 0666,
        [&bytes](QIODevice& out, QString*) { return out.write(bytes) == bytes.size(); }, error);
}

bool copy(const QString& source, const QString& target, bool replace, QString* error) {
    if (!checkTarget(source, target, replace, error))
        return false;
    // Opened before write() so that an unreadable source creates no partial file.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(source, in.errorString());
        return false;
    }
    return write(
        target, replace, PartialFile::modeOf(source),
        [&in](QIODevice& out, QString* why) {
            QByteArray buffer(1 << 20, Qt::Uninitialized);
            for (;;) {
                // A read gives up to 1 MiB: a 2.5 MiB file typically takes three reads with data
                // and a fourth that returns 0. An empty source ends at once and gives an empty
                // copy.
                const qint64 got = in.read(buffer.data(), buffer.size());
                if (got < 0) {
                    *why =
                        QStringLiteral("cannot read %1: %2").arg(in.fileName(), in.errorString());
                    return false;
                }
                if (got == 0)
                    return true;
                if (out.write(buffer.constData(), got) != got)
                    return false;
            }
        },
        error);
}

bool makeFolders(const QString& folder, QString* error) {
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QString path;
    for (const QString& part : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + part;
        const QByteArray name = QFile::encodeName(path);
        // Folders made here get mode 0700; existing ones keep theirs. EEXIST is also what a plain
        // file at this path gives, so the last part is tested after the loop.
        if (::mkdir(name.constData(), 0700) == 0 || errno == EEXIST)
            continue;
        *error = QStringLiteral("cannot make the folder %1: %2")
                     .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (!QFileInfo(absolute).isDir()) {
        *error = QStringLiteral("%1 is not a folder").arg(folder);
        return false;
    }
    return true;
}

bool sameFile(const QString& a, const QString& b) {
    struct stat sa;
    struct stat sb;
    // stat() follows links, so a symbolic or hard link to the same file counts as the same. A path
    // that does not exist gives false, which lets a new target through.
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool checkTarget(const QString& source, const QString& target, bool replace, QString* error) {
    // Tested first and without regard to `replace`, so that flag cannot allow writing over the
    // source.
    if (sameFile(source, target)) {
        *error = QStringLiteral("%1 is the original; it is never overwritten").arg(target);
        return false;
    }
    const QFileInfo info(target);
    if (info.isDir()) {
        *error = QStringLiteral("%1 is a folder").arg(target);
        return false;
    }
    // exists() follows links and is false for one that points nowhere; isSymLink() catches that
    // case.
    if (!replace && (info.exists() || info.isSymLink())) {
        *error = QStringLiteral("%1 exists").arg(target);
        return false;
    }
    return true;
}

} // namespace OutputFile
