/*
 * Saves and reads back one string list in a per-user INI file, passing the suite through the same
 * fallback both ways, so that a rejected name still leads writer and reader to one file.
 */
#include "app/private/AppGroupStore.h"

#include "settings/SettingInstance.h"

#include <QSettings>

namespace {
const QString kAssetList = QStringLiteral("assetList");
}

QString AppGroupStore::suiteOrDefault(const QString& suite) {
    // The suite becomes a file name in the config folder.
    return SettingInstance::isPlainName(suite) ? suite : QStringLiteral("group.lumivant.shared");
}

void AppGroupStore::setAssetList(const QString& suite, const QStringList& identifiers) {
    QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Lumivant"),
                    suiteOrDefault(suite));
    store.setValue(kAssetList, identifiers);
    store.sync();
}

QStringList AppGroupStore::assetList(const QString& suite) {
    const QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Lumivant"),
                          suiteOrDefault(suite));
    // A missing key gives an invalid variant, hence an empty list.
    return store.value(kAssetList).toStringList();
}
