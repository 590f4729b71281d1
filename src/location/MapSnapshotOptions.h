#pragma once

#include "metadata/Coordinate.h"

#include <QSizeF>

#include <optional>

// What a map picture shows: a region (a centre and a span in degrees), the picture's size in
// points and its scale (device pixels per point), the map type and the appearance.
struct MapSnapshotOptions {
    Coordinate center;
    double latitudeDelta = 0.05;
    double longitudeDelta = 0.05;
    QSizeF size{420, 200};
    double scale = 1;
    int mapType = 0; // 0 standard, any other value satellite
    bool dark = false;
    bool showsBuildings = true; // the tiles show what their server draws
    // When set, the pin is drawn on the picture at this coordinate.
    std::optional<Coordinate> pin;
};
