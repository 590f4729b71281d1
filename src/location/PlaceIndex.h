#pragma once

#include "metadata/Coordinate.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// A populated place of the bundled gazetteer, with its first-level region.
struct Place {
    QString name;
    QString countryCode; // ISO 3166-1 alpha-2, e.g. "FR"
    QString region;      // first-level region as the gazetteer names it; may be empty
    // The region of regions.bin the place lies in (RegionIndex::regionAt), or 0xffffffff.
    quint32 area = 0xffffffffu;
    Coordinate coordinate;
    quint32 population = 0;
    bool seat = false;     // a capital or the seat of a region
    bool section = false;  // a district of a larger place
    double distanceKm = 0; // from the coordinate that was asked for (nearest(), town())
};

// The compiled places (places.bin): about 150,000 places in a one-degree grid, mapped from the
// file rather than read, so opening costs next to nothing and only the cells a lookup touches
// are paged in.
//
// Threading: every const operation is safe from any thread at once; `shared()` opens the
// index on first use (once, thread-safe), so a run that never looks a place up never opens it.
class PlaceIndex {
public:
    // The index of the installed data; null when the data is missing or damaged.
    static const PlaceIndex* shared();

    explicit PlaceIndex(const QString& path);
    ~PlaceIndex();
    PlaceIndex(const PlaceIndex&) = delete;
    PlaceIndex& operator=(const PlaceIndex&) = delete;

    bool isValid() const;
    int count() const;

    // The place nearest to a coordinate (great-circle distance), districts of a larger place
    // left out, or none for an empty index or a coordinate out of range.
    std::optional<Place> nearest(const Coordinate& coordinate) const;

    // The town a coordinate is in, as a person would name it: places are weighed by how far
    // their built-up area reaches (it grows with the population), so a point in a city names
    // the city rather than a nearer village, and districts are never named. Only places in
    // `countryCode` (when given) and in `area` (a region of RegionIndex, when given; places
    // outside every region count too) within `withinKm` count; none when there is no such
    // place.
    std::optional<Place> town(const Coordinate& coordinate, const QString& countryCode,
                              double withinKm, quint32 area = 0xffffffffu) const;

    // How far from its centre a place of this population reaches, in km (at least
    // `minimumKm`): about the radius of a town of that size.
    static double reachKm(quint32 population, double minimumKm);

    // Places inside a latitude/longitude box (west may exceed east across the 180th
    // meridian), at most `limit`, in the order of the grid.
    QList<Place> placesIn(double south, double west, double north, double east, int limit) const;

    // The same as numbers (an entry and its coordinate), cheap enough to rank thousands;
    // `place()` gives an entry's names.
    struct Located {
        quint32 entry = 0;
        Coordinate coordinate;
    };
    QList<Located> locate(double south, double west, double north, double east, int limit) const;
    Place place(quint32 entry) const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};
