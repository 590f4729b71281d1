#include "share/private/PngStripper.h"

#include "share/private/OrientationExif.h"

#include <QSet>

#include <zlib.h>

#include <cstring>

namespace PngStripper {

namespace {

const char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype kSignatureSize = 8;

quint32 readBig32(const uchar* p) {
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
}

void appendBig32(QByteArray& out, quint32 value) {
    out.append(char(value >> 24))
        .append(char(value >> 16))
        .append(char(value >> 8))
        .append(char(value));
}

QByteArray chunk(const char* type, const QByteArray& data) {
    QByteArray out;
    appendBig32(out, quint32(data.size()));
    out.append(type, 4);
    out.append(data);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size()));
    appendBig32(out, quint32(crc));
    return out;
}

bool isKeptAncillary(const QByteArray& type) {
    static const QSet<QByteArray> kept = {"iCCP", "sRGB", "gAMA", "cHRM", "cICP", "mDCv", "cLLi",
                                          "sBIT", "bKGD", "pHYs", "tRNS", "acTL", "fcTL", "fdAT"};
    return kept.contains(type);
}

struct Chunk {
    QByteArray type;
    qsizetype start = 0; // of the length field
    qsizetype size = 0;  // length, type, data and CRC
};

// The chunks up to and including IEND; none when a chunk runs past the end of the bytes.
std::optional<QList<Chunk>> chunks(const QByteArray& png, QString* error) {
    const auto* p = reinterpret_cast<const uchar*>(png.constData());
    const qsizetype n = png.size();
    if (n < kSignatureSize || std::memcmp(p, kSignature, kSignatureSize) != 0) {
        *error = QStringLiteral("not a PNG file");
        return std::nullopt;
    }
    QList<Chunk> list;
    qsizetype pos = kSignatureSize;
    while (pos + 12 <= n) {
        const quint32 length = readBig32(p + pos);
        if (length > 0x7FFFFFFFu || qsizetype(length) > n - pos - 12) {
            *error = QStringLiteral("corrupt PNG file (truncated chunk)");
            return std::nullopt;
        }
        Chunk c{QByteArray(reinterpret_cast<const char*>(p + pos + 4), 4), pos,
                12 + qsizetype(length)};
        list.append(c);
        pos += c.size;
        if (c.type == "IEND")
            break;
    }
    if (list.isEmpty() || list.first().type != "IHDR") {
        *error = QStringLiteral("corrupt PNG file (no header chunk)");
        return std::nullopt;
    }
    return list;
}

} // namespace

std::optional<QByteArray> strip(const QByteArray& png, int orientation, QString* error) {
    const auto list = chunks(png, error);
    if (!list)
        return std::nullopt;
    QByteArray out(kSignature, kSignatureSize);
    out.reserve(png.size());
    bool hasImage = false;
    for (const Chunk& c : *list) {
        const bool critical = c.type.at(0) >= 'A' && c.type.at(0) <= 'Z';
        if (critical || isKeptAncillary(c.type))
            out.append(png.constData() + c.start, c.size);
        hasImage = hasImage || c.type == "IDAT";
        if (c.type == "IHDR") {
            const QByteArray tiff = OrientationExif::tiff(orientation);
            if (!tiff.isEmpty())
                out.append(chunk("eXIf", tiff));
        }
    }
    if (!hasImage) {
        *error = QStringLiteral("the PNG file holds no picture");
        return std::nullopt;
    }
    if (list->last().type != "IEND")
        out.append(chunk("IEND", {})); // a file cut after its last image chunk
    return out;
}

QByteArray withIccProfile(const QByteArray& png, const QByteArray& icc) {
    QString error;
    const auto list = chunks(png, &error);
    if (!list || icc.isEmpty())
        return png;
    // iCCP: a profile name, NUL, compression method 0, then the zlib stream.
    QByteArray data("ICC profile", 12);
    data.append(char(0));
    data.append(qCompress(icc).mid(4)); // qCompress puts the length before the zlib stream
    QByteArray out(kSignature, kSignatureSize);
    for (const Chunk& c : *list) {
        if (c.type == "iCCP" || c.type == "sRGB")
            continue;
        out.append(png.constData() + c.start, c.size);
        if (c.type == "IHDR")
            out.append(chunk("iCCP", data));
    }
    return out;
}

} // namespace PngStripper
