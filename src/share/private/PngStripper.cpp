/*
 * Rewrites a PNG chunk by chunk, either dropping metadata or putting in a colour profile.
 * Stripping streams through SourceReader, so each chunk is judged by its 12 bytes of framing and
 * then copied, rebuilt or skipped before the next is looked at. Setting a profile works on a whole
 * PNG in memory: it first indexes the chunks, then joins the wanted ranges. Both build new chunks
 * with the same helper, which computes their CRC.
 */
#include "share/private/PngStripper.h"

#include "format/ByteReader.h"
#include "platform/ColorProfileText.h"
#include "share/private/OrientationExif.h"
#include "share/private/SourceReader.h"

#include <QIODevice>

#include <QSet>

#include <zlib.h>

#include <cstring>

namespace PngStripper {

namespace {

const char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype kSignatureSize = 8;

void appendBig32(QByteArray& out, quint32 value) {
    out.append(char(value >> 24))
        .append(char(value >> 16))
        .append(char(value >> 8))
        .append(char(value));
}

// The CRC covers type and data but not the length field, hence the two chained crc32 calls. `type`
// must point to at least four bytes.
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

// Chunk types are case-sensitive and matched exactly; an ancillary type not listed here is dropped
// by strip().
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
    const ByteReader bytes(png);
    QList<Chunk> list;
    qsizetype pos = kSignatureSize;
    // Twelve bytes are the framing of an empty chunk. A 13-byte IHDR at position 8 has size 25, so
    // the next chunk starts at 33. A shorter tail ends the walk without an error, even when no
    // IEND was seen.
    while (pos + 12 <= n) {
        const quint32 length = bytes.be32(pos);
        // The loop condition keeps n - pos - 12 from going negative, and comparing with the
        // remainder avoids adding an untested length to pos.
        if (length > 0x7FFFFFFFu || qsizetype(length) > n - pos - 12) {
            *error = QStringLiteral("corrupt PNG file (truncated chunk)");
            return std::nullopt;
        }
        Chunk c{bytes.bytes(pos + 4, 4), pos, 12 + qsizetype(length)};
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

// Output is written as the input is read, so a false return can leave a partial copy in `out`.
bool strip(QIODevice& in, int orientation, QIODevice& out, QString* error) {
    SourceReader reader(in);
    if (reader.want(kSignatureSize) < kSignatureSize ||
        std::memcmp(reader.data(), kSignature, kSignatureSize) != 0) {
        *error = QStringLiteral("not a PNG file");
        return false;
    }
    reader.skip(kSignatureSize);
    const qint64 fileSize = in.size();
    const auto written = [&out, error](const QByteArray& bytes) {
        if (out.write(bytes) == bytes.size())
            return true;
        *error = QStringLiteral("cannot write the copy");
        return false;
    };
    if (!written(QByteArray(kSignature, kSignatureSize)))
        return false;
    bool first = true;
    bool hasImage = false;
    bool ended = false;
    while (reader.want(12) >= 12) {
        const ByteReader head(reader.data(), 12);
        const quint32 length = head.be32(0);
        const QByteArray type = head.bytes(4, 4);
        // Checked before anything of the chunk is copied, so a length that overruns the file fails
        // here.
        if (length > 0x7FFFFFFFu || qint64(length) > fileSize - reader.offset() - 12) {
            *error = QStringLiteral("corrupt PNG file (truncated chunk)");
            return false;
        }
        if (first && type != "IHDR") {
            *error = QStringLiteral("corrupt PNG file (no header chunk)");
            return false;
        }
        first = false;
        const qint64 size = 12 + qint64(length);
        // PNG marks critical chunks by an upper-case first letter: IDAT is copied, tEXt is not.
        // Critical types unknown to this code are copied too.
        const bool critical = type.at(0) >= 'A' && type.at(0) <= 'Z';
        if (type == "iCCP") {
            // Its profile's text goes; a profile is small (one larger than the reader's
            // window is dropped).
            if (size > SourceReader::capacity()) {
                if (!reader.skipFar(size))
                    break;
                continue;
            }
            reader.want(size);
            // The data begins after 8 bytes of length and type. It is copied out before skip()
            // moves the reader on, and chunk() makes a new CRC for the changed data. An empty
            // result drops the chunk.
            const QByteArray data = ColorProfileText::pngChunkWithoutText(
                QByteArray(reinterpret_cast<const char*>(reader.data()) + 8, qsizetype(length)));
            reader.skip(size);
            if (!data.isEmpty() && !written(chunk("iCCP", data)))
                return false;
        } else if (critical || isKeptAncillary(type)) {
            if (!copyBytes(reader, size, out)) {
                *error = reader.failed() ? QStringLiteral("cannot read the file")
                                         : QStringLiteral("cannot write the copy");
                return false;
            }
        } else if (!reader.skipFar(size)) {
            break;
        }
        hasImage = hasImage || type == "IDAT";
        // The orientation chunk goes right behind IHDR, ahead of the image data. An eXIf from the
        // source is not on the kept list, so it cannot contradict this one.
        if (type == "IHDR") {
            const QByteArray tiff = OrientationExif::tiff(orientation);
            if (!tiff.isEmpty() && !written(chunk("eXIf", tiff)))
                return false;
        }
        if (type == "IEND") {
            ended = true;
            break;
        }
    }
    // Still true when not even one whole chunk framing followed the signature.
    if (first) {
        *error = QStringLiteral("corrupt PNG file (no header chunk)");
        return false;
    }
    if (!hasImage) {
        *error = QStringLiteral("the PNG file holds no picture");
        return false;
    }
    // A file cut after its last image chunk is ended.
    return ended || written(chunk("IEND", {}));
}

// Returns `png` as it is when it does not parse or `icc` is empty; the parse error is not passed
// on.
QByteArray withIccProfile(const QByteArray& png, const QByteArray& icc) {
    QString error;
    const auto list = chunks(png, &error);
    if (!list || icc.isEmpty())
        return png;
    // iCCP: a profile name, NUL, compression method 0, then the zlib stream.
    QByteArray data("ICC profile", 12);
    // The 12 above takes in the literal's own NUL after 11 letters, so this zero is the
    // compression method.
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
