/*
 * Turns the user's INI file into a fixed set of values, with defaults for what is missing.
 * sharedSingleton() opens the store through openUserStore() and hands it to the constructor, which
 * reads the keys in one go; the store is then released, so a later change to the file shows up in
 * the next run. Switches go through getForKey(), which interprets a stored value with readBool()
 * and asks defaultIsOn() when there is none.
 */
#include "settings/SettingInstance.h"

#include <algorithm>

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace {

// Keys whose switch is on when the user never stored a value.
bool defaultIsOn(const QString& key) {
    // Keys missing from this list, such as "gps" or "ciff", are off until the user stores a value.
    static const QStringList on = {QStringLiteral("common"), QStringLiteral("cramer"),
                                   QStringLiteral("exif"),   QStringLiteral("tiff"),
                                   QStringLiteral("jfif"),   QStringLiteral("iptc"),
                                   QStringLiteral("png")};
    return on.contains(key);
}

// QSettings hands back whatever the INI file held: a bool, an int or a text such as
// "true", "1" or "0". Read it the way a user-defaults store reads numbers.
bool readBool(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString text = v.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("yes"))
        return true;
    bool ok = false;
    const double number = text.toDouble(&ok);
    // "2" and "0.5" read as on, "0" as off. Text that is no number, such as "off", is also off,
    // even for a key whose default is on.
    return ok && number != 0;
}

int readInt(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    bool ok = false;
    // Going through double accepts "2.0" as well as "2"; a fraction is cut, so "2.9" gives 2, and
    // text that is no number gives 0.
    const double number = v.toString().trimmed().toDouble(&ok);
    return ok ? static_cast<int>(number) : 0;
}

} // namespace

const SettingInstance& SettingInstance::sharedSingleton() {
    // A function-local static is initialised exactly once, even under concurrent first calls.
    static const SettingInstance instance = [] { return SettingInstance(*openUserStore()); }();
    return instance;
}

std::unique_ptr<QSettings> SettingInstance::openUserStore() {
    auto store =
        std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                    QStringLiteral("Lumivant"), QStringLiteral("Lumivant"));
    const QFileInfo ini(store->fileName());
    const QString conf = ini.path() + QStringLiteral("/Lumivant.conf");
    // The older name counts only while the .ini file is absent. The two files are never merged:
    // once the .ini exists, values in the .conf are ignored.
    if (!ini.exists() && QFileInfo::exists(conf))
        return std::make_unique<QSettings>(conf, QSettings::IniFormat);
    return store;
}

SettingInstance::SettingInstance(const QSettings& store) {
    m_common = getForKey(store, QStringLiteral("common"));
    m_gps = getForKey(store, QStringLiteral("gps"));
    m_cramer = getForKey(store, QStringLiteral("cramer"));
    m_exif = getForKey(store, QStringLiteral("exif"));
    m_tiff = getForKey(store, QStringLiteral("tiff"));
    m_png = getForKey(store, QStringLiteral("png"));
    m_jfif = getForKey(store, QStringLiteral("jfif"));
    m_iptc = getForKey(store, QStringLiteral("iptc"));
    m_ciff = getForKey(store, QStringLiteral("ciff"));
    m_imb = getForKey(store, QStringLiteral("imb"));
    m_other = getForKey(store, QStringLiteral("other"));
    m_gird = getForKey(store, QStringLiteral("girdList"));
    // The key is read as a switch, so a stored 2 gives 1 just as a stored 1 does.
    m_mapType = getForKey(store, QStringLiteral("mapType")) ? 1 : 0;
    // getForKey() alone would give off for this key, but its default is on.
    m_saveAsCopy = store.contains(QStringLiteral("saveAsCopy"))
                       ? getForKey(store, QStringLiteral("saveAsCopy"))
                       : true;
    // Presence is tested first because readInt() would turn a missing value into 0, while the
    // default is 1.
    m_listMode = store.contains(QStringLiteral("listMode"))
                     ? readInt(store.value(QStringLiteral("listMode")))
                     : 1;

    const QVariant folders = store.value(QStringLiteral("libraryFolders"));
    // Stored folders replace the default ones rather than add to them.
    if (folders.isValid()) {
        m_libraryFolders = folders.toStringList();
    } else {
        for (auto location : {QStandardPaths::PicturesLocation, QStandardPaths::MoviesLocation}) {
            const QString path = QStandardPaths::writableLocation(location);
            // A location can be unknown, which gives an empty path, and both can resolve to the
            // same folder, which is listed once.
            if (!path.isEmpty() && !m_libraryFolders.contains(path))
                m_libraryFolders << path;
        }
    }
    // The suite names a file in the config folder: a path would reach outside it.
    const QString suite = store.value(QStringLiteral("appGroupSuite")).toString();
    // A missing key arrives here as an empty string, which isPlainName() refuses, so it gets the
    // default just as "a/b" does.
    m_appGroupSuite = isPlainName(suite) ? suite : QStringLiteral("group.lumivant.shared");

    // Non-positive or unreadable values keep the default: a cap is never switched off.
    const auto cap = [&store](const char* key, qint64 fallback) {
        bool ok = false;
        // A missing key or a number too large for 64 bits clears ok as well, and so ends in the
        // fallback.
        const qint64 value = store.value(QString::fromLatin1(key)).toLongLong(&ok);
        return ok && value > 0 ? value : fallback;
    };
    m_maxDecodePixels = cap("maxDecodePixels", kDefaultMaxDecodePixels);
    // The limit is applied before narrowing to int: a stored 3000000000 would not fit and becomes
    // 1048576.
    m_maxJpegScans = int(std::min<qint64>(cap("maxJpegScans", kDefaultMaxJpegScans), 1 << 20));
    m_maxXmpBytes = cap("maxXmpBytes", kDefaultMaxXmpBytes);
    m_maxXmpProperties = cap("maxXmpProperties", kDefaultMaxXmpProperties);
    // The default applies when the key is absent. A link stored as empty stays empty, which is how
    // the user turns the added text off.
    m_storePageLink =
        store.value(QStringLiteral("storePageLink"), QString::fromLatin1(kDefaultStorePageLink))
            .toString();

    // Case and surrounding spaces are forgiven, but a missing or misspelled value leaves the map
    // offline.
    m_onlineMapTiles =
        store.value(QStringLiteral("mapTiles")).toString().trimmed().toLower() == u"online";
    const auto text = [&store](const QString& key, const QString& fallback) {
        const QVariant stored = store.value(key);
        // A stored empty text is kept and does not bring the default back.
        return stored.isValid() ? stored.toString().trimmed() : fallback;
    };
    m_standardTiles = text(QStringLiteral("standardTiles"), defaultStandardTiles());
    m_standardAttribution = text(QStringLiteral("standardAttribution"),
                                 QStringLiteral("\u00A9 OpenStreetMap contributors"));
    m_satelliteTiles = text(QStringLiteral("satelliteTiles"), defaultSatelliteTiles());
    m_satelliteAttribution =
        text(QStringLiteral("satelliteAttribution"),
             QStringLiteral("Sentinel-2 cloudless 2016 by EOX IT Services GmbH (contains "
                            "modified Copernicus Sentinel data 2016), CC BY 4.0"));
    m_geocoderUrl = text(QStringLiteral("geocoderUrl"), QString());
}

QString SettingInstance::defaultStandardTiles() {
    return QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png");
}

QString SettingInstance::defaultSatelliteTiles() {
    // The 2016 mosaic is the one under CC BY 4.0; later years are non-commercial only.
    return QStringLiteral(
        "https://tiles.maps.eox.at/wmts/1.0.0/s2cloudless_3857/default/g/{z}/{y}/{x}.jpg");
}

bool SettingInstance::isPlainName(const QString& name) {
    // Refusing a leading dot rules out "." and ".." as well as hidden files.
    if (name.isEmpty() || name.size() > 200 || name.startsWith(QLatin1Char('.')))
        return false;
    // The ranges are spelled out because QChar's own letter test would also accept letters outside
    // ASCII. A slash fails here, so the name cannot lead into another folder.
    for (const QChar c : name) {
        const bool allowed = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                             (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                             (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                             c == QLatin1Char('.') || c == QLatin1Char('-') ||
                             c == QLatin1Char('_');
        if (!allowed)
            return false;
    }
    return true;
}

bool SettingInstance::getForKey(const QSettings& store, const QString& key) {
    const QVariant stored = store.value(key);
    // The default stands in for a missing value alone; a stored value that cannot be understood is
    // off.
    if (stored.isValid())
        return readBool(stored);
    return defaultIsOn(key);
}

void SettingInstance::saveForKey(QSettings& store, const QString& key, bool value) {
    store.setValue(key, value);
    // QSettings may delay its writes; syncing puts the value in the file before returning, so that
    // another process can read it.
    store.sync();
}
