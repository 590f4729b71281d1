/*
 * Reads typed settings out of a QSettings store and checks three things: defaults for an empty
 * store, stored values over defaults, and fallbacks for values that cannot be used. Most tests
 * fill an INI file in a temporary folder of their own, build a SettingInstance on it and ask its
 * getters, so no value passes from one test to another. The last test instead redirects the
 * user-scope path of QSettings and goes through openUserStore, where the files present in the
 * folder decide which one is read.
 */
#include "settings/SettingInstance.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The order of the members matters: settings takes its path from dir, so dir must be made first.
// Destruction runs the other way, so QSettings writes its pending values while the folder still
// exists.
struct Store {
    QTemporaryDir dir;
    QSettings settings{dir.filePath(QStringLiteral("Lumivant.conf")), QSettings::IniFormat};
};

TEST(SettingInstance, EmptyStoreGivesDefaults) {
    Store store;
    const SettingInstance s(store.settings);
    EXPECT_TRUE(s.common());
    EXPECT_TRUE(s.cramer());
    EXPECT_TRUE(s.exif());
    EXPECT_TRUE(s.tiff());
    EXPECT_TRUE(s.png());
    EXPECT_TRUE(s.jfif());
    EXPECT_TRUE(s.iptc());
    EXPECT_FALSE(s.gps());
    EXPECT_FALSE(s.ciff());
    EXPECT_FALSE(s.imb());
    EXPECT_FALSE(s.other());
    EXPECT_FALSE(s.gird());
    EXPECT_EQ(s.mapType(), 0);
    EXPECT_TRUE(s.saveAsCopy());
    EXPECT_EQ(s.listMode(), 1);
}

TEST(SettingInstance, StoredValuesWin) {
    Store store;
    SettingInstance::saveForKey(store.settings, QStringLiteral("saveAsCopy"), false);
    SettingInstance::saveForKey(store.settings, QStringLiteral("mapType"), true);
    SettingInstance::saveForKey(store.settings, QStringLiteral("exif"), false);
    // The stored key is girdList while the getter is gird(), so renaming one does not rename the
    // other.
    SettingInstance::saveForKey(store.settings, QStringLiteral("girdList"), true);
    store.settings.setValue(QStringLiteral("listMode"), 3);
    // Pending values must be in the file before a second QSettings object opens it.
    store.settings.sync();

    // Read back through a fresh store, as the next run would.
    const QSettings reread(store.dir.filePath(QStringLiteral("Lumivant.conf")),
                           QSettings::IniFormat);
    const SettingInstance s(reread);
    EXPECT_FALSE(s.saveAsCopy());
    // Saved as a boolean, read as a number: true has to come back as 1. Reading the text "true"
    // with a plain toInt would give 0.
    EXPECT_EQ(s.mapType(), 1);
    EXPECT_FALSE(s.exif());
    EXPECT_TRUE(s.gird());
    EXPECT_EQ(s.listMode(), 3);
}

// A name of letters, digits, dots, hyphens and underscores is kept. One with a slash or a leading
// dot gives the default as a whole and is not repaired: "sub/suite" does not become "suite".
TEST(SettingInstance, AppGroupSuiteIsAPlainNameOrTheDefault) {
    const struct {
        const char* stored;
        const char* read;
    } cases[] = {
        {"group.example.shared", "group.example.shared"},
        {"My_Suite-2", "My_Suite-2"},
        {"../../.bashrc", "group.lumivant.shared"},
        {"/etc/passwd", "group.lumivant.shared"},
        {"sub/suite", "group.lumivant.shared"},
        {"..", "group.lumivant.shared"},
        {".hidden", "group.lumivant.shared"},
        {"", "group.lumivant.shared"},
    };
    for (const auto& c : cases) {
        // A new store for each case, so that a value left by the case before cannot answer for
        // this one.
        Store store;
        store.settings.setValue(QStringLiteral("appGroupSuite"), QString::fromUtf8(c.stored));
        EXPECT_EQ(SettingInstance(store.settings).appGroupSuite().toStdString(), c.read)
            << c.stored;
    }
}

// A positive number replaces the default even when it is larger, as 250000000 does for
// 100'000'000. Zero, a negative number or a word gives the default again, so 0 cannot come to mean
// "no limit".
TEST(SettingInstance, DecodingCapsCanBeChangedButNotSwitchedOff) {
    const struct {
        const char* key;
        const char* stored;
        qint64 read;
    } cases[] = {
        {"maxDecodePixels", nullptr, 100'000'000},
        {"maxDecodePixels", "250000000", 250'000'000},
        {"maxDecodePixels", "0", 100'000'000},
        {"maxDecodePixels", "-1", 100'000'000},
        {"maxDecodePixels", "lots", 100'000'000},
        {"maxJpegScans", nullptr, 100},
        {"maxJpegScans", "500", 500},
        {"maxJpegScans", "0", 100},
        {"maxXmpBytes", nullptr, 2 * 1024 * 1024},
        {"maxXmpBytes", "-5", 2 * 1024 * 1024},
        {"maxXmpProperties", nullptr, 10'000},
        {"maxXmpProperties", "50000", 50'000},
    };
    for (const auto& c : cases) {
        Store store;
        const QString key = QString::fromLatin1(c.key);
        // A null entry leaves the key out altogether, which is a different case from a key with an
        // unusable value.
        if (c.stored)
            store.settings.setValue(key, QString::fromUtf8(c.stored));
        const SettingInstance settings(store.settings);
        // The last branch takes whatever key is left, so a new key in the table needs a branch of
        // its own or it is compared with maxXmpProperties.
        const qint64 read = key == u"maxDecodePixels" ? settings.maxDecodePixels()
                            : key == u"maxJpegScans"  ? settings.maxJpegScans()
                            : key == u"maxXmpBytes"   ? settings.maxXmpBytes()
                                                      : settings.maxXmpProperties();
        EXPECT_EQ(read, c.read) << c.key << " " << (c.stored ? c.stored : "(absent)");
    }
}

// Nothing about a photo's place leaves the machine unless the user chose it: the bundled map
// and places by default, online tiles and geocoding only when set.
TEST(SettingInstance, MapsAndAddressesStayOfflineUnlessChosen) {
    Store store;
    // The tile addresses are filled in even while online tiles are off: having an address does not
    // switch them on, only mapTiles does.
    const SettingInstance defaults(store.settings);
    EXPECT_FALSE(defaults.onlineMapTiles());
    EXPECT_TRUE(defaults.geocoderUrl().isEmpty());
    EXPECT_EQ(defaults.standardTiles(), SettingInstance::defaultStandardTiles());
    EXPECT_TRUE(defaults.standardTiles().contains(QLatin1String("{z}/{x}/{y}")));
    EXPECT_TRUE(defaults.standardAttribution().contains(QLatin1String("OpenStreetMap")));
    EXPECT_EQ(defaults.satelliteTiles(), SettingInstance::defaultSatelliteTiles());
    EXPECT_TRUE(defaults.satelliteAttribution().contains(QLatin1String("CC BY 4.0")));

    // Only the word "online" counts. "yes" and "1", which would do for a boolean setting, leave
    // the tiles off.
    for (const char* value : {"offline", "yes", "1", ""}) {
        store.settings.setValue(QStringLiteral("mapTiles"), QLatin1String(value));
        EXPECT_FALSE(SettingInstance(store.settings).onlineMapTiles()) << value;
    }
    // Spaces around the word and its capitals are ignored, so " Online " switches the tiles on.
    store.settings.setValue(QStringLiteral("mapTiles"), QStringLiteral(" Online "));
    store.settings.setValue(QStringLiteral("geocoderUrl"), QStringLiteral("http://127.0.0.1/r"));
    store.settings.setValue(QStringLiteral("standardTiles"),
                            QStringLiteral("http://t/{z}/{x}/{y}"));
    const SettingInstance chosen(store.settings);
    EXPECT_TRUE(chosen.onlineMapTiles());
    EXPECT_EQ(chosen.geocoderUrl(), QStringLiteral("http://127.0.0.1/r"));
    EXPECT_EQ(chosen.standardTiles(), QStringLiteral("http://t/{z}/{x}/{y}"));
}

// The static lookup does not know the defaults of all getters: an absent saveAsCopy is false here,
// while saveAsCopy() is true for an empty store.
TEST(SettingInstance, GetForKeyReadsNumbersAndTextsAsBooleans) {
    Store store;
    store.settings.setValue(QStringLiteral("gps"), 1);
    store.settings.setValue(QStringLiteral("common"), QStringLiteral("0"));
    // QVariant's own toBool would take this text as true. It must read as false, and not as absent
    // either, since an absent tiff is on.
    store.settings.setValue(QStringLiteral("tiff"), QStringLiteral("nonsense"));
    EXPECT_TRUE(SettingInstance::getForKey(store.settings, QStringLiteral("gps")));
    EXPECT_FALSE(SettingInstance::getForKey(store.settings, QStringLiteral("common")));
    EXPECT_FALSE(SettingInstance::getForKey(store.settings, QStringLiteral("tiff")));
    // Absent: on only for the section switches that default to on.
    EXPECT_FALSE(SettingInstance::getForKey(store.settings, QStringLiteral("saveAsCopy")));
    EXPECT_TRUE(SettingInstance::getForKey(store.settings, QStringLiteral("png")));
}

TEST(SettingInstance, SingletonIsOneInstance) {
    EXPECT_EQ(&SettingInstance::sharedSingleton(), &SettingInstance::sharedSingleton());
}

} // namespace

// The settings file is Lumivant.ini; a Lumivant.conf written after the older documentation is
// read only while there is no Lumivant.ini.
TEST(SettingInstance, UserStoreIsTheIniFileOrElseAConfFile) {
    // setPath changes the whole process and only affects QSettings objects made after it, so it
    // has to come before the first openUserStore.
    QTemporaryDir config;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    const QString folder = config.filePath(QStringLiteral("Lumivant"));
    // The QSettings object is local, so its destructor has written the file by the time the next
    // openUserStore looks for it.
    const auto write = [&](const char* name, const char* tiles) {
        QSettings file(folder + QLatin1Char('/') + QLatin1String(name), QSettings::IniFormat);
        file.setValue(QStringLiteral("mapTiles"), QLatin1String(tiles));
    };
    EXPECT_TRUE(SettingInstance::openUserStore()->fileName().endsWith(u"/Lumivant/Lumivant.ini"));
    // Opening and reading must not create Lumivant.ini, or the .conf file written next would be
    // passed over.
    EXPECT_FALSE(SettingInstance(*SettingInstance::openUserStore()).onlineMapTiles());
    write("Lumivant.conf", "online");
    EXPECT_TRUE(SettingInstance(*SettingInstance::openUserStore()).onlineMapTiles());
    // Now both files exist and disagree: "offline" from the .ini must win over "online" from the
    // .conf.
    write("Lumivant.ini", "offline");
    EXPECT_FALSE(SettingInstance(*SettingInstance::openUserStore()).onlineMapTiles());
}
