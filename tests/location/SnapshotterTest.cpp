/*
 * Takes map pictures through MapSnapshotter from a local tile server and checks which source each
 * one came from: online tiles, the disk cache or the bundled map. A helper starts the snapshotter
 * and spins the loop until its callback has run, so the tests read as if the call were
 * synchronous. Each test has its own server and tile cache. Within a test the order of the
 * pictures matters, because tiles fetched for one are there for the next and the server's requests
 * add up until they are cleared.
 */
#include "LocationTestApp.h"
#include "LoopbackHttpServer.h"
#include "TileServerFixture.h"
#include "location/MapSnapshotter.h"
#include "location/NetworkPolicy.h"
#include "location/private/OfflineMapData.h"
#include "location/private/TileFetcher.h"
#include "settings/SettingInstance.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace {

// The fixture's server with a fetcher of its own (its own disk cache).
struct Fixture : TileServerFixture {
    // The directory belongs to the base struct, which is constructed before this member, so the
    // path is ready when the fetcher needs it.
    TileFetcher fetcher{dir.filePath(QStringLiteral("tiles"))};
};

MapSnapshotOptions options(int mapType = 0) {
    MapSnapshotOptions o;
    o.center = {-34.6037, -58.3816};
    o.size = QSizeF(420, 200);
    o.scale = 2;
    o.mapType = mapType;
    o.pin = o.center;
    return o;
}

// Renders and waits; the error text comes back through `error`.
MapSnapshot snapshot(const MapSnapshotOptions& o, const SettingInstance& settings,
                     TileFetcher& fetcher, QString* error = nullptr,
                     const OfflineMapData* land = nullptr) {
    // The snapshotter and the variables that the callback captures live in this call, which is why
    // it waits for the callback before it returns.
    MapSnapshotter snapshotter(o, settings, &fetcher);
    // Without this call the snapshotter keeps its own choice of land data; a test passes data of
    // its own to take the offline map away.
    if (land)
        snapshotter.setOfflineData(land);
    bool done = false;
    MapSnapshot result;
    snapshotter.start([&](const MapSnapshot& s, const QString& e) {
        result = s;
        if (error)
            *error = e;
        done = true;
    });
    // EXPECT and not ASSERT, which works only in functions that return void. After a timeout the
    // caller gets a default-constructed snapshot.
    EXPECT_TRUE(spinUntil([&] { return done; }));
    return result;
}

} // namespace

TEST(MapSnapshotter, OnlineTilesFollowTheServersUsagePolicy) {
    ensureGuiApp();
    Fixture f;
    f.server.setDelayMs(40); // so that requests overlap if the fetcher let them
    const SettingInstance settings = f.settings();
    const MapSnapshot first = snapshot(options(), settings, f.fetcher);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.source(), MapSnapshot::Source::Online);
    // Kept as a number, since the second picture below is checked against this same growing list.
    const int tiles = int(f.server.requests().size());
    EXPECT_GE(tiles, 4);
    EXPECT_LE(f.server.maxOpen(), TileFetcher::kMaxPerHost);
    for (const auto& request : f.server.requests()) {
        // The expected zoom comes from the snapshotter's own calculation, so the test does not fix
        // a zoom level itself.
        EXPECT_TRUE(
            request.path.startsWith("/std/" + f.run.toLatin1() + "/" +
                                    QByteArray::number(MapSnapshotter::tileZoom(options())) + "/"));
        EXPECT_TRUE(request.headers.value("user-agent").startsWith("Lumivant/"));
    }
    // The tile colour around the place, and the pin's tip on the place's pixel.
    EXPECT_GT(shareOf(first.image(), Fixture::kStandard), 0.5);
    // 420 x 200 points at scale 2 make 840 x 400 pixels, so the centre, where the pin stands, is
    // pixel (420, 200).
    const QPoint tip = pinTip(first.image(), QPoint(420, 200));
    EXPECT_LE(std::abs(tip.x() - 420), 1);
    EXPECT_LE(std::abs(tip.y() - 200), 1);

    // Fresh tiles come from the disk cache: the same picture again sends nothing.
    EXPECT_FALSE(snapshot(options(), settings, f.fetcher).isNull());
    EXPECT_EQ(f.server.requests().size(), tiles);

    // Satellite (map type 1) asks the satellite source; dark is another picture of the same
    // tiles.
    f.server.clear();
    const MapSnapshot satellite = snapshot(options(1), settings, f.fetcher);
    EXPECT_FALSE(f.server.requests().isEmpty());
    for (const auto& request : f.server.requests())
        EXPECT_TRUE(request.path.startsWith("/sat/")) << request.path.constData();
    MapSnapshotOptions dark = options();
    dark.dark = true;
    const MapSnapshot darkPicture = snapshot(dark, settings, f.fetcher);
    // The same pixel is compared in both pictures, near the left edge and so well away from the
    // pin at column 420.
    EXPECT_LT(qGray(darkPicture.image().pixel(10, 300)), qGray(first.image().pixel(10, 300)));
}

TEST(MapSnapshotter, FailedTilesGiveTheOfflineMapOrNothing) {
    ensureGuiApp();
    Fixture f;
    const SettingInstance failing = f.settings(QStringLiteral("fail"));
    QString error;
    const MapSnapshot offline = snapshot(options(), failing, f.fetcher, &error);
    ASSERT_FALSE(offline.isNull());
    // Falling back to the offline map counts as success, so the callback gets no error text.
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(offline.source(), MapSnapshot::Source::Offline);
    // The tiles were really asked for, so the offline map came after their failure and not in
    // place of trying.
    EXPECT_FALSE(f.server.requests().isEmpty());

    // With the tiles failing and the land data invalid there is nothing left to draw: the snapshot
    // is null and the error says so.
    const OfflineMapData missing(QStringLiteral("/nonexistent/land.bin"));
    const MapSnapshot none = snapshot(options(), failing, f.fetcher, &error, &missing);
    EXPECT_TRUE(none.isNull());
    EXPECT_FALSE(error.isEmpty());
}

TEST(MapSnapshotter, NothingLeavesTheMachineUnlessChosen) {
    ensureGuiApp();
    Fixture f;
    // The default: no tiles setting at all.
    QSettings empty(f.dir.filePath(QStringLiteral("empty.ini")), QSettings::IniFormat);
    const SettingInstance defaults(empty);
    // An empty store keeps both services off: no online tiles, and no address for a geocoder.
    EXPECT_FALSE(defaults.onlineMapTiles());
    EXPECT_TRUE(defaults.geocoderUrl().isEmpty());
    struct Case {
        SettingInstance settings;
        bool offlineRun;
    };
    // The setting and the switch are tried one at a time, since either alone must keep the tile
    // server unasked.
    const Case cases[] = {
        {f.settings(QStringLiteral("std"), QStringLiteral("offline")), false},
        {f.settings(QStringLiteral("std"), QStringLiteral("online")), true}, // --offline
    };
    for (const Case& c : cases) {
        NetworkPolicy::setOffline(c.offlineRun);
        const MapSnapshot picture = snapshot(options(), c.settings, f.fetcher);
        NetworkPolicy::setOffline(false);
        EXPECT_EQ(picture.source(), MapSnapshot::Source::Offline);
    }
    EXPECT_TRUE(f.server.requests().isEmpty());
    // Both rounds share this fetcher, so its count covers them together.
    EXPECT_EQ(f.fetcher.networkRequests(), 0);
}
