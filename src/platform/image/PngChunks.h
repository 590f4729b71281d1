#pragma once

#include "ReadError.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// The chunks of a PNG (or APNG) file: the header, the "{PNG}" group (text chunks, gamma,
// chromaticities, physical size, time, animation) and the embedded ICC profile. Compressed
// text is inflated with a size cap.
struct PngChunks {
    bool valid = false;
    ReadError error = ReadError::None;
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colorType = 0;
    bool hasTransparency = false;
    int physUnit = 0; // 1: metre
    qint64 xPixelsPerUnit = 0;
    qint64 yPixelsPerUnit = 0;
    QVariantMap group;
    QByteArray iccProfile;

    static PngChunks parse(const uchar* data, qint64 size);
};
