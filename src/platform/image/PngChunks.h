#pragma once

#include "platform/ReadError.h"
#include "platform/image/FileBytes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <utility>
#include <vector>

// The chunks of a PNG (or APNG) file: the header, the "{PNG}" group (text chunks, gamma,
// chromaticities, physical size, time, animation) and the embedded ICC profile. Compressed
// text is inflated with a size cap. A file cut short keeps what its chunks said before the
// cut: `valid` with `error` TruncatedData.
struct PngChunks {
    bool valid = false; // the header was read: the size is known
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
    QByteArray iccProfile; // empty when absent or when it does not inflate

    // An XMP packet in a text chunk ("XML:com.adobe.xmp", or ImageMagick's hex "Raw profile
    // type xmp"), as text; `keywordOffset` is where its keyword starts in the data. Compressed
    // packets are inflated up to the cap; a longer one is `oversized`.
    struct XmpChunk {
        qint64 keywordOffset = 0;
        QByteArray packet;
        bool oversized = false;
    };
    QList<XmpChunk> xmpChunks;

    // Inflates a zlib stream; stops at the cap so a small chunk cannot expand without
    // bound. Empty when the stream is damaged or longer than the cap (then `overflow` is set).
    static QByteArray inflate(const uchar* data, qsizetype size, qsizetype cap = 16 * 1024 * 1024,
                              bool* overflow = nullptr);

    static PngChunks parse(const uchar* data, qint64 size, qint64 xmpCap = 16 * 1024 * 1024);

    // The (offset, length) ranges of a PNG file that hold everything but its pixel data
    // (IDAT and fdAT bodies), found with bounded reads of the chunk headers; they end before
    // the chunk that would take them past `budget` bytes.
    static std::vector<std::pair<qint64, qint64>> rangesWithoutPixels(const FileBytes& file,
                                                                      qint64 budget);
};
