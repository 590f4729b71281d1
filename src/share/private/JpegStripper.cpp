#include "share/private/JpegStripper.h"

#include "share/private/OrientationExif.h"

#include <cstring>

namespace JpegStripper {

namespace {

constexpr uchar kSOI = 0xD8;
constexpr uchar kEOI = 0xD9;
constexpr uchar kSOS = 0xDA;
constexpr uchar kAPP0 = 0xE0;
constexpr uchar kAPP1 = 0xE1;
constexpr uchar kAPP2 = 0xE2;
constexpr uchar kAPP14 = 0xEE;
constexpr uchar kCOM = 0xFE;
constexpr qsizetype kMaxSegmentData = 65533;
const char kIccSignature[] = "ICC_PROFILE"; // with its NUL: 12 bytes

bool hasPrefix(const uchar* data, qsizetype size, const char* prefix, qsizetype length) {
    return size >= length && std::memcmp(data, prefix, size_t(length)) == 0;
}

void appendSegment(QByteArray& out, uchar marker, const void* data, qsizetype size) {
    const qsizetype length = size + 2;
    out.append(char(0xFF)).append(char(marker));
    out.append(char(length >> 8)).append(char(length & 0xFF));
    out.append(static_cast<const char*>(data), size);
}

bool isStartOfFrame(uchar marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isStandalone(uchar marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// The end of the entropy-coded data that starts at `from`: the first 0xFF that begins a marker
// (stuffed zero bytes and restart markers belong to the data, and so do the invalid codes
// below 0xC0 that damaged files hold, which decoders read past).
qsizetype entropyEnd(const uchar* p, qsizetype n, qsizetype from) {
    qsizetype i = from;
    while (i < n) {
        const void* ff = std::memchr(p + i, 0xFF, size_t(n - i));
        if (!ff)
            return n;
        i = static_cast<const uchar*>(ff) - p;
        qsizetype j = i + 1;
        while (j < n && p[j] == 0xFF)
            ++j;
        if (j >= n)
            return n;
        if (p[j] >= 0xC0 && !(p[j] >= 0xD0 && p[j] <= 0xD7))
            return i;
        i = j + 1;
    }
    return n;
}

} // namespace

std::optional<QByteArray> strip(const QByteArray& jpeg, int orientation, QString* error) {
    const auto* p = reinterpret_cast<const uchar*>(jpeg.constData());
    const qsizetype n = jpeg.size();
    if (n < 4 || p[0] != 0xFF || p[1] != kSOI) {
        *error = QStringLiteral("not a JPEG file");
        return std::nullopt;
    }
    const auto corrupt = [error](const char* what) {
        *error = QStringLiteral("corrupt JPEG file (%1)").arg(QLatin1String(what));
        return std::nullopt;
    };

    QByteArray jfif; // leads the file, as JFIF readers expect
    QByteArray body; // the kept segments and scans in their order
    body.reserve(n);
    bool frame = false;
    bool scan = false;
    qsizetype pos = 2;
    while (pos < n) {
        if (p[pos] != 0xFF)
            return corrupt("no marker where one belongs");
        while (pos < n && p[pos] == 0xFF)
            ++pos;
        if (pos >= n)
            break;
        const uchar marker = p[pos++];
        if (marker == kEOI)
            break; // what follows is not part of this picture
        if (isStandalone(marker)) {
            body.append(char(0xFF)).append(char(marker));
            continue;
        }
        if (marker == kSOI || marker == 0x00)
            return corrupt("misplaced marker");
        if (pos + 2 > n)
            return corrupt("truncated segment");
        const qsizetype length = (qsizetype(p[pos]) << 8) | p[pos + 1];
        if (length < 2 || pos + length > n)
            return corrupt("truncated segment");
        const uchar* data = p + pos + 2;
        const qsizetype size = length - 2;
        pos += length;

        if ((marker >= kAPP0 && marker <= 0xEF) || marker == kCOM) {
            if (marker == kAPP0 && jfif.isEmpty() && !scan && hasPrefix(data, size, "JFIF", 5) &&
                size >= 14) {
                QByteArray header(reinterpret_cast<const char*>(data), 14);
                header[12] = 0; // no thumbnail
                header[13] = 0;
                appendSegment(jfif, kAPP0, header.constData(), header.size());
            } else if (marker == kAPP2 && hasPrefix(data, size, kIccSignature, 12)) {
                appendSegment(body, marker, data, size);
            } else if (marker == kAPP14 && hasPrefix(data, size, "Adobe", 5) && size >= 12) {
                appendSegment(body, marker, data, 12); // version, flags, colour transform
            }
            continue;
        }
        appendSegment(body, marker, data, size);
        frame = frame || isStartOfFrame(marker);
        if (marker == kSOS) {
            scan = true;
            const qsizetype end = entropyEnd(p, n, pos);
            body.append(reinterpret_cast<const char*>(p + pos), end - pos);
            pos = end;
        }
    }
    if (!frame || !scan) {
        *error = QStringLiteral("the JPEG file holds no picture");
        return std::nullopt;
    }

    QByteArray out;
    out.reserve(body.size() + jfif.size() + 64);
    out.append(char(0xFF)).append(char(kSOI));
    out.append(jfif);
    const QByteArray tiff = OrientationExif::tiff(orientation);
    if (!tiff.isEmpty())
        appendSegment(out, kAPP1, QByteArray("Exif\0\0", 6).append(tiff).constData(),
                      tiff.size() + 6);
    out.append(body);
    out.append(char(0xFF)).append(char(kEOI));
    return out;
}

QByteArray withIccProfile(const QByteArray& jpeg, const QByteArray& icc) {
    const qsizetype chunkSize = kMaxSegmentData - 14;
    const qsizetype chunks = (icc.size() + chunkSize - 1) / chunkSize;
    if (icc.isEmpty() || chunks > 255 || jpeg.size() < 4)
        return jpeg;
    const auto* p = reinterpret_cast<const uchar*>(jpeg.constData());
    qsizetype insertAt = 2;
    if (p[2] == 0xFF && p[3] == kAPP0 && jpeg.size() >= 6)
        insertAt = std::min(jpeg.size(), 4 + ((qsizetype(p[4]) << 8) | p[5]));
    QByteArray segments;
    for (qsizetype i = 0; i < chunks; ++i) {
        QByteArray data(kIccSignature, 12);
        data.append(char(i + 1)).append(char(chunks));
        data.append(icc.mid(i * chunkSize, chunkSize));
        appendSegment(segments, kAPP2, data.constData(), data.size());
    }
    return jpeg.left(insertAt) + segments + jpeg.mid(insertAt);
}

} // namespace JpegStripper
