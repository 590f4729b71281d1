/*
 * Turns the ID3v2 tag at the start of a device or byte array into metadata items. readDevice()
 * reads the ten header bytes, bounds the claimed size and passes header and body to readTag(),
 * which checks the version, undoes unsynchronisation, steps over an extended header and walks the
 * frames. addFrame() then picks a decoder by frame id and appends at most one item per frame. A
 * malformed frame header ends the walk, and the items gathered up to there are still returned.
 */
#include "platform/audiovisual/Id3TagReader.h"

#include "format/ByteReader.h"
#include "platform/AVFoundationKeys.h"
#include "platform/audiovisual/MetadataCommonKeys.h"

#include <QIODevice>
#include <QStringDecoder>

namespace Id3TagReader {

namespace {

// Four seven-bit groups can claim almost 256 MiB, so the limit does take effect; readDevice()
// returns no items for a larger claim.
constexpr qint64 kMaxTag = 64 * 1024 * 1024;
constexpr int kMaxItems = 4096;

// A size in four bytes of seven bits each, at `at`.
quint32 syncsafe(const ByteReader& bytes, qint64 at) {
    // The top bit of each byte is masked off, not checked. The bytes 00 00 02 01 give 2 * 128 + 1
    // = 257.
    const quint32 v = bytes.be32(at);
    return ((v >> 24 & 0x7F) << 21) | ((v >> 16 & 0x7F) << 14) | ((v >> 8 & 0x7F) << 7) |
           (v & 0x7F);
}

// Undoes the unsynchronisation scheme: every 0xFF 0x00 pair loses its 0x00.
QByteArray resync(const QByteArray& bytes) {
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        out.append(bytes[i]);
        // Just one zero is dropped per 0xFF: FF 00 00 becomes FF 00. A 0xFF in last place is kept.
        if (quint8(bytes[i]) == 0xFF && i + 1 < bytes.size() && bytes[i + 1] == 0)
            ++i;
    }
    return out;
}

// Encoding 0 is Latin-1, 1 is UTF-16 with a byte order mark and 2 is UTF-16BE; any other number is
// read as UTF-8.
QString decode(int encoding, QByteArrayView bytes) {
    switch (encoding) {
    case 0:
        return QString::fromLatin1(bytes);
    case 1: {
        auto decoder =
            QStringDecoder(QStringDecoder::Utf16, QStringDecoder::Flag::ConvertInitialBom);
        // FE FF selects big endian and FF FE little endian, and sliced(2) then cuts the mark off.
        // Text without a mark returns early with all its bytes.
        if (bytes.size() >= 2 && quint8(bytes[0]) == 0xFE && quint8(bytes[1]) == 0xFF)
            decoder = QStringDecoder(QStringDecoder::Utf16BE);
        else if (bytes.size() >= 2 && quint8(bytes[0]) == 0xFF && quint8(bytes[1]) == 0xFE)
            decoder = QStringDecoder(QStringDecoder::Utf16LE);
        else
            return QString(decoder(bytes));
        return QString(decoder(bytes.sliced(2)));
    }
    case 2: {
        auto decoder = QStringDecoder(QStringDecoder::Utf16BE);
        return decoder(bytes);
    }
    default:
        return QString::fromUtf8(bytes);
    }
}

// Where the text that starts at `from` ends (its terminator), for an encoding.
qsizetype terminator(int encoding, QByteArrayView bytes, qsizetype from) {
    if (encoding == 1 || encoding == 2) {
        // Stepping by two keeps to whole code units. In big-endian 01 00 00 41 the two zeros
        // belong to different characters and must not count as a terminator.
        for (qsizetype i = from; i + 1 < bytes.size(); i += 2)
            if (bytes[i] == 0 && bytes[i + 1] == 0)
                return i;
        return bytes.size();
    }
    const qsizetype at = bytes.indexOf('\0', from);
    return at < 0 ? bytes.size() : at;
}

qsizetype afterTerminator(int encoding, QByteArrayView bytes, qsizetype end) {
    // When no terminator was found, `end` is already the size; the clamp keeps later sliced()
    // calls within the bytes.
    return qMin(bytes.size(), end + ((encoding == 1 || encoding == 2) ? 2 : 1));
}

// Text frames may hold several NUL-separated values (2.4); they are joined for display.
QString textFrame(QByteArrayView body) {
    if (body.isEmpty())
        return {};
    const int encoding = quint8(body[0]);
    const QByteArrayView bytes = body.sliced(1);
    QStringList values;
    qsizetype from = 0;
    // Each round moves `from` forward by at least one byte, so the loop ends. Latin-1 "Rock", NUL,
    // "Pop", NUL becomes "Rock / Pop": the last NUL adds no empty value.
    while (from < bytes.size()) {
        const qsizetype end = terminator(encoding, bytes, from);
        const QString value = decode(encoding, bytes.sliced(from, end - from));
        if (!value.isEmpty())
            values.append(value);
        from = afterTerminator(encoding, bytes, end);
    }
    return values.join(QStringLiteral(" / "));
}

struct Picture {
    QString mimeType;
    QByteArray data;
};

// APIC: encoding, MIME type (Latin-1, NUL), picture type, description, data.
// PIC (2.2): encoding, three-letter format, picture type, description, data.
bool pictureFrame(QByteArrayView body, bool v22, Picture* picture) {
    if (body.size() < 2)
        return false;
    const int encoding = quint8(body[0]);
    qsizetype at = 1;
    if (v22) {
        // Five bytes cover the encoding, the three format letters and the picture type, which
        // sliced(1, 3) relies on.
        if (body.size() < 5)
            return false;
        const QString format = QString::fromLatin1(body.sliced(1, 3)).toLower();
        picture->mimeType = format == QLatin1String("png") ? QStringLiteral("image/png")
                                                           : QStringLiteral("image/jpeg");
        at = 4;
    } else {
        const qsizetype end = body.indexOf('\0', at);
        if (end < 0)
            return false;
        picture->mimeType = QString::fromLatin1(body.sliced(at, end - at));
        at = end + 1;
    }
    if (at >= body.size())
        return false;
    ++at; // picture type
    // The description is not kept, but its encoding decides whether one or two zero bytes separate
    // it from the image data.
    const qsizetype end = terminator(encoding, body, at);
    at = afterTerminator(encoding, body, end);
    picture->data = body.sliced(at).toByteArray();
    // A frame with no image bytes is refused, and addFrame() then adds no item for it.
    return !picture->data.isEmpty();
}

// COMM: encoding, language, short description (NUL), text.
QString commentFrame(QByteArrayView body) {
    if (body.size() < 4)
        return {};
    const int encoding = quint8(body[0]);
    // Skips the encoding byte and the three language letters; the language is not kept.
    const QByteArrayView bytes = body.sliced(4);
    const qsizetype end = terminator(encoding, bytes, 0);
    const qsizetype from = afterTerminator(encoding, bytes, end);
    return decode(encoding, bytes.sliced(from, terminator(encoding, bytes, from) - from));
}

void addFrame(QList<AssetContents::FormattedItem>& items, const QString& id, QByteArrayView body,
              bool v22) {
    if (items.size() >= kMaxItems)
        return;
    const QString commonKey = MetadataCommonKeys::forId3Frame(id);
    AVMetadataItem item(id, AVMetadataKeySpaceID3, commonKey, {});
    if (id == QLatin1String("APIC") || id == QLatin1String("PIC")) {
        Picture picture;
        if (!pictureFrame(body, v22, &picture))
            return;
        item.setValue(picture.data);
        item.setDataType(picture.mimeType);
    } else if (id == QLatin1String("COMM") || id == QLatin1String("COM")) {
        item.setValue(commentFrame(body));
    } else if (id.startsWith(QLatin1Char('T'))) {
        // The prefix covers the three-letter ids of 2.2 as well as the four-letter ones of later
        // versions.
        item.setValue(textFrame(body));
    } else if (id.startsWith(QLatin1Char('W'))) {
        item.setValue(QString::fromLatin1(body.sliced(0, terminator(0, body, 0))));
    } else {
        item.setValue(body.toByteArray());
    }
    items.append({AVMetadataFormatID3Metadata, item});
}

} // namespace

QList<AssetContents::FormattedItem> readTag(const QByteArray& tagBytes) {
    QList<AssetContents::FormattedItem> items;
    if (tagBytes.size() < 10 || !tagBytes.startsWith("ID3"))
        return items;
    const ByteReader header(tagBytes);
    const int version = header.u8(3);
    const int flags = header.u8(5);
    if (version < 2 || version > 4)
        return items;
    // Clipping to the bytes present lets a cut-off tag still yield the frames that are whole.
    const qsizetype tagSize = qMin<qsizetype>(syncsafe(header, 6), tagBytes.size() - 10);
    QByteArray tag = tagBytes.mid(10, tagSize);
    // Whole-tag unsynchronisation (2.2, 2.3); 2.4 marks it per frame.
    if ((flags & 0x80) && version < 4)
        tag = resync(tag);
    const ByteReader data(tag);
    const qsizetype size = tag.size();
    qsizetype at = 0;
    if ((flags & 0x40) && version >= 3) {
        if (size < 4)
            return items;
        // The 2.4 size counts its own four bytes, the 2.3 size does not: a stored 6 in version 2.3
        // means 10 bytes to skip.
        const quint32 extended = version == 4 ? syncsafe(data, 0) : data.be32(0) + 4;
        if (extended > quint64(size))
            return items;
        at = extended;
    }
    const bool v22 = version == 2;
    // Version 2.2 has three id and three size bytes; later versions have four of each plus two of
    // flags.
    const int headerSize = v22 ? 6 : 10;
    while (at + headerSize <= size && items.size() < kMaxItems) {
        const ByteReader frame = data.sub(at, headerSize);
        if (frame.u8(0) == 0)
            break; // padding
        const int idLength = v22 ? 3 : 4;
        QString id = QString::fromLatin1(frame.bytes(0, idLength));
        // Any other character means the walk is no longer on a frame header, so it stops with what
        // it has.
        for (const QChar c : id)
            if (!(c.isUpper() || c.isDigit()))
                return items;
        // The same bytes mean different sizes by version: 00 00 02 01 is 513 in 2.3 but 257 in
        // 2.4.
        quint32 frameSize;
        if (v22)
            frameSize = frame.be24(3);
        else if (version == 4)
            frameSize = syncsafe(frame, 4);
        else
            frameSize = frame.be32(4);
        const int frameFlags = v22 ? 0 : frame.be16(8);
        at += headerSize;
        if (frameSize > quint64(size - at))
            break;
        QByteArray body = data.bytes(at, frameSize);
        // Advancing before the flags are examined lets each `continue` below land on the next
        // frame.
        at += frameSize;
        if (version == 3) {
            if (frameFlags & 0x00C0) // compressed or encrypted
                continue;
            if (frameFlags & 0x0020)
                body.remove(0, 1); // group id
        } else if (version == 4) {
            if (frameFlags & 0x000C)
                continue;
            // The group id and the length indicator precede the content, so they come off the
            // front in this order before resync() runs. A body shorter than the removed part just
            // becomes empty.
            if (frameFlags & 0x0040)
                body.remove(0, 1);
            if (frameFlags & 0x0001)
                body.remove(0, 4); // data length indicator
            if (frameFlags & 0x0002)
                body = resync(body);
        }
        addFrame(items, id, body, v22);
    }
    return items;
}

QList<AssetContents::FormattedItem> readDevice(QIODevice& device) {
    if (!device.seek(0))
        return {};
    const QByteArray header = device.read(10);
    if (header.size() < 10 || !header.startsWith("ID3"))
        return {};
    const qint64 size = syncsafe(ByteReader(header), 6);
    if (size > kMaxTag)
        return {};
    // A short read is acceptable here, because readTag() clips the size to what arrived.
    return readTag(header + device.read(size));
}

} // namespace Id3TagReader
