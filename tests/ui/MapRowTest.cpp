/*
 * Drives map rows against a local tile server and checks the picture, its cache key, the busy
 * indicator and what the bar opens. reloadGPS starts the work; a cached picture appears at once,
 * while a rendered one arrives later through the event loop, which is why the tests spin. The
 * tests touch state shared by the whole process: the picture cache, the application palette, the
 * URL handlers and the user's mimeapps.list. The tests that count requests or cached pictures
 * therefore empty the cache first.
 */
#include "LoopbackHttpServer.h"
#include "TileServerFixture.h"
#include "WidgetTestApp.h"
#include "location/MapLink.h"
#include "location/private/OfflineMapData.h"
#include "settings/SettingInstance.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/ImageMemoryCache.h"
#include "ui/MapTableViewCell.h"
#include "ui/private/PictureView.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Signed degrees, south and west being negative. Keys and links write them with six decimals, so
// -34.6037 turns into -34.603700.
const QVariantMap kBuenosAires{{QStringLiteral("Latitude"), -34.6037},
                               {QStringLiteral("Longitude"), -58.3816}};

// A shown map row of a fixed width. The cell receives the addresses of settings and land, so both
// must be declared before the Row and outlive it. Without land, the cell keeps the offline data it
// has by itself.
struct Row {
    std::unique_ptr<MapTableViewCell> cell = std::make_unique<MapTableViewCell>();

    explicit Row(const SettingInstance& settings, const OfflineMapData* land = nullptr) {
        cell->setSettings(&settings);
        if (land)
            cell->setOfflineData(land);
        cell->resize(420, MapTableViewCell::kHeight);
        cell->show();
    }
    bool showsPicture() const { return !cell->mapView()->image().isNull(); }
};

using Fixture = TileServerFixture;

// Stands in for the applications that would open a link and records the URLs. QDesktopServices
// calls the slot by name, so it needs Q_OBJECT and a single QUrl parameter; the moc include at the
// end belongs to this class.
class Opened : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

} // namespace

TEST(MapRow, CachedPicturesKeysAndMapTypes) {
    ensureWidgetApp();
    // The cache is shared, so a picture left under the same key by another test would fill the
    // first row without any request.
    ImageMemoryCache::sharedCache().removeAllObjects();
    Fixture f;
    const SettingInstance standard = f.settings(QStringLiteral("std"));

    Row first(standard);
    first.cell->reloadGPS(kBuenosAires);
    // The key holds latitude, longitude, map type, the row's width of 420 and a dark flag.
    // Whatever changes the picture has to change the key, or a row would show the wrong one.
    EXPECT_EQ(first.cell->currentKey(), QStringLiteral("-34.603700 -58.381600 0 420 0"));
    EXPECT_TRUE(first.cell->indicatorView()->isAnimating());
    ASSERT_TRUE(spinUntil([&] { return first.showsPicture(); }));
    EXPECT_FALSE(first.cell->indicatorView()->isAnimating());
    const qsizetype requests = f.server.requests().size();
    EXPECT_GT(requests, 0);

    // A second item at the same place shows at once, from the cache.
    Row second(standard);
    second.cell->reloadGPS(kBuenosAires);
    EXPECT_TRUE(second.showsPicture());
    EXPECT_FALSE(second.cell->indicatorView()->isAnimating());
    // No spinning before these checks: a hit must fill the row inside reloadGPS and leave the
    // request count as it was.
    EXPECT_EQ(f.server.requests().size(), requests);

    // Map type 1: a new key, and the satellite source is asked.
    const SettingInstance satellite =
        f.settings(QStringLiteral("std"), QStringLiteral("online"), true);
    Row third(satellite);
    third.cell->reloadGPS(kBuenosAires);
    EXPECT_EQ(third.cell->currentKey(), QStringLiteral("-34.603700 -58.381600 1 420 0"));
    ASSERT_TRUE(spinUntil([&] { return third.showsPicture(); }));
    ASSERT_FALSE(f.server.requests().isEmpty());
    EXPECT_TRUE(f.server.requests().last().path.startsWith("/sat/"));

    // Dark appearance: a new key ending in 1 and a new picture (the rows on screen redraw too).
    const QImage lightPicture = first.cell->mapView()->image();
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    QApplication::setPalette(dark);
    Row fourth(standard);
    fourth.cell->reloadGPS(kBuenosAires);
    EXPECT_EQ(fourth.cell->currentKey(), QStringLiteral("-34.603700 -58.381600 0 420 1"));
    ASSERT_TRUE(spinUntil([&] { return fourth.showsPicture(); }));
    EXPECT_LT(qGray(fourth.cell->mapView()->image().pixel(10, 150)),
              qGray(lightPicture.pixel(10, 150)));
    // The first row was not reloaded by hand; it has picked up the dark key from the palette
    // change alone.
    EXPECT_EQ(first.cell->currentKey(), fourth.cell->currentKey());
    QApplication::setPalette(light);
}

TEST(MapRow, AFailedRenderLeavesNoPictureAndIsTriedAgain) {
    ensureWidgetApp();
    ImageMemoryCache::sharedCache().removeAllObjects();
    Fixture f;
    const SettingInstance failing = f.settings(QStringLiteral("fail"));
    // With no land file either, the offline map cannot supply a picture in place of the failed
    // tiles.
    const OfflineMapData missing(QStringLiteral("/nonexistent/land.bin"));
    Row row(failing, &missing);
    row.cell->reloadGPS(kBuenosAires);
    // No picture will come, so the end of the attempt is recognised by the indicator stopping.
    ASSERT_TRUE(spinUntil([&] { return !row.cell->indicatorView()->isAnimating(); }));
    EXPECT_FALSE(row.showsPicture());
    EXPECT_EQ(ImageMemoryCache::sharedCache().count(), 0);
    const qsizetype requests = f.server.requests().size();
    EXPECT_GT(requests, 0);

    row.cell->reloadGPS(kBuenosAires);
    // Waiting for new requests first proves that a second attempt was made. The indicator alone
    // could still be at rest from the first one.
    ASSERT_TRUE(spinUntil([&] { return f.server.requests().size() > requests; }));
    ASSERT_TRUE(spinUntil([&] { return !row.cell->indicatorView()->isAnimating(); }));
    EXPECT_FALSE(row.showsPicture());
}

TEST(MapRow, TheBarOpensThePlaceInTheMapApplicationOrTheBrowser) {
    ensureWidgetApp();
    Fixture f;
    const SettingInstance settings = f.settings(QStringLiteral("std"), QStringLiteral("offline"));
    Row row(settings);
    QList<Coordinate> reported;
    QObject::connect(row.cell.get(), &MapTableViewCell::locationClicked,
                     [&reported](const Coordinate& c) { reported << c; });
    row.cell->reloadGPS(kBuenosAires);
    Opened opened;
    // Both schemes are routed to the recorder, so a click starts no real application.
    QDesktopServices::setUrlHandler(QStringLiteral("geo"), &opened, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &opened, "open");

    // A map application registered for geo: URIs gets the place.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QDir().mkpath(config);
    QFile list(config + QStringLiteral("/mimeapps.list"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("[Default Applications]\nx-scheme-handler/geo=maps.desktop;\n");
    list.close();
    row.cell->mapButton()->click();
    // The signal has arrived by the time click() returns, whereas the URL is opened later and has
    // to be waited for.
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0], (Coordinate{-34.6037, -58.3816}));
    ASSERT_TRUE(spinUntil([&opened] { return !opened.urls.isEmpty(); }));
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0], QUrl(QStringLiteral("geo:-34.603700,-58.381600")));

    // Without one, the browser shows the place.
    list.remove();
    // The machine may have a geo handler of its own, which would take the click; the browser half
    // runs only where there is none.
    if (!MapLink::hasGeoHandler()) {
        row.cell->mapButton()->click();
        ASSERT_TRUE(spinUntil([&opened] { return opened.urls.size() > 1; }));
        ASSERT_EQ(opened.urls.size(), 2);
        EXPECT_EQ(opened.urls[1].host(), QStringLiteral("www.openstreetmap.org"));
        EXPECT_TRUE(opened.urls[1].query().contains(QStringLiteral("mlat=-34.603700")));
    }
    // The recorder is about to be destroyed, and a handler still registered would point to a dead
    // object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("geo"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

// The bar's tooltip says what a click opens: the map application by its entry's name, or
// the web site.
TEST(MapRow, TheBarSaysWhatAClickOpens) {
    ensureWidgetApp();
    Fixture f;
    const SettingInstance settings = f.settings(QStringLiteral("std"), QStringLiteral("offline"));
    Row row(settings);
    row.cell->setAddress(QStringLiteral("Buenos Aires, Argentina"));

    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString applications =
        QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    QDir().mkpath(config);
    QDir().mkpath(applications);
    QFile list(config + QStringLiteral("/mimeapps.list"));
    QFile entry(applications + QStringLiteral("/lumivant-test-atlas.desktop"));
    // An association the user removed is no handler.
    list.remove();
    // What the machine offers without this list is the baseline: the removed association below
    // must leave the answer unchanged, whichever it is.
    const bool system = MapLink::hasGeoHandler();
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("[Removed Associations]\nx-scheme-handler/geo=other.desktop;\n");
    list.close();
    EXPECT_EQ(MapLink::hasGeoHandler(), system);
    // Appending keeps the removed group in front, so the same key now stands in two groups and
    // only the default one may count.
    ASSERT_TRUE(list.open(QIODevice::Append));
    list.write("[Default Applications]\nx-scheme-handler/geo=lumivant-test-atlas.desktop;\n");
    list.close();
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    // The translated name and the name in the action group are decoys; the handler's name must
    // come from the plain Name of the main group.
    entry.write("[Desktop Entry]\nType=Application\nName=Atlas\nName[xx]=Other\n"
                "Exec=atlas %u\nMimeType=x-scheme-handler/geo;\n"
                "[Desktop Action new]\nName=New Atlas window\n");
    entry.close();
    EXPECT_EQ(MapLink::geoHandlerName(), QStringLiteral("Atlas"));
    row.cell->reloadGPS(kBuenosAires);
    const auto tooltip = [&row] { return row.cell->mapButton()->toolTip(); };
    EXPECT_TRUE(spinUntil([&] { return tooltip().contains(QStringLiteral("Atlas")); }));
    EXPECT_EQ(tooltip(), QStringLiteral("Buenos Aires, Argentina\nOpens in Atlas"));

    list.remove();
    entry.remove();
    if (!MapLink::hasGeoHandler()) {
        // Loading the place again brings the tooltip up to date now that the handler is gone.
        row.cell->reloadGPS(kBuenosAires);
        EXPECT_TRUE(spinUntil([&] { return tooltip().contains(QStringLiteral("web")); }));
        EXPECT_EQ(tooltip(), QStringLiteral("Buenos Aires, Argentina\n"
                                            "Opens www.openstreetmap.org in the web browser"));
    }
}

#include "MapRowTest.moc"
