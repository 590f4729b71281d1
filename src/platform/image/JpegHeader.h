#pragma once

#include "ReadError.h"

#include <QByteArray>
#include <QString>

// What the JPEG markers before the scan data say: frame size and layout (SOF), the JFIF
// segment and the ICC profile (APP2). Reads only the marker segments, never the scan.
struct JpegHeader {
    bool valid = false;
    ReadError error = ReadError::None;
    int width = 0;
    int height = 0;
    int components = 0;
    int precision = 0;
    bool progressive = false;
    bool hasJfif = false;
    int jfifMajor = 0;
    int jfifMinor = 0;
    int densityUnit = 0;
    int xDensity = 0;
    int yDensity = 0;
    QByteArray iccProfile;
    qint64 scanStart = -1; // offset of the entropy-coded data
    bool needMore = false; // a segment runs past the bytes given

    // `data` may be the start of a longer file: `needMore` then says whether the markers
    // before the scan reach beyond it. The end marker is checked separately.
    static JpegHeader parse(const uchar* data, qint64 size);
    // Whether an end-of-image marker lies in data[from, size).
    static bool hasEndMarker(const uchar* data, qint64 size, qint64 from);
};
