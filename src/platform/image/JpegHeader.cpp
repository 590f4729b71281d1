#include "JpegHeader.h"

#include <map>

namespace {

int be16(const uchar* p) {
    return (p[0] << 8) | p[1];
}

bool isFrameMarker(int m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

} // namespace

JpegHeader JpegHeader::parse(const uchar* data, qint64 size) {
    JpegHeader h;
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) {
        h.error = ReadError::UnknownFormat;
        return h;
    }
    std::map<int, QByteArray> iccChunks;
    bool frame = false;
    qint64 pos = 2;
    qint64 scanStart = -1;
    while (pos + 1 < size) {
        if (data[pos] != 0xFF) {
            h.error = ReadError::CorruptStructure;
            return h;
        }
        while (pos < size && data[pos] == 0xFF)
            ++pos; // fill bytes
        if (pos >= size)
            break;
        const int marker = data[pos++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue; // no length field
        if (marker == 0xD9)
            break;
        if (pos + 2 > size)
            break;
        const int length = be16(data + pos);
        if (length < 2) {
            h.error = ReadError::CorruptStructure;
            return h;
        }
        if (pos + length > size) {
            h.needMore = true;
            h.error = ReadError::TruncatedData;
            return h;
        }
        const uchar* seg = data + pos + 2;
        const int segSize = length - 2;
        if (isFrameMarker(marker) && !frame && segSize >= 6) {
            frame = true;
            h.precision = seg[0];
            h.height = be16(seg + 1);
            h.width = be16(seg + 3);
            h.components = seg[5];
            h.progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
        } else if (marker == 0xE0 && segSize >= 12 && memcmp(seg, "JFIF\0", 5) == 0 && !h.hasJfif) {
            h.hasJfif = true;
            h.jfifMajor = seg[5];
            h.jfifMinor = seg[6];
            h.densityUnit = seg[7];
            h.xDensity = be16(seg + 8);
            h.yDensity = be16(seg + 10);
        } else if (marker == 0xE2 && segSize > 14 && memcmp(seg, "ICC_PROFILE\0", 12) == 0) {
            iccChunks[seg[12]] = QByteArray(reinterpret_cast<const char*>(seg + 14), segSize - 14);
        } else if (marker == 0xDA) {
            scanStart = pos + length;
            break;
        }
        pos += length;
    }
    if (scanStart < 0) {
        h.needMore = true;
        h.error = ReadError::TruncatedData;
        return h;
    }
    if (!frame || h.width <= 0 || h.components <= 0) {
        h.error = ReadError::NoImageFrame;
        return h;
    }
    h.scanStart = scanStart;
    for (const auto& [seq, chunk] : iccChunks)
        h.iccProfile += chunk;
    h.valid = true;
    return h;
}

bool JpegHeader::hasEndMarker(const uchar* data, qint64 size, qint64 from) {
    // FF D9 cannot occur inside entropy-coded data (every FF there is stuffed or a restart
    // marker), so an end marker after the scan start shows the image data is complete.
    for (qint64 i = size - 2; i >= from; --i) {
        if (data[i] == 0xFF && data[i + 1] == 0xD9)
            return true;
    }
    return false;
}
