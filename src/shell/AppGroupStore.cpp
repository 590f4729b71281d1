/*
 * Keeps a list of identifiers in a per-user INI settings file and reads it back. Writer and reader
 * pass the suite through the same fallback, so an empty suite name leads both to one shared file.
 */
#include "AppGroupStore.h"

#include <QSettings>

namespace {
const QString kAssetList = QStringLiteral("assetList");
}

QString AppGroupStore::suiteOrDefault(const QString& suite) {
    return suite.isEmpty() ? QStringLiteral("group.lumivant.shared") : suite;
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
    return store.value(kAssetList).toStringList();
}
