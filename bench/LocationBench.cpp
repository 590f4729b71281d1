// Offline map and place index, timed inside one process (bench/run-location.sh runs it):
// the first picture (data opened, fonts loaded) and warm ones, the place index opened and
// looked up, and a run of lookups as the command line would make them for a set of photos.
#include "location/OfflineGeocoder.h"
#include "location/OfflineMapRenderer.h"
#include "location/PlaceIndex.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

MapSnapshotOptions at(const Coordinate& c) {
    MapSnapshotOptions options;
    options.center = c;
    options.size = QSizeF(420, 200);
    options.scale = 2;
    options.pin = c;
    return options;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int lookups = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    QElapsedTimer timer;

    // The place and region indexes: opened on the first lookup.
    timer.start();
    const auto first = OfflineGeocoder::reverseGeocode({48.8584, 2.2945}, QStringLiteral("en"));
    const double loadMs = timer.nsecsElapsed() / 1e6;
    if (!first) {
        std::fprintf(stderr, "no place data\n");
        return 2;
    }
    // Lookups at photo-like places: near a listed place, a few km off.
    QRandomGenerator random(8);
    const PlaceIndex* index = PlaceIndex::shared();
    std::vector<Coordinate> places;
    const QList<Place> sample = index->placesIn(-60, -180, 75, 180, 1000000);
    for (int i = 0; i < 20000; ++i) {
        const Place& p = sample[random.bounded(int(sample.size()))];
        places.push_back({p.coordinate.latitude + random.generateDouble() * 0.1 - 0.05,
                          p.coordinate.longitude + random.generateDouble() * 0.1 - 0.05});
    }
    timer.restart();
    for (const Coordinate& c : places)
        index->nearest(c);
    const double nearestUs = timer.nsecsElapsed() / 1e3 / places.size();
    // Whole addresses: country and region by their outlines, the town, the texts.
    // The slowest are points off a coast, measured to the land around them.
    std::vector<double> each;
    QElapsedTimer one;
    timer.restart();
    for (const Coordinate& c : places) {
        one.start();
        OfflineGeocoder::reverseGeocode(c, QStringLiteral("en"));
        each.push_back(one.nsecsElapsed() / 1e3);
    }
    const double addressUs = timer.nsecsElapsed() / 1e3 / places.size();
    std::sort(each.begin(), each.end());
    const double address99Us = each[each.size() * 99 / 100];
    timer.restart();
    for (int i = 0; i < lookups; ++i)
        OfflineGeocoder::reverseGeocode(places[i % places.size()], QStringLiteral("en"));
    const double addressesMs = timer.nsecsElapsed() / 1e6;

    // Map pictures: the first one pays for opening the data and the fonts.
    const std::vector<Coordinate> cities = {
        {48.8584, 2.2945},   {-22.9519, -43.2105}, {-33.8568, 151.2153}, {40.7484, -73.9857},
        {35.6586, 139.7454}, {59.3293, 18.0686},   {64.1466, -21.9426},  {-1.2921, 36.8219}};
    timer.restart();
    OfflineMapRenderer::render(at(cities[0]));
    const double coldMs = timer.nsecsElapsed() / 1e6;
    std::vector<double> warm;
    for (int round = 0; round < 3; ++round)
        for (const Coordinate& c : cities) {
            timer.restart();
            OfflineMapRenderer::render(at(c));
            warm.push_back(timer.nsecsElapsed() / 1e6);
        }
    std::printf("index_load_ms %.2f\n", loadMs);
    std::printf("lookup_us %.2f\n", nearestUs);
    std::printf("address_us %.2f\n", addressUs);
    std::printf("address_p99_us %.2f\n", address99Us);
    std::printf("addresses_ms %.2f %d\n", addressesMs, lookups);
    std::printf("map_cold_ms %.2f\n", coldMs);
    std::printf("map_warm_ms %.2f\n", median(warm));
    std::printf("map_warm_max_ms %.2f\n", *std::max_element(warm.begin(), warm.end()));
    return 0;
}
