#pragma once

#include <QByteArray>
#include <QString>

// What the JPEG markers before the scan data say: frame size and layout (SOF), the JFIF
// segment and the ICC profile (APP2). Reads only the marker segments, never the scan.
struct JpegHeader {
    bool valid = false;
    QString error;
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

    static JpegHeader parse(const uchar* data, qint64 size);
};
