#pragma once

#include "page/LibraryAsset.h"

#include <QString>
#include <QUrl>

#include <optional>

// One input item: the file it loaded as (none when loading failed), the matching library
// asset (none when no library file has the same base name) and whether it gets a video page.
class ProviderData {
public:
    ProviderData() = default;
    ProviderData(const QUrl& url, std::optional<LibraryAsset> asset, bool isVideo)
        : url(url), asset(std::move(asset)), isVideo(isVideo) {}

    QUrl url;
    std::optional<LibraryAsset> asset;
    bool isVideo = false;

    // The file name with its extension; empty without a URL.
    QString title() const;

    // The text before the first "." of a file name (the whole name without one).
    static QString baseName(const QString& fileName);
};
