#pragma once

#include "page/LibraryAsset.h"

#include <QHash>
#include <QStringList>

#include <atomic>
#include <optional>

// The user's picture and video library by file base name: for each base name, the asset
// created last. Built once, off the main thread; read-only afterwards.
class LibraryIndex {
public:
    LibraryIndex() = default;

    // Walks the folders (recursively, symbolic links not followed) for picture and video
    // files. Stops early, with what it has, when `cancel` becomes true.
    static LibraryIndex build(const QStringList& folders, const std::atomic_bool* cancel = nullptr);

    // Enters assets in order of creation date, so that the latest of a base name wins.
    void addAssets(QList<LibraryAsset> assets);

    std::optional<LibraryAsset> assetForFileName(const QString& fileName) const;
    int size() const { return m_index.size(); }

    // True for the file name extensions the library holds.
    static bool isMediaFileName(const QString& fileName);

private:
    QHash<QString, LibraryAsset> m_index;
};
