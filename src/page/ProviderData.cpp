/*
 * Gives an item's file name from its URL, and cuts names at the first dot.
 */
#include "page/ProviderData.h"

QString ProviderData::title() const {
    if (url.isEmpty())
        return {};
    return url.isLocalFile() ? url.fileName() : url.fileName(QUrl::FullyDecoded);
}

QString ProviderData::baseName(const QString& fileName) {
    // "a.tar.gz" gives "a", and ".name" gives an empty text.
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}
