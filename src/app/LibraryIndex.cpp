/*
 * Gathers picture and video files from folders and looks them up by base name. build() walks the
 * folders into one list and hands it to addAssets(), which sorts by date before it fills the hash;
 * assetForFileName() then reads that hash. Both sides take their key from
 * ProviderData::baseName(), so a name finds its asset only while the two agree.
 */
#include "app/LibraryIndex.h"

#include "page/ProviderData.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

bool LibraryIndex::isMediaFileName(const QString& fileName) {
    static const QSet<QString> suffixes = [] {
        QSet<QString> set;
        for (const char* suffix :
             {"jpg",  "jpeg", "jpe", "heic", "heif", "avif", "png",  "tif", "tiff", "gif", "webp",
              "bmp",  "dng",  "cr2", "cr3",  "crw",  "nef",  "nrw",  "arw", "srf",  "sr2", "orf",
              "rw2",  "raf",  "pef", "srw",  "x3f",  "jxl",  "mov",  "mp4", "m4v",  "avi", "mkv",
              "webm", "3gp",  "3g2", "mts",  "m2ts", "mpg",  "mpeg", "wmv", "mxf"})
            set.insert(QLatin1String(suffix));
        return set;
    }();
    // Only the part after the last dot counts: "a.b.JPG" is looked up as "jpg", and "clip." gives
    // an empty suffix that matches nothing.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    return suffixes.contains(fileName.mid(dot + 1).toLower());
}

LibraryIndex LibraryIndex::build(const QStringList& folders, const std::atomic_bool* cancel) {
    QList<LibraryAsset> assets;
    QSet<QString> seenFolders;
    for (const QString& folder : folders) {
        // The canonical path is empty for a folder that does not exist, and equal for one folder
        // listed by two routes, which is then walked once.
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (canonical.isEmpty() || seenFolders.contains(canonical))
            continue;
        seenFolders.insert(canonical);
        QDirIterator it(canonical, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            // This leaves the inner loop only; with the flag still set, each further folder stops
            // at its first check, and what was gathered is still indexed.
            if (cancel && cancel->load(std::memory_order_relaxed))
                break;
            it.next();
            const QString name = it.fileName();
            if (!isMediaFileName(name))
                continue;
            const QFileInfo info = it.fileInfo();
            // Not every file system records a birth time.
            QDateTime created = info.birthTime();
            if (!created.isValid())
                created = info.lastModified();
            assets.append({info.absoluteFilePath(), name, created});
        }
    }
    LibraryIndex index;
    index.addAssets(std::move(assets));
    return index;
}

void LibraryIndex::addAssets(QList<LibraryAsset> assets) {
    // insert() replaces an earlier entry, so ascending order leaves the newest: of two files from
    // 2019 and 2023 with one base name, 2023 stays. This holds within one call; a later call
    // replaces entries whatever their dates.
    std::stable_sort(assets.begin(), assets.end(),
                     [](const LibraryAsset& a, const LibraryAsset& b) {
                         return a.creationDate < b.creationDate;
                     });
    for (const LibraryAsset& asset : assets) {
        if (asset.filename.isEmpty())
            continue;
        m_index.insert(ProviderData::baseName(asset.filename), asset);
    }
}

std::optional<LibraryAsset> LibraryIndex::assetForFileName(const QString& fileName) const {
    const auto it = m_index.find(ProviderData::baseName(fileName));
    if (it == m_index.end())
        return std::nullopt;
    return it.value();
}
