/*
 * Walks the chunks of a WebP file once, in order, and writes a second file from them: the listed
 * kinds are copied through SourceReader, the colour profile is rewritten, the rest is skipped. The
 * RIFF size and the VP8X flags are known only at the end, so both are first written provisionally
 * and then patched by seeking back. The flags gather in a local variable while the profile and the
 * orientation chunk are written.
 */
#include "share/private/WebpStripper.h"

#include "format/ByteReader.h"
#include "platform/ColorProfileText.h"
#include "share/private/OrientationExif.h"
#include "share/private/SourceReader.h"

#include <QIODevice>
#include <QSet>

#include <cstring>

namespace WebpStripper {

namespace {

constexpr uchar kFlagXmp = 0x04;
constexpr uchar kFlagExif = 0x08;
constexpr uchar kFlagIcc = 0x20;

void appendLittle32(QByteArray& out, quint32 value) {
    out.append(char(value))
        .append(char(value >> 8))
        .append(char(value >> 16))
        .append(char(value >> 24));
}

// The size field counts the data without the pad byte: 5 bytes of data give a size of 5 and 8 + 5
// + 1 = 14 bytes in all.
QByteArray chunk(const char* fourcc, const QByteArray& data) {
    QByteArray out(fourcc, 4);
    appendLittle32(out, quint32(data.size()));
    out.append(data);
    if (data.size() % 2)
        out.append(char(0));
    return out;
}

} // namespace

bool strip(QIODevice& in, int orientation, QIODevice& out, QString* error) {
    SourceReader reader(in);
    if (reader.want(12) < 12 || std::memcmp(reader.data(), "RIFF", 4) != 0 ||
        std::memcmp(reader.data() + 8, "WEBP", 4) != 0) {
        *error = QStringLiteral("not a WebP file");
        return false;
    }
    // The RIFF size bounds the file; anything after it is not part of the picture.
    const qint64 end =
        std::min<qint64>(in.size(), 8 + qint64(ByteReader(reader.data(), 12).le32(4)));
    reader.skip(12);
    const auto failWrite = [error] {
        *error = QStringLiteral("cannot write the copy");
        return false;
    };
    const qint64 start = out.pos();
    if (out.write(QByteArray("RIFF\0\0\0\0WEBP", 12)) != 12)
        return failWrite();
    static const QSet<QByteArray> kept = {"VP8X", "VP8 ", "VP8L", "ALPH", "ANIM", "ANMF"};
    qint64 flagsAt = -1; // where the flags of the extended header are in the copy
    uchar flags = 0;
    bool image = false;
    while (reader.offset() + 8 <= end && reader.want(8) >= 8) {
        const QByteArray fourcc(reinterpret_cast<const char*>(reader.data()), 4);
        const quint32 size = ByteReader(reader.data(), 8).le32(4);
        if (qint64(size) > end - reader.offset() - 8) {
            *error = QStringLiteral("corrupt WebP file (truncated chunk)");
            return false;
        }
        // Header, data and pad byte: a size of 5 gives 14. A last chunk whose pad byte is absent
        // is cut at the end, giving 13, and the check after the copy adds the byte.
        const qint64 padded =
            std::min<qint64>(8 + qint64(size) + (size % 2), end - reader.offset());
        // A profile larger than the window fails this test and, not being in kept, is skipped
        // below.
        if (fourcc == "ICCP" && padded <= SourceReader::capacity()) {
            reader.want(padded);
            const QByteArray icc = ColorProfileText::withoutText(
                QByteArray(reinterpret_cast<const char*>(reader.data()) + 8, qsizetype(size)));
            reader.skip(padded);
            if (!icc.isEmpty()) {
                const QByteArray written = chunk("ICCP", icc);
                if (out.write(written) != written.size())
                    return failWrite();
                flags |= kFlagIcc;
            }
            continue;
        }
        if (!kept.contains(fourcc)) {
            if (!reader.skipFar(padded))
                break;
            continue;
        }
        if (fourcc == "VP8X" && size >= 10 && flagsAt < 0) {
            // The copy below writes the 8-byte header first, so the flags byte lands 8 bytes on.
            // The bits for profile and EXIF are set again when such a chunk is written.
            flagsAt = out.pos() + 8;
            reader.want(9);
            flags = reader.data()[8] & uchar(~(kFlagExif | kFlagXmp | kFlagIcc));
        }
        image = image || fourcc == "VP8 " || fourcc == "VP8L" || fourcc == "ANMF";
        if (!copyBytes(reader, padded, out)) {
            *error = reader.failed() ? QStringLiteral("cannot read the file")
                                     : QStringLiteral("cannot write the copy");
            return false;
        }
        if ((out.pos() - start) % 2 && !out.putChar(0))
            return failWrite();
    }
    if (!image) {
        *error = QStringLiteral("the WebP file holds no picture");
        return false;
    }
    const QByteArray tiff = OrientationExif::tiff(orientation);
    // A simple (VP8/VP8L only) file has no EXIF, so it was never stored turned.
    if (flagsAt >= 0 && !tiff.isEmpty()) {
        const QByteArray exif = chunk("EXIF", tiff); // after the image data, where it belongs
        if (out.write(exif) != exif.size())
            return failWrite();
        flags |= kFlagExif;
    }
    const qint64 total = out.pos() - start;
    QByteArray riffSize;
    // The field leaves out the tag and itself, 8 bytes: a copy of 42 bytes stores 34.
    appendLittle32(riffSize, quint32(total - 8));
    if (!out.seek(start + 4) || out.write(riffSize) != 4)
        return failWrite();
    if (flagsAt >= 0 && (!out.seek(flagsAt) || !out.putChar(char(flags))))
        return failWrite();
    // Leaves the device at the end of the copy, not at the patched bytes.
    return out.seek(start + total) || failWrite();
}

} // namespace WebpStripper
