#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

// The user's preferences: which metadata sections a page builds, the extended GPS rows,
// the map type and a few stored-only switches. Read once when the instance is made; the
// viewer never writes them, so every field is stable and safe to read from any thread.
class SettingInstance {
public:
    // The process-wide instance over the user's settings file (see `openUserStore`). Created
    // on first use, thread-safe.
    static const SettingInstance& sharedSingleton();

    // The user's settings file, ~/.config/Lumivant/Lumivant.ini (where $XDG_CONFIG_HOME says);
    // a Lumivant.conf there, the name older documentation gave, is read while there is no
    // Lumivant.ini.
    static std::unique_ptr<QSettings> openUserStore();

    // An instance over any settings store; used by the singleton and by tests.
    explicit SettingInstance(const QSettings& store);

    // The stored boolean of a key, or the key's default when nothing is stored.
    static bool getForKey(const QSettings& store, const QString& key);

    // Writes through to the user's settings file. Nothing in the viewer calls it; it is the
    // way an external preferences tool (or a test) changes what later runs see.
    static void saveForKey(QSettings& store, const QString& key, bool value);

    // True for a name that can be a file name in the config folder as it stands: ASCII
    // letters, digits, ".", "-" and "_", not starting with ".".
    static bool isPlainName(const QString& name);

    bool gps() const { return m_gps; }
    bool common() const { return m_common; }
    bool cramer() const { return m_cramer; }
    bool exif() const { return m_exif; }
    bool tiff() const { return m_tiff; }
    bool png() const { return m_png; }
    bool jfif() const { return m_jfif; }
    bool iptc() const { return m_iptc; }
    bool ciff() const { return m_ciff; }
    bool imb() const { return m_imb; }
    bool other() const { return m_other; }
    bool gird() const { return m_gird; }
    bool saveAsCopy() const { return m_saveAsCopy; }
    int mapType() const { return m_mapType; }
    int listMode() const { return m_listMode; }

    // Settings that are ours rather than the viewer's core switches: where the library
    // index looks for pictures and videos, and the suite shared with the launcher.
    QStringList libraryFolders() const { return m_libraryFolders; }
    QString appGroupSuite() const { return m_appGroupSuite; }
    // The link at the end of the text a share adds; empty: shares add no text.
    QString storePageLink() const { return m_storePageLink; }
    static constexpr const char* kDefaultStorePageLink =
        "https://flathub.org/apps/io.lumivant.Lumivant";

    // The largest picture, in pixels, that the readers decode (images and video frames
    // alike); anything larger is refused before its decoder allocates.
    static constexpr qint64 kDefaultMaxDecodePixels = 100'000'000;
    qint64 maxDecodePixels() const { return m_maxDecodePixels; }
    // The most scans a JPEG may hold for its picture to be decoded ("maxJpegScans"): every
    // scan of a progressive JPEG is a pass over the whole picture, and real files have a few
    // dozen at most.
    static constexpr int kDefaultMaxJpegScans = 100;
    int maxJpegScans() const { return m_maxJpegScans; }
    // The largest XMP packet that is parsed, in bytes and in properties ("maxXmpBytes",
    // "maxXmpProperties"); a larger one is skipped, the rest of the file's metadata is read.
    static constexpr qint64 kDefaultMaxXmpBytes = 2 * 1024 * 1024;
    static constexpr qint64 kDefaultMaxXmpProperties = 10'000;
    qint64 maxXmpBytes() const { return m_maxXmpBytes; }
    qint64 maxXmpProperties() const { return m_maxXmpProperties; }

    // Where map pictures come from. Fetching tiles tells the tile server roughly where a photo
    // was taken, so it is the user's choice: "mapTiles" = "online" fetches them, anything
    // else (the default, "offline") draws the bundled map and sends nothing.
    bool onlineMapTiles() const { return m_onlineMapTiles; }
    // The tile sources: URL templates with {z}, {x} and {y}, and the credits drawn on the
    // picture ("standardTiles"/"standardAttribution", "satelliteTiles"/"satelliteAttribution").
    QString standardTiles() const { return m_standardTiles; }
    QString standardAttribution() const { return m_standardAttribution; }
    QString satelliteTiles() const { return m_satelliteTiles; }
    QString satelliteAttribution() const { return m_satelliteAttribution; }
    // "geocoderUrl": a reverse geocoding service that speaks the Nominatim protocol, for
    // street-level addresses. Empty (the default): addresses come from the bundled places.
    QString geocoderUrl() const { return m_geocoderUrl; }

    static QString defaultStandardTiles();
    static QString defaultSatelliteTiles();

private:
    bool m_gps = false;
    bool m_common = true;
    bool m_cramer = true;
    bool m_exif = true;
    bool m_tiff = true;
    bool m_png = true;
    bool m_jfif = true;
    bool m_iptc = true;
    bool m_ciff = false;
    bool m_imb = false;
    bool m_other = false;
    bool m_gird = false;
    bool m_saveAsCopy = true;
    int m_mapType = 0;
    int m_listMode = 1;
    QStringList m_libraryFolders;
    QString m_appGroupSuite;
    qint64 m_maxDecodePixels = kDefaultMaxDecodePixels;
    int m_maxJpegScans = kDefaultMaxJpegScans;
    qint64 m_maxXmpBytes = kDefaultMaxXmpBytes;
    qint64 m_maxXmpProperties = kDefaultMaxXmpProperties;
    QString m_storePageLink;
    bool m_onlineMapTiles = false;
    QString m_standardTiles;
    QString m_standardAttribution;
    QString m_satelliteTiles;
    QString m_satelliteAttribution;
    QString m_geocoderUrl;
};
