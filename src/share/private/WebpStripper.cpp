#include "share/private/WebpStripper.h"

#include "share/private/OrientationExif.h"

#include <QSet>

#include <cstring>

namespace WebpStripper {

namespace {

constexpr uchar kFlagXmp = 0x04;
constexpr uchar kFlagExif = 0x08;

quint32 readLittle32(const uchar* p) {
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

void appendLittle32(QByteArray& out, quint32 value) {
    out.append(char(value))
        .append(char(value >> 8))
        .append(char(value >> 16))
        .append(char(value >> 24));
}

void appendChunk(QByteArray& out, const char* fourcc, const QByteArray& data) {
    out.append(fourcc, 4);
    appendLittle32(out, quint32(data.size()));
    out.append(data);
    if (data.size() % 2)
        out.append(char(0));
}

} // namespace

std::optional<QByteArray> strip(const QByteArray& webp, int orientation, QString* error) {
    const auto* p = reinterpret_cast<const uchar*>(webp.constData());
    const qsizetype n = webp.size();
    if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WEBP", 4) != 0) {
        *error = QStringLiteral("not a WebP file");
        return std::nullopt;
    }
    // The RIFF size bounds the file; anything after it is not part of the picture.
    const qsizetype end = std::min<qsizetype>(n, 8 + qsizetype(readLittle32(p + 4)));
    static const QSet<QByteArray> kept = {"VP8X", "VP8 ", "VP8L", "ALPH", "ANIM", "ANMF", "ICCP"};
    QByteArray body;
    body.reserve(n);
    qsizetype vp8x = -1; // where the flags of the extended header are in `body`
    bool image = false;
    qsizetype pos = 12;
    while (pos + 8 <= end) {
        const QByteArray fourcc(reinterpret_cast<const char*>(p + pos), 4);
        const quint32 size = readLittle32(p + pos + 4);
        if (qsizetype(size) > end - pos - 8) {
            *error = QStringLiteral("corrupt WebP file (truncated chunk)");
            return std::nullopt;
        }
        const qsizetype padded = 8 + qsizetype(size) + (size % 2);
        if (kept.contains(fourcc)) {
            if (fourcc == "VP8X" && size >= 10 && vp8x < 0)
                vp8x = body.size() + 8;
            image = image || fourcc == "VP8 " || fourcc == "VP8L" || fourcc == "ANMF";
            body.append(reinterpret_cast<const char*>(p + pos), std::min(padded, end - pos));
            if (body.size() % 2)
                body.append(char(0));
        }
        pos += padded;
    }
    if (!image) {
        *error = QStringLiteral("the WebP file holds no picture");
        return std::nullopt;
    }
    const QByteArray tiff = OrientationExif::tiff(orientation);
    if (vp8x >= 0) {
        uchar flags = uchar(body.at(vp8x)) & uchar(~(kFlagExif | kFlagXmp));
        if (!tiff.isEmpty()) {
            flags |= kFlagExif;
            appendChunk(body, "EXIF", tiff); // after the image data, where it belongs
        }
        body[vp8x] = char(flags);
    }
    // A simple (VP8/VP8L only) file has no EXIF, so it was never stored turned.
    QByteArray out("RIFF", 4);
    appendLittle32(out, quint32(4 + body.size()));
    out.append("WEBP", 4);
    out.append(body);
    return out;
}

} // namespace WebpStripper
