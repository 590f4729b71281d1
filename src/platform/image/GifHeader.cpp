/*
 * Reads the screen descriptor of a GIF and walks the extension blocks after it until the first
 * image descriptor, the data's end or an unexpected block. One position, `pos`, is shared by the
 * main loop and the sub-block skipper, which must be entered with `pos` on a length byte.
 */
#include "platform/image/GifHeader.h"

#include "format/ByteReader.h"

#include <cstring>

GifHeader GifHeader::parse(const uchar* data, qint64 size) {
    GifHeader gif;
    if (size < 6 || (memcmp(data, "GIF87a", 6) != 0 && memcmp(data, "GIF89a", 6) != 0)) {
        gif.error = ReadError::UnknownFormat;
        return gif;
    }
    if (size < 13) {
        gif.error = ReadError::TruncatedData;
        return gif;
    }
    const ByteReader bytes(data, size);
    gif.width = bytes.le16(6);
    gif.height = bytes.le16(8);
    const int flags = data[10];
    const bool globalTable = flags & 0x80;
    gif.bitsPerPixel = ((flags >> 4) & 7) + 1;
    gif.group.insert(QStringLiteral("HasGlobalColorMap"), globalTable);
    // The table has 2^(n+1) colours of 3 bytes: with the low bits at 7 that is 768 bytes, so the
    // blocks start at 781.
    qint64 pos = 13 + (globalTable ? 3 * (qint64(1) << ((flags & 7) + 1)) : 0);
    bool delaySeen = false;
    bool frame = false;
    // Walks the blocks up to the first frame's end; every length is checked against the
    // file size.
    auto skipSubBlocks = [&]() {
        while (pos < size) {
            const int n = data[pos++];
            if (n == 0)
                return true;
            // May step past the end; the loop condition then ends the walk with false.
            pos += n;
        }
        return false;
    };
    while (pos < size && !frame) {
        const int block = data[pos++];
        if (block == 0x21) {
            if (pos >= size)
                break;
            const int label = data[pos++];
            // Each test covers the last byte the branch reads.
            if (label == 0xF9 && pos + 5 <= size && data[pos] >= 4 && !delaySeen) {
                delaySeen = true;
                gif.hasTransparency = data[pos + 1] & 1;
                const double delay = bytes.le16(pos + 2) / 100.0;
                gif.group.insert(QStringLiteral("UnclampedDelayTime"), delay);
                // Delays of 0 and 0.01 s become 0.1 s; 0.02 s stays as it is.
                gif.group.insert(QStringLiteral("DelayTime"), delay < 0.011 ? 0.1 : delay);
            } else if (label == 0xFF && pos + 16 <= size && data[pos] == 11 &&
                       memcmp(data + pos + 1, "NETSCAPE2.0", 11) == 0 && data[pos + 12] >= 3 &&
                       data[pos + 13] == 1) {
                gif.group.insert(QStringLiteral("LoopCount"), qlonglong(bytes.le16(pos + 14)));
            }
            if (!skipSubBlocks())
                break;
        } else if (block == 0x2C) {
            // The descriptor's first byte is enough; the frame's own data is not checked.
            frame = true;
        } else {
            break;
        }
    }
    // A file cut before its first frame keeps its screen size and what the extensions said.
    if (!frame)
        gif.error = ReadError::TruncatedData;
    // Replaces a TruncatedData set just above: without a usable screen size the result is not
    // valid.
    if (gif.width <= 0 || gif.height <= 0) {
        gif.error = ReadError::InvalidImageSize;
        return gif;
    }
    gif.valid = true;
    return gif;
}
