#pragma once

#include "metadata/Coordinate.h"

#include <QString>

#include <memory>

// The areas of the countries and of their first-level regions (regions.bin): which country's
// land a point is on, and which region, with the region's name in the reader's language. The
// outlines are kept to within a few hundred metres, in half-degree cells mapped from the file,
// so a lookup reads one cell (and its neighbours only when it looks for the nearest area).
//
// Threading: every const operation is safe from any thread at once; `shared()` opens the
// index on first use (once, thread-safe).
class RegionIndex {
public:
    // A region that is none.
    static constexpr quint32 kNoRegion = 0xffffffffu;

    // The index of the installed data; null when the data is missing or damaged.
    static const RegionIndex* shared();

    explicit RegionIndex(const QString& path);
    ~RegionIndex();
    RegionIndex(const RegionIndex&) = delete;
    RegionIndex& operator=(const RegionIndex&) = delete;

    bool isValid() const;

    // The ISO 3166-1 alpha-2 code of the country whose land holds the point or, failing that,
    // whose land is nearest within `withinKm` (a harbour, a pier, an islet the outlines leave
    // out); empty at sea, for a coordinate out of range or without data.
    QString countryAt(const Coordinate& coordinate, double withinKm = 0) const;

    // The first-level region (state, province, region) of `countryCode` (of any country when
    // empty) that holds the point or, failing that, is nearest within `withinKm`; kNoRegion
    // when there is none. The number is the one places.bin gives each place as its area.
    quint32 regionAt(const Coordinate& coordinate, const QString& countryCode,
                     double withinKm = 0) const;

    // A region's name in `language` ("de", "pt_BR") where the data has that name, else in
    // English or its own language; empty for kNoRegion.
    QString regionName(quint32 region, const QString& language) const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};
