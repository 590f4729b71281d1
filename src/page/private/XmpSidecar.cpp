#include "page/private/XmpSidecar.h"

#include "format/DebugLog.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

constexpr QLatin1String kSuffix(".xmp");

// The eight spellings of ".xmp", lower case and upper case first.
QStringList suffixSpellings() {
    QStringList spellings = {QStringLiteral(".xmp"), QStringLiteral(".XMP")};
    for (int mask = 1; mask < 7; ++mask) {
        QString spelling = kSuffix;
        for (int i = 0; i < 3; ++i)
            if (mask & (1 << i))
                spelling[i + 1] = spelling[i + 1].toUpper();
        spellings.append(spelling);
    }
    return spellings;
}

enum class Entry { Missing, Usable, Refused };

// lstat(): a link is refused as it is, without looking at what it points to.
Entry entryAt(const QString& path, qint64 maxBytes) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return Entry::Missing;
    if (!S_ISREG(info.st_mode)) {
        qCDebug(lumivantDebug, "sidecar----:%s: not a regular file", qPrintable(path));
        return Entry::Refused;
    }
    if (info.st_size <= 0 || info.st_size > maxBytes) {
        qCDebug(lumivantDebug, "sidecar----:%s: %lld bytes (maxXmpBytes %lld)", qPrintable(path),
                static_cast<long long>(info.st_size), static_cast<long long>(maxBytes));
        return Entry::Refused;
    }
    return Entry::Usable;
}

} // namespace

namespace XmpSidecar {

QString pathFor(const QString& photo, qint64 maxBytes) {
    const QFileInfo info(photo);
    const QString name = info.fileName();
    if (name.isEmpty() || name.endsWith(kSuffix, Qt::CaseInsensitive))
        return {};
    const QString folder = photo.left(photo.size() - name.size());
    QStringList stems = {name};
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        stems.append(name.left(dot));
    static const QStringList spellings = suffixSpellings();
    // The first name that is there decides, even when it is refused: a refused whole-name
    // sidecar is not replaced by the other form, which may belong to another photo.
    for (const QString& stem : std::as_const(stems)) {
        for (const QString& suffix : spellings) {
            const QString path = folder + stem + suffix;
            switch (entryAt(path, maxBytes)) {
            case Entry::Missing:
                continue;
            case Entry::Usable:
                return path;
            case Entry::Refused:
                return {};
            }
        }
    }
    return {};
}

} // namespace XmpSidecar
