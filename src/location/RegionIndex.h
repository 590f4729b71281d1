#pragma once

#include "metadata/Coordinate.h"

#include <QString>

#include <memory>

// The areas of the countries and of their first-level regions (regions.bin): which country's
// land a point is on, and which region, with the region's name in the reader's language. The
// outlines are kept to within a few hundred metres, in half-degree cells mapped from the file,
// so a lookup reads one cell.
//
// Threading: every const operation is safe from any thread at once; `shared()` opens the
// index on first use (once, thread-safe).
class RegionIndex {
public:
    // The index of the installed data; null when the data is missing or damaged.
    static const RegionIndex* shared();

    explicit RegionIndex(const QString& path);
    ~RegionIndex();
    RegionIndex(const RegionIndex&) = delete;
    RegionIndex& operator=(const RegionIndex&) = delete;

    bool isValid() const;

    // The ISO 3166-1 alpha-2 code of the country whose land holds the point; empty at sea, for
    // a coordinate out of range or without data.
    QString countryAt(const Coordinate& coordinate) const;

    // The first-level region (state, province, department) that holds the point, named in
    // `language` ("de", "pt_BR") where the data has that name, else in English or its own
    // language; empty when no region holds it.
    QString regionAt(const Coordinate& coordinate, const QString& language) const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};
