#pragma once

#include "location/MapSnapshot.h"
#include "location/MapSnapshotOptions.h"

#include <QString>

class OfflineMapData;
class PlaceIndex;

// The map drawn from the bundled data, without a network: land and water, coasts and country
// borders, and the nearby places as dots with their names. It shows the surroundings of the
// centre (a regional view, wider than a street map) because its point is where on earth the
// place is; a region asked for wider than that is shown whole.
//
// Threading: `render` is a pure function of its options and safe from any thread at once;
// the data is opened on first use, once.
namespace OfflineMapRenderer {

// The zoom of the regional view (about 300 m a point).
constexpr double kZoom = 9;

// The credits of the bundled data, drawn on every offline picture.
QString attribution();

// True when the compiled land data can be opened.
bool isAvailable();

// The picture, or a null snapshot when the land data is missing or damaged.
MapSnapshot render(const MapSnapshotOptions& options);
// The same over given data (`places` may be null: no place names).
MapSnapshot render(const MapSnapshotOptions& options, const OfflineMapData* land,
                   const PlaceIndex* places);

} // namespace OfflineMapRenderer
