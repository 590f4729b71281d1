#include "platform/image/JpegHeader.h"

#include "format/ByteReader.h"

#include <QIODevice>

#include <cstring>
#include <map>

namespace {

bool isFrameMarker(int m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// The codes that can follow FF as a marker; 00 is a stuffed byte, 02-BF are reserved and
// only occur in damage.
bool isMarkerCode(int m) {
    return m == 0x01 || (m >= 0xC0 && m <= 0xFE);
}

// The offset of the next FF that starts a valid marker at or after `pos`, or -1.
qint64 nextMarker(const uchar* data, qint64 size, qint64 pos) {
    while (pos + 1 < size) {
        const void* hit = memchr(data + pos, 0xFF, size_t(size - pos - 1));
        if (!hit)
            return -1;
        pos = static_cast<const uchar*>(hit) - data;
        qint64 code = pos + 1;
        while (code < size && data[code] == 0xFF)
            ++code; // fill bytes
        if (code < size && isMarkerCode(data[code]))
            return pos;
        pos = code;
    }
    return -1;
}

} // namespace

JpegHeader JpegHeader::parse(const uchar* data, qint64 size) {
    JpegHeader h;
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) {
        h.error = size < 4 ? ReadError::TruncatedData : ReadError::UnknownFormat;
        return h;
    }
    const ByteReader bytes(data, size);
    std::map<int, QByteArray> iccChunks;
    bool frame = false;
    qint64 pos = 2;
    while (true) {
        if (pos + 1 >= size) {
            h.needMore = true;
            break;
        }
        if (data[pos] != 0xFF || !isMarkerCode(data[pos + 1] == 0xFF ? 0xC0 : data[pos + 1])) {
            // Stray bytes (a careless writer, a damaged copy): go on at the next marker.
            const qint64 next = nextMarker(data, size, pos);
            if (next < 0) {
                h.needMore = true;
                break;
            }
            ++h.strayRuns;
            pos = next;
        }
        while (pos < size && data[pos] == 0xFF)
            ++pos; // fill bytes
        if (pos >= size) {
            h.needMore = true;
            break;
        }
        const int marker = data[pos++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue; // no length field
        if (marker == 0xD9)
            break;
        if (pos + 2 > size) {
            h.needMore = true;
            break;
        }
        const int length = bytes.be16(pos);
        if (length < 2) {
            ++h.strayRuns; // not a segment after all: look for the next marker
            continue;
        }
        if (pos + length > size) {
            h.needMore = true;
            break;
        }
        const ByteReader seg = bytes.sub(pos + 2, length - 2);
        const qint64 segSize = seg.size();
        if (isFrameMarker(marker) && !frame && segSize >= 6) {
            frame = true;
            h.precision = seg.u8(0);
            h.height = seg.be16(1);
            h.width = seg.be16(3);
            h.components = seg.u8(5);
            h.progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
            h.arithmetic = marker >= 0xC9;
        } else if (marker == 0xE0 && segSize >= 12 && memcmp(seg.data(), "JFIF\0", 5) == 0 &&
                   !h.hasJfif) {
            h.hasJfif = true;
            h.jfifMajor = seg.u8(5);
            h.jfifMinor = seg.u8(6);
            h.densityUnit = seg.u8(7);
            h.xDensity = seg.be16(8);
            h.yDensity = seg.be16(10);
        } else if (marker == 0xE2 && segSize > 14 && memcmp(seg.data(), "ICC_PROFILE\0", 12) == 0) {
            iccChunks[seg.u8(12)] = seg.bytes(14, segSize - 14);
        } else if (marker == 0xDA) {
            h.scanStart = pos + length;
            break;
        }
        pos += length;
    }
    if (h.scanStart < 0)
        h.error = ReadError::TruncatedData;
    for (const auto& [seq, chunk] : iccChunks)
        h.iccProfile += chunk;
    if (!frame || h.width <= 0 || h.height <= 0 || h.components <= 0) {
        if (!h.needMore)
            h.error = ReadError::NoImageFrame;
        return h;
    }
    h.valid = true;
    return h;
}

int JpegHeader::countScans(QIODevice& device, qint64 from, int stopAfter) {
    if (!device.seek(from))
        return 0;
    // FF DA cannot occur inside entropy-coded data (every FF there is stuffed or a restart
    // marker), so each one is the header of another scan.
    int scans = 0;
    bool afterFF = false;
    char buffer[64 * 1024];
    qint64 got = 0;
    while (scans <= stopAfter && (got = device.read(buffer, sizeof buffer)) > 0) {
        const char* const end = buffer + got;
        if (afterFF && uchar(buffer[0]) == 0xDA)
            ++scans;
        afterFF = false;
        // From one FF to the next (memchr passes over the data between them quickly).
        for (const char* p = buffer; scans <= stopAfter;) {
            p = static_cast<const char*>(std::memchr(p, 0xFF, size_t(end - p)));
            if (!p)
                break;
            if (++p == end) {
                afterFF = true;
                break;
            }
            if (uchar(*p) == 0xDA)
                ++scans;
        }
    }
    return scans;
}
