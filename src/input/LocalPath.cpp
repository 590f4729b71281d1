/*
 * Gives files whose names do not survive decoding a path that Qt can use, and maps that path back.
 * fromBytes() makes a symbolic link and records it in a shared table, which toBytes() and
 * displayPath() consult; removeLinks() empties both.
 */
#include "input/LocalPath.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <climits>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace LocalPath {

namespace {

// The mutex guards the other members. Each key of `original` is a link inside `dir`, so the two
// are cleared together.
struct Links {
    std::mutex mutex;
    std::unique_ptr<QTemporaryDir> dir;
    QHash<QString, QByteArray> original; // link path -> the bytes it stands for
    int count = 0;
};

Links& links() {
    static Links instance;
    return instance;
}

QByteArray absoluteBytes(const QByteArray& path) {
    if (path.startsWith('/'))
        return path;
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd))
        return path;
    return QByteArray(cwd) + '/' + path;
}

} // namespace

QString fromBytes(const QByteArray& path) {
    const QString decoded = QFile::decodeName(path);
    // The round trip is the test: the single byte E9 decodes to U+FFFD, which encodes as EF BF BD,
    // so such a name needs a link.
    if (QFile::encodeName(decoded) == path)
        return decoded;

    // The link sits in another folder, from where a relative target would resolve wrongly.
    const QByteArray target = absoluteBytes(path);
    Links& state = links();
    const std::lock_guard lock(state.mutex);
    // A file linked before gets the same path again, so repeated calls add no links.
    for (auto it = state.original.constBegin(); it != state.original.constEnd(); ++it)
        if (it.value() == target)
            return it.key();
    if (!state.dir) {
        // QTemporaryDir makes its folder with mode 0700.
        state.dir = std::make_unique<QTemporaryDir>();
        if (!state.dir->isValid())
            return decoded;
    }
    // One folder per link keeps equal decoded names apart.
    const QString folder = state.dir->filePath(QString::number(++state.count));
    // Keeping the last component keeps the extension, which type lookups by name rely on.
    const QString link = folder + QLatin1Char('/') + QFileInfo(decoded).fileName();
    if (mkdir(QFile::encodeName(folder).constData(), 0700) != 0 ||
        symlink(target.constData(), QFile::encodeName(link).constData()) != 0)
        return decoded;
    // Recorded only once the link exists, so the table holds no path that failed.
    state.original.insert(link, target);
    return link;
}

QByteArray toBytes(const QString& path) {
    Links& state = links();
    const std::lock_guard lock(state.mutex);
    return state.original.value(path, QFile::encodeName(path));
}

QString displayPath(const QString& path) {
    Links& state = links();
    const std::lock_guard lock(state.mutex);
    const auto it = state.original.constFind(path);
    return it == state.original.constEnd() ? path : QFile::decodeName(it.value());
}

// Call toBytes() on paths still needed before this: afterwards a link path is unknown and comes
// back as its own encoded text.
void removeLinks() {
    Links& state = links();
    const std::lock_guard lock(state.mutex);
    // Deletes the folder with the links in it, not the files they point to; a later fromBytes()
    // makes a new folder.
    state.dir.reset();
    state.original.clear();
}

} // namespace LocalPath
