#pragma once

#include "platform/ReadError.h"

#include <QString>
#include <QVariantMap>

// The logical screen and the extensions of a GIF file: the "{GIF}" group (loop count, first
// frame delay, global colour table). A file cut before its first frame is still `valid`
// (the screen size is known), with `error` TruncatedData.
struct GifHeader {
    bool valid = false;
    ReadError error = ReadError::None;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    bool hasTransparency = false;
    QVariantMap group;

    static GifHeader parse(const uchar* data, qint64 size);
};
