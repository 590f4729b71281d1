#pragma once

#include <QString>
#include <QStringList>

// The settings shared with the launcher side of the app ("exif://"): the list of library
// assets to open. Stored in its own file named by the app-group suite identifier.
class AppGroupStore {
public:
    static void setAssetList(const QString& suite, const QStringList& identifiers);
    static QStringList assetList(const QString& suite);
    // The suite to use: the default when the name is empty or not a plain file name.
    static QString suiteOrDefault(const QString& suite);
};
