/*
 * Turns a plain property map into a Photo for tests, under settings read from an INI file in a
 * temporary folder. The constructor writes the switches and loads the settings once; later builds
 * share them.
 */
#pragma once

#include "format/ValueManager.h"
#include "metadata/Photo.h"
#include "settings/SettingInstance.h"

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <initializer_list>
#include <utility>

// Builds models under chosen settings (the rest at their defaults) with the bundled code table.
class PhotoFixture {
public:
    explicit PhotoFixture(std::initializer_list<std::pair<const char*, bool>> switches = {}) {
        QSettings store(m_dir.filePath(QStringLiteral("s.conf")), QSettings::IniFormat);
        for (const auto& [key, on] : switches)
            store.setValue(QLatin1String(key), on);
        store.sync();
        m_settings = std::make_unique<SettingInstance>(store);
    }

    Photo build(const QVariantMap& map) const {
        return Photo(ImageProperties(map), *m_settings, ValueManager::shareInstance());
    }

    static QStringList titles(const QList<SectionValue>& nodes) {
        QStringList result;
        for (const SectionValue& node : nodes)
            result << node.title();
        return result;
    }

private:
    // Declared first, so the folder exists before the settings are loaded and is removed after
    // they are destroyed.
    QTemporaryDir m_dir;
    std::unique_ptr<SettingInstance> m_settings;
};
