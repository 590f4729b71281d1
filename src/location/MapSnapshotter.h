#pragma once

#include "location/MapSnapshot.h"
#include "location/MapSnapshotOptions.h"

#include <QObject>
#include <QString>

#include <functional>

class OfflineMapData;
class SettingInstance;
class TileFetcher;

// Renders a map picture of a region. With online tiles chosen in the settings (and the run not
// `--offline`) it fetches web map tiles of the standard or the satellite source (the map type)
// and composes them; whenever tiles cannot be had (no network, a failed or broken tile) and
// whenever online tiles are off, it draws the bundled offline map instead. The picture carries
// the credits of its source, and the pin when the options ask for it.
//
// Threading: make it and call `start` on a thread with an event loop (the GUI thread);
// decoding and drawing run on the thread pool; the completion comes back on the thread that
// called `start`, unless the snapshotter is destroyed first.
class MapSnapshotter : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const MapSnapshot& snapshot, const QString& error)>;

    // `fetcher` null: the shared one.
    MapSnapshotter(const MapSnapshotOptions& options, const SettingInstance& settings,
                   TileFetcher* fetcher = nullptr, QObject* parent = nullptr);

    // The offline map data to fall back on (the installed data by default).
    void setOfflineData(const OfflineMapData* land) { m_land = land; }

    // Starts the render once; a snapshot or an error text (never both) reaches `completion`.
    void start(Completion completion);

    // The tile URL template and credits the options would use online.
    static QString tileTemplate(const SettingInstance& settings, int mapType);
    static QString tileAttribution(const SettingInstance& settings, int mapType);
    // The web map zoom whose tiles serve a region at a scale (at most the sources' 19).
    static int tileZoom(const MapSnapshotOptions& options);

private:
    void startOnline();
    void renderOffline(const QString& reason);
    void finish(const MapSnapshot& snapshot, const QString& error);

    MapSnapshotOptions m_options;
    const SettingInstance& m_settings;
    TileFetcher* m_fetcher;
    Completion m_completion;
    const OfflineMapData* m_land = nullptr;
    bool m_started = false;
};
