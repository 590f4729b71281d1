#pragma once

#include <QString>

#include <functional>
#include <memory>

// The compiled land data (land.bin): land polygons per level of detail, cut into grid cells,
// each edge marked as coast, country border or cell cut. Mapped from the file, not read.
//
// Threading: every const operation is safe from any thread at once; `shared()` opens the
// data on first use (once, thread-safe).
class OfflineMapData {
public:
    enum EdgeKind : unsigned char { Coast = 0, Border = 1, Cut = 2 };

    // One ring: `count` points as longitude/latitude pairs and the kind of the edge that leaves
    // each point (the last one closes the ring).
    struct Ring {
        const double* lonLat = nullptr;
        const unsigned char* kinds = nullptr;
        int count = 0;
    };

    static const OfflineMapData* shared();

    explicit OfflineMapData(const QString& path);
    ~OfflineMapData();
    OfflineMapData(const OfflineMapData&) = delete;
    OfflineMapData& operator=(const OfflineMapData&) = delete;

    bool isValid() const;
    int levelCount() const;
    // The simplification tolerance of a level in degrees; level 0 is the coarsest.
    double tolerance(int level) const;
    // The coarsest level whose tolerance is at most `degreesPerPixel` times a pixel's worth.
    int levelFor(double degreesPerPixel) const;

    // Calls `visit` for every ring of the cells that overlap a box. West may be below -180 and
    // east above 180 for a box across the 180th meridian: longitudes then come shifted by
    // 360 degrees to match the box. Returns false on damaged data.
    bool forEachRing(int level, double south, double west, double north, double east,
                     const std::function<void(const Ring&)>& visit) const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};
