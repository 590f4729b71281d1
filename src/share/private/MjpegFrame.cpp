#include "share/private/MjpegFrame.h"

#include "format/ByteReader.h"
#include "format/Localizer.h"
#include "share/private/JpegStripper.h"

#include <QBuffer>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <vector>

namespace MjpegFrame {

namespace {

constexpr uchar kSOI = 0xD8;
constexpr uchar kEOI = 0xD9;
constexpr uchar kSOS = 0xDA;
constexpr uchar kDQT = 0xDB;
constexpr uchar kDHT = 0xC4;
constexpr uchar kAPP0 = 0xE0;
constexpr uchar kAPP1 = 0xE1;
constexpr uchar kAPP2 = 0xE2;
constexpr uchar kAPP14 = 0xEE;
constexpr uchar kCOM = 0xFE;

// One marker segment of a picture: its marker, and its bytes in the frame (from the 0xFF on).
struct Segment {
    uchar marker;
    qsizetype start;
    qsizetype size;
};

bool isStartOfFrame(uchar marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != kDHT && marker != 0xC8 && marker != 0xCC;
}

// The end of the entropy-coded data that starts at `from`: the first 0xFF that begins a
// marker (stuffed zeros and restart markers belong to the data).
qsizetype entropyEnd(const uchar* p, qsizetype n, qsizetype from) {
    for (qsizetype i = from; i < n;) {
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

// Walks the picture that starts at `from` (its SOI), segment by segment; the offset after its
// EOI (the frame's end for a picture cut short), or -1 when it does not parse.
qsizetype walk(const uchar* p, qsizetype n, qsizetype from,
               const std::function<void(const Segment&)>& visit) {
    const ByteReader bytes(p, n);
    if (bytes.be16(from) != (0xFF00 | kSOI))
        return -1;
    qsizetype pos = from + 2;
    while (pos < n) {
        if (p[pos] != 0xFF)
            return -1;
        qsizetype m = pos;
        while (m < n && p[m] == 0xFF)
            ++m;
        if (m >= n)
            return n;
        const uchar marker = p[m];
        if (marker == kEOI)
            return m + 1;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos = m + 1;
            continue;
        }
        const qsizetype length = bytes.be16(m + 1);
        if (marker == kSOI || marker == 0x00 || length < 2 || !bytes.has(m + 1, length))
            return -1;
        visit({marker, m - 1, length + 2});
        pos = m + 1 + length;
        if (marker == kSOS)
            pos = entropyEnd(p, n, pos);
    }
    return n;
}

bool hasPrefix(const uchar* p, qsizetype n, const Segment& segment, const char* prefix,
               qsizetype length) {
    return segment.size - 4 >= length && segment.start + 4 + length <= n &&
           std::memcmp(p + segment.start + 4, prefix, size_t(length)) == 0;
}

// What a picture of the frame holds besides its picture: the segments a copy keeps as they
// are (AVI1, the Motion-JPEG A field header) and whether it holds any that a copy drops or
// changes.
struct Picture {
    qsizetype start = 0;
    qsizetype end = -1;
    QByteArray kept;
    qsizetype fieldHeader = -1; // within `kept`
    bool metadata = false;
};

Picture readPicture(const uchar* p, qsizetype n, qsizetype from) {
    Picture picture;
    picture.start = from;
    picture.end = walk(p, n, from, [&](const Segment& s) {
        if (!((s.marker >= kAPP0 && s.marker <= 0xEF) || s.marker == kCOM))
            return;
        const char* bytes = reinterpret_cast<const char*>(p + s.start);
        if (s.marker == kAPP0 && hasPrefix(p, n, s, "AVI1", 4)) {
            picture.kept.append(bytes, s.size);
        } else if (s.marker == kAPP1 && hasPrefix(p, n, s, "\0\0\0\0mjpg", 8) && s.size >= 44 &&
                   picture.fieldHeader < 0) {
            picture.fieldHeader = picture.kept.size();
            picture.kept.append(bytes, 44);
            picture.kept[picture.fieldHeader + 3] = 42; // its length: the offsets alone
            picture.kept[picture.fieldHeader + 2] = 0;
        } else if (s.marker == kAPP0 && hasPrefix(p, n, s, "JFIF", 5) && s.size >= 18) {
            // Kept by the stripper without its thumbnail.
            picture.metadata =
                picture.metadata || s.size > 18 || ByteReader(p, n).be16(s.start + 16) != 0;
        } else if (s.marker == kAPP14 && hasPrefix(p, n, s, "Adobe", 5)) {
            picture.metadata = picture.metadata || s.size > 16;
        } else {
            picture.metadata = true; // EXIF, XMP, ICC profile text, comments, maker segments
        }
    });
    return picture;
}

void setBig32(QByteArray& bytes, qsizetype at, qsizetype value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((quint32(value) >> (24 - 8 * i)) & 0xFF);
}

// The offsets of a Motion-JPEG A field header, as they are in the stripped field (relative
// to its SOI): the field's size, its padded size, the offset of the next field and of the
// first quantization table, Huffman table, frame header, scan header and scan data.
void fixFieldHeader(QByteArray& field, qsizetype header, bool another) {
    const auto* p = reinterpret_cast<const uchar*>(field.constData());
    qsizetype quant = 0, huffman = 0, frame = 0, scan = 0, data = 0;
    walk(p, field.size(), 0, [&](const Segment& s) {
        if (s.marker == kDQT && !quant)
            quant = s.start;
        else if (s.marker == kDHT && !huffman)
            huffman = s.start;
        else if (isStartOfFrame(s.marker) && !frame)
            frame = s.start;
        else if (s.marker == kSOS && !scan)
            scan = s.start, data = s.start + s.size;
    });
    const qsizetype values[] = {
        field.size(), field.size(), another ? field.size() : 0, quant, huffman, frame, scan, data};
    for (qsizetype i = 0; i < qsizetype(std::size(values)); ++i)
        setBig32(field, header + 12 + 4 * i, values[i]);
}

} // namespace

std::optional<QByteArray> strip(const QByteArray& frame, QString* error) {
    const auto* p = reinterpret_cast<const uchar*>(frame.constData());
    const qsizetype n = frame.size();
    const auto damaged = [error] {
        *error = Localizer::text(QStringLiteral("StripErrorDamagedFrame"),
                                 "a frame of the movie is damaged, so its metadata cannot be "
                                 "removed");
        return std::nullopt;
    };
    std::vector<Picture> pictures;
    for (qsizetype pos = 0; pos + 1 < n && p[pos] == 0xFF && p[pos + 1] == kSOI;) {
        pictures.push_back(readPicture(p, n, pos));
        if (pictures.back().end < 0)
            return damaged();
        pos = pictures.back().end;
    }
    if (pictures.empty())
        return damaged();
    const bool changed = pictures.back().end != n ||
                         std::any_of(pictures.begin(), pictures.end(),
                                     [](const Picture& picture) { return picture.metadata; });
    if (!changed)
        return frame;

    QByteArray out;
    out.reserve(n);
    std::vector<std::pair<qsizetype, qsizetype>> headers; // field start, header within it
    for (const Picture& picture : pictures) {
        const QByteArray original = frame.mid(picture.start, picture.end - picture.start);
        QByteArray field = original;
        if (picture.metadata) {
            QBuffer in;
            in.setData(original);
            QByteArray stripped;
            QBuffer out(&stripped);
            QString why;
            if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) ||
                !JpegStripper::strip(in, 1, out, &why))
                return damaged();
            field = stripped;
        }
        if (!picture.kept.isEmpty()) {
            // After SOI, where JpegStripper writes nothing the field header must come before.
            field = field.left(2) + picture.kept + field.mid(2);
        }
        if (picture.fieldHeader >= 0)
            headers.emplace_back(out.size(), 2 + picture.fieldHeader);
        out.append(field);
    }
    for (size_t i = 0; i < headers.size(); ++i) {
        const qsizetype start = headers[i].first;
        const qsizetype end = i + 1 < headers.size() ? headers[i + 1].first : out.size();
        QByteArray field = out.mid(start, end - start);
        fixFieldHeader(field, headers[i].second, i + 1 < headers.size());
        out.replace(start, field.size(), field);
    }
    return out;
}

QByteArray pictureWithMetadata(const QByteArray& frame) {
    const auto* p = reinterpret_cast<const uchar*>(frame.constData());
    const Picture picture = readPicture(p, frame.size(), 0);
    if (picture.end < 0 || !picture.metadata)
        return {};
    return frame.left(picture.end);
}

} // namespace MjpegFrame
