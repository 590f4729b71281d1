#include "platform/image/HiddenFields.h"

#include <algorithm>

namespace HiddenFields {

namespace {

// Directories and heaps deeper than this, or with more entries, are damage.
constexpr int kDeepest = 6;
constexpr int kMostEntries = 1024;

// A TIFF structure: its bytes and byte order.
struct Tiff {
    ByteReader bytes;
    bool little = true;
    quint16 u16(qint64 at) const { return little ? bytes.le16(at) : bytes.be16(at); }
    quint32 u32(qint64 at) const { return little ? bytes.le32(at) : bytes.be32(at); }
};

// One directory entry: its value lies at `at` in the structure's bytes, `size` long.
struct Entry {
    quint16 tag = 0;
    quint16 type = 0;
    quint32 count = 0;
    qint64 at = 0;
    qint64 size = 0;
};

qint64 typeSize(quint16 type) {
    switch (type) {
    case 3:
    case 8:
        return 2;
    case 4:
    case 9:
    case 11:
    case 13:
        return 4;
    case 5:
    case 10:
    case 12:
        return 8;
    default:
        return 1;
    }
}

// The entries of the directory at `ifd`; offsets of values count from `base`.
QList<Entry> entries(const Tiff& tiff, qint64 ifd, qint64 base) {
    QList<Entry> list;
    if (!tiff.bytes.has(ifd, 2))
        return list;
    const int count = tiff.u16(ifd);
    if (count > kMostEntries)
        return list;
    for (int i = 0; i < count; ++i) {
        const qint64 at = ifd + 2 + 12 * qint64(i);
        if (!tiff.bytes.has(at, 12))
            break;
        Entry e{tiff.u16(at), tiff.u16(at + 2), tiff.u32(at + 4), 0, 0};
        e.size = typeSize(e.type) * qint64(e.count);
        e.at = e.size <= 4 ? at + 8 : base + qint64(tiff.u32(at + 8));
        if (tiff.bytes.has(e.at, e.size))
            list.append(e);
    }
    return list;
}

bool printable(const QByteArray& bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return c == 0 || (c >= 0x20 && c < 0x7f); });
}

// Text as text (the padding zeros makers write dropped), numbers as numbers, other bytes as
// hexadecimal digits.
QString textOf(const QByteArray& bytes) {
    if (printable(bytes)) {
        QByteArray text = bytes;
        text.replace('\0', ' ');
        return QString::fromLatin1(text).simplified();
    }
    return QString::fromLatin1(bytes.toHex());
}

QString valueText(const Tiff& tiff, const Entry& e) {
    if ((e.type == 3 || e.type == 4) && e.count == 1)
        return QString::number(e.type == 3 ? tiff.u16(e.at) : tiff.u32(e.at));
    return textOf(tiff.bytes.bytes(e.at, std::min<qint64>(e.size, 256)));
}

struct Named {
    quint16 tag;
    const char* name;
};

// The entries of the directory at `ifd` that `names` names, as fields under `maker`.
void addNamed(const Tiff& tiff, qint64 ifd, qint64 base, const char* maker,
              std::initializer_list<Named> names, Fields& fields) {
    for (const Entry& e : entries(tiff, ifd, base))
        for (const Named& n : names)
            if (e.tag == n.tag) {
                const QString value = valueText(tiff, e);
                if (!value.isEmpty())
                    fields.append({QStringLiteral("MakerNote.%1.%2")
                                       .arg(QLatin1String(maker), QLatin1String(n.name)),
                                   value});
            }
}

bool startsWith(const ByteReader& bytes, const char* prefix, qint64 length) {
    return bytes.has(0, length) && std::equal(prefix, prefix + length, bytes.data());
}

// The byte order written at `at` ("II", "MM"), or `fallback`.
bool littleAt(const ByteReader& bytes, qint64 at, bool fallback) {
    if (bytes.u8(at) == 'I' && bytes.u8(at + 1) == 'I')
        return true;
    if (bytes.u8(at) == 'M' && bytes.u8(at + 1) == 'M')
        return false;
    return fallback;
}

// A Pentax note's directory at `ifd`, its offsets counted from `base`: the serial numbers.
void pentaxDirectory(const Tiff& tiff, qint64 ifd, qint64 base, Fields& fields) {
    addNamed(tiff, ifd, base, "Pentax", {{0x0229, "SerialNumber"}}, fields);
    for (const Entry& e : entries(tiff, ifd, base))
        if (e.tag == 0x0215 && e.type == 4 && e.count >= 5)
            fields.append({QStringLiteral("MakerNote.Pentax.InternalSerialNumber"),
                           QString::number(tiff.u32(e.at + 16))});
}

// The serial numbers of a maker note that lies at `note` in the Exif block, `length` long.
void makerNote(const Tiff& exif, qint64 note, qint64 length, const QString& make, Fields& fields) {
    const ByteReader bytes = exif.bytes.sub(note, length);
    if (bytes.size() < 8)
        return;
    if (startsWith(bytes, "OLYMPUS\0", 8) || startsWith(bytes, "OM SYSTEM\0", 10) ||
        startsWith(bytes, "OLYMP\0", 6)) {
        // The newer notes count their offsets from the note, the oldest from the Exif block.
        const bool om = bytes.u8(0) == 'O' && bytes.u8(1) == 'M';
        const bool oldest = startsWith(bytes, "OLYMP\0", 6);
        const qint64 order = om ? 12 : 8;
        const Tiff tiff{exif.bytes, oldest ? exif.little : littleAt(bytes, order, exif.little)};
        const qint64 base = oldest ? 0 : note;
        const qint64 ifd = note + (om ? 16 : oldest ? 8 : 12);
        addNamed(tiff, ifd, base, "Olympus", {{0x0404, "SerialNumber"}}, fields);
        for (const Entry& e : entries(tiff, ifd, base)) {
            if (e.tag != 0x2010)
                continue;
            const qint64 equipment = e.type == 7 ? e.at : base + qint64(tiff.u32(e.at));
            addNamed(tiff, equipment, base, "Olympus",
                     {{0x0101, "SerialNumber"},
                      {0x0102, "InternalSerialNumber"},
                      {0x0202, "LensSerialNumber"},
                      {0x0302, "ExtenderSerialNumber"},
                      {0x1003, "FlashSerialNumber"}},
                     fields);
        }
    } else if (startsWith(bytes, "AOC\0", 4)) {
        // Offsets count from the Exif block.
        pentaxDirectory(Tiff{exif.bytes, littleAt(bytes, 4, exif.little)}, note + 6, 0, fields);
    } else if ((startsWith(bytes, "IIII", 4) || startsWith(bytes, "MMMM", 4)) && bytes.has(8, 4)) {
        // A medium-format back's own directory: 16-byte entries (tag, type, size, value or
        // offset), offsets counted from the note.
        const Tiff tiff{bytes, bytes.u8(0) == 'I'};
        const qint64 directory = tiff.u32(8);
        const qint64 count = std::min<qint64>(tiff.u32(directory), kMostEntries);
        for (qint64 i = 0; i < count; ++i) {
            const qint64 at = directory + 8 + 16 * i;
            if (!bytes.has(at, 16))
                break;
            const qint64 size = tiff.u32(at + 8);
            if (tiff.u32(at) != 0x0102 || size > 256)
                continue;
            const QString serial =
                textOf(bytes.bytes(size <= 4 ? at + 12 : tiff.u32(at + 12), size));
            if (!serial.isEmpty())
                fields.append({QStringLiteral("MakerNote.PhaseOne.SerialNumber"), serial});
        }
    } else if (startsWith(bytes, "Ricoh", 5) || startsWith(bytes, "RICOH", 5)) {
        addNamed(exif, note + 8, 0, "Ricoh", {{0x0005, "InternalSerialNumber"}}, fields);
    } else if (startsWith(bytes, "MOT\0", 4)) {
        addNamed(exif, note + 8, note, "Motorola", {{0x5501, "SerialNumber"}}, fields);
    } else if (startsWith(bytes, "Nikon\0\x02", 7)) {
        // A TIFF structure of its own.
        const ByteReader inner = bytes.from(10);
        const Tiff tiff{inner, littleAt(inner, 0, exif.little)};
        addNamed(tiff, tiff.u32(4), 0, "Nikon",
                 {{0x001d, "SerialNumber"}, {0x00a0, "SerialNumber"}}, fields);
    } else if (make.startsWith(QLatin1String("Nintendo"), Qt::CaseInsensitive)) {
        for (const Entry& e : entries(exif, note, 0))
            if (e.tag == 0x1101 && e.size >= 0x1c)
                fields.append({QStringLiteral("MakerNote.Nintendo.InternalSerialNumber"),
                               QString::fromLatin1(exif.bytes.bytes(e.at + 0x18, 4).toHex())});
    } else if (bytes.le16(0) == 0xF101 && bytes.has(42, 30)) {
        // A trail camera's record (HyperFire): its serial number in UTF-16.
        QString serial;
        for (qint64 at = 42; at < 72 && bytes.le16(at) != 0; at += 2)
            serial.append(QChar(bytes.le16(at)));
        if (!serial.trimmed().isEmpty())
            fields.append({QStringLiteral("MakerNote.Reconyx.SerialNumber"), serial.trimmed()});
    }
}

// The owner name in a CIFF heap (tag 0x0810), its subdirectories searched.
void ciffHeap(const ByteReader& heap, bool little, int depth, Fields& fields) {
    if (depth > kDeepest || heap.size() < 6)
        return;
    const Tiff tiff{heap, little};
    const qint64 table = tiff.u32(heap.size() - 4);
    if (!heap.has(table, 2))
        return;
    const int count = tiff.u16(table);
    for (int i = 0; i < count && i < kMostEntries; ++i) {
        const qint64 at = table + 2 + 10 * qint64(i);
        if (!heap.has(at, 10))
            break;
        const quint16 tag = tiff.u16(at);
        const qint64 size = tiff.u32(at + 2);
        const qint64 offset = tiff.u32(at + 6);
        if ((tag & 0xC000) != 0)
            continue; // held in the entry: no name fits there
        const quint16 type = tag & 0x3800;
        if (type == 0x2800 || type == 0x3000)
            ciffHeap(heap.sub(offset, size), little, depth + 1, fields);
        else if ((tag & 0x3FFF) == 0x0810 && heap.has(offset, size)) {
            const QString owner = textOf(heap.bytes(offset, std::min<qint64>(size, 256)));
            if (!owner.isEmpty())
                fields.append({QStringLiteral("CIFF.OwnerName"), owner});
        }
    }
}

// An APP12 segment: a web exporter's "Ducky" records, or a camera's picture-info text.
void app12(const ByteReader& segment, Fields& fields) {
    if (startsWith(segment, "Ducky", 5)) {
        for (qint64 at = 5; segment.has(at, 4);) {
            const quint16 tag = segment.be16(at);
            const qint64 length = segment.be16(at + 2);
            if (tag == 0 || !segment.has(at + 4, length))
                break;
            // Comment (2) and copyright (3): a count, then UTF-16 text.
            if ((tag == 2 || tag == 3) && length > 4) {
                QString text;
                for (qint64 c = at + 8; c + 1 < at + 4 + length; c += 2)
                    if (const quint16 u = segment.be16(c))
                        text.append(QChar(u));
                if (!text.trimmed().isEmpty())
                    fields.append({tag == 3 ? QStringLiteral("Ducky.Copyright")
                                            : QStringLiteral("Ducky.Comment"),
                                   text.simplified()});
            }
            at += 4 + length;
        }
        return;
    }
    const QByteArray text = segment.bytes(0, std::min<qint64>(segment.size(), 4096));
    if (!text.contains("[camera info]") && !text.contains("[picture info]"))
        return;
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith("Serial#=") || trimmed.startsWith("SerialNumber="))
            fields.append({QStringLiteral("PictureInfo.SerialNumber"),
                           textOf(trimmed.mid(trimmed.indexOf('=') + 1))});
    }
}

// The IPTC datasets of record 2 that name people and places, by the names the IPTC group uses.
const char* iptcName(int dataset) {
    switch (dataset) {
    case 80:
        return "By-line";
    case 116:
        return "CopyrightNotice";
    case 118:
        return "Contact";
    case 122:
        return "Writer/Editor";
    case 90:
        return "City";
    case 92:
        return "SubLocation";
    case 95:
        return "Province/State";
    case 100:
        return "Country/PrimaryLocationCode";
    case 101:
        return "Country/PrimaryLocationName";
    case 120:
        return "Caption/Abstract";
    case 25:
        return "Keywords";
    default:
        return nullptr;
    }
}

void iptc(const ByteReader& data, const QString& prefix, Fields& fields) {
    for (qint64 at = 0; data.has(at, 5) && data.u8(at) == 0x1C;) {
        const int record = data.u8(at + 1);
        const int dataset = data.u8(at + 2);
        const qint64 length = data.be16(at + 3);
        if (length & 0x8000)
            break; // extended lengths are for pictures, not texts
        if (record == 2)
            if (const char* name = iptcName(dataset)) {
                const QString value =
                    QString::fromUtf8(data.bytes(at + 5, std::min<qint64>(length, 2048)))
                        .simplified();
                if (!value.isEmpty())
                    fields.append({prefix + QLatin1String(name), value});
            }
        at += 5 + length;
    }
}

} // namespace

Fields fromExif(const ByteReader& bytes, QString* makeOut) {
    Fields fields;
    if (bytes.size() < 8 || !((bytes.u8(0) == 'I' && bytes.u8(1) == 'I' && bytes.le16(2) == 42) ||
                              (bytes.u8(0) == 'M' && bytes.u8(1) == 'M' && bytes.be16(2) == 42)))
        return fields;
    const Tiff tiff{bytes, bytes.u8(0) == 'I'};
    QString make;
    qint64 exifIfd = -1;
    for (const Entry& e : entries(tiff, tiff.u32(4), 0)) {
        if (e.tag == 0x010F && e.type == 2)
            make = textOf(bytes.bytes(e.at, std::min<qint64>(e.size, 64)));
        else if (e.tag == 0x8769)
            exifIfd = tiff.u32(e.at);
    }
    if (makeOut)
        *makeOut = make;
    if (exifIfd <= 0)
        return fields;
    for (const Entry& e : entries(tiff, exifIfd, 0))
        if (e.tag == 0x927C)
            makerNote(tiff, e.at, e.size, make, fields);
    return fields;
}

Fields fromPentaxNote(const ByteReader& note) {
    Fields fields;
    if (!startsWith(note, "PENTAX \0", 8))
        return fields;
    // The byte order after the name, the directory after that; offsets count from the note.
    const Tiff tiff{note, littleAt(note, 8, false)};
    pentaxDirectory(tiff, 10, 0, fields);
    // The owner's name and copyright that the newer bodies keep beside the serials.
    addNamed(tiff, 10, 0, "Pentax", {{0x022e, "Artist"}, {0x022f, "Copyright"}}, fields);
    return fields;
}

namespace {

// A text of at most `length` bytes at `at`, up to its first zero.
QString fixedText(const ByteReader& bytes, qint64 at, qint64 length) {
    QByteArray text = bytes.bytes(at, length);
    text.truncate(text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0'));
    return printable(text) ? QString::fromLatin1(text).simplified() : QString();
}

void addFixed(const ByteReader& bytes, qint64 at, qint64 length, const char* key, Fields& fields) {
    const QString text = fixedText(bytes, at, length);
    if (!text.isEmpty())
        fields.append({QLatin1String(key), text});
}

// A thermal camera's record file (FFF), joined from its APP1 pieces: the serial numbers of
// its camera-info record.
void flirRecords(const QByteArray& joined, Fields& fields) {
    const ByteReader fff(joined);
    if (!startsWith(fff, "FFF\0", 4))
        return;
    // The directory's offset and size, in the byte order its version number tells.
    const bool little = fff.le32(20) >= 100 && fff.le32(20) < 0x10000;
    const auto u32 = [&](qint64 at) { return little ? fff.le32(at) : fff.be32(at); };
    const auto u16 = [&](qint64 at) { return little ? fff.le16(at) : fff.be16(at); };
    const qint64 directory = u32(24);
    const qint64 count = std::min<qint64>(u32(28), kMostEntries);
    for (qint64 i = 0; i < count; ++i) {
        const qint64 entry = directory + 32 * i;
        if (!fff.has(entry, 32))
            break;
        if (u16(entry) != 0x20)
            continue;
        const ByteReader info = fff.sub(u32(entry + 12), u32(entry + 16));
        addFixed(info, 0x104, 16, "MakerNote.FLIR.SerialNumber", fields);
        addFixed(info, 0x1a0, 32, "MakerNote.FLIR.LensSerialNumber", fields);
        addFixed(info, 0x21c, 32, "MakerNote.FLIR.FilterSerialNumber", fields);
    }
}

} // namespace

Fields fromJpeg(const ByteReader& head) {
    Fields fields;
    if (head.be16(0) != 0xFFD8)
        return fields;
    QString make;
    QByteArray flir;
    for (qint64 at = 2; head.has(at, 4);) {
        if (head.u8(at) != 0xFF) {
            ++at;
            continue;
        }
        const int marker = head.u8(at + 1);
        if (marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += marker == 0xFF ? 1 : 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9)
            break;
        const qint64 length = head.be16(at + 2);
        const ByteReader segment = head.sub(at + 4, length - 2);
        if (marker == 0xE1 && startsWith(segment, "Exif\0\0", 6)) {
            fields += fromExif(segment.from(6), &make);
        } else if (marker == 0xE1 && startsWith(segment, "FLIR\0", 5)) {
            // The pieces come in order; each after an 8-byte header.
            if (flir.size() < 16 * 1024 * 1024)
                flir += segment.bytes(8, segment.size() - 8);
        } else if (marker == 0xE9 &&
                   (make.startsWith(QLatin1String("InfiRay"), Qt::CaseInsensitive) ||
                    make.startsWith(QLatin1String("Infisense"), Qt::CaseInsensitive))) {
            // Its sensor record: the infrared sensor's and the visible camera's serials.
            addFixed(segment, 0xc0, 32, "MakerNote.InfiRay.SerialNumber", fields);
            addFixed(segment, 0x240, 32, "MakerNote.InfiRay.SensorSerialNumber", fields);
        } else if (marker == 0xEC)
            app12(segment, fields);
        else if (marker == 0xE0 && segment.has(6, 4) && startsWith(segment.from(6), "HEAP", 4)) {
            const bool little = littleAt(segment, 0, true);
            const qint64 header = little ? segment.le32(2) : segment.be32(2);
            ciffHeap(segment.from(header), little, 0, fields);
        }
        at += 2 + length;
    }
    flirRecords(flir, fields);
    return fields;
}

QByteArray extendedXmp(const ByteReader& head) {
    static const char kSignature[] = "http://ns.adobe.com/xmp/extension/";
    constexpr qint64 kSignatureLength = sizeof(kSignature); // with its zero
    constexpr qint64 kLongest = 16 * 1024 * 1024;
    QByteArray packet;
    QByteArray guid;
    if (head.be16(0) != 0xFFD8)
        return packet;
    for (qint64 at = 2; head.has(at, 4) && head.u8(at) == 0xFF;) {
        const int marker = head.u8(at + 1);
        if (marker == 0xDA || marker == 0xD9)
            break;
        const qint64 length = head.be16(at + 2);
        const ByteReader segment = head.sub(at + 4, length - 2);
        // Signature, the GUID of the whole (32 digits), its full length, this piece's offset.
        const qint64 data = kSignatureLength + 40;
        if (marker == 0xE1 && startsWith(segment, kSignature, kSignatureLength) &&
            segment.size() > data) {
            const QByteArray id = segment.bytes(kSignatureLength, 32);
            const qint64 full = segment.be32(kSignatureLength + 32);
            const qint64 offset = segment.be32(kSignatureLength + 36);
            if (guid.isEmpty() && full > 0 && full <= kLongest) {
                guid = id;
                packet.fill(' ', full);
            }
            const qint64 piece = segment.size() - data;
            if (id == guid && offset >= 0 && offset + piece <= packet.size())
                std::copy_n(segment.data() + data, piece, packet.data() + offset);
        }
        at += 2 + length;
    }
    return packet.trimmed();
}

qint64 afcpStart(const ByteReader& last12, qint64 fileSize) {
    if (!startsWith(last12, "AXS", 3) || (last12.u8(3) != '!' && last12.u8(3) != '*'))
        return -1;
    const qint64 start = last12.be32(4);
    return start > 0 && start < fileSize - 12 ? start : -1;
}

Fields fromAfcp(const ByteReader& trailer) {
    Fields fields;
    if (!startsWith(trailer, "AXS", 3))
        return fields;
    const int count = trailer.be16(6);
    // Entry offsets count from the file's start; the trailer's own start is written at its end.
    const qint64 start = trailer.be32(trailer.size() - 8);
    for (int i = 0; i < count && i < 64; ++i) {
        const qint64 at = 12 + 12 * qint64(i);
        if (!trailer.has(at, 12))
            break;
        const qint64 size = trailer.be32(at + 4);
        const qint64 offset = qint64(trailer.be32(at + 8)) - start;
        if (startsWith(trailer.from(at), "IPTC", 4))
            iptc(trailer.sub(offset, size), QStringLiteral("AFCP.IPTC."), fields);
    }
    return fields;
}

} // namespace HiddenFields
