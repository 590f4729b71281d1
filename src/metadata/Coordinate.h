#pragma once

// A place in signed decimal degrees (south and west negative).
struct Coordinate {
    double latitude = 0;
    double longitude = 0;

    friend bool operator==(const Coordinate&, const Coordinate&) = default;
};
