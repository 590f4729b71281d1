/*
 * Collects metadata items from the nested boxes of MPEG-4 and QuickTime files. readDevice() steps
 * over the top-level boxes by their headers and, from the first 'moov', loads its 'udta' and
 * 'meta' children back to back into one buffer. readMoovPayload() splits that buffer with
 * nextBox() and hands the boxes to a Parser, whose methods descend to the single values and append
 * to one shared list. A box whose size does not fit ends the walk of its own level, and items
 * already found are kept.
 */
#include "platform/audiovisual/IsoMetadataReader.h"

#include "format/ByteReader.h"
#include "platform/AVFoundationKeys.h"
#include "platform/audiovisual/MetadataCommonKeys.h"

#include <QIODevice>
#include <QStringDecoder>

#include <cstring>

namespace IsoMetadataReader {

namespace {

using Items = QList<AssetContents::FormattedItem>;

// Packs the letters big-endian, so the result compares directly with be32(). The casts through
// quint8 keep a negative char from spreading its sign bits over the other letters.
constexpr quint32 fourCC(const char (&code)[5]) {
    return (quint32(quint8(code[0])) << 24) | (quint32(quint8(code[1])) << 16) |
           (quint32(quint8(code[2])) << 8) | quint32(quint8(code[3]));
}

constexpr qint64 kMaxLoadedBox = 64 * 1024 * 1024; // the metadata boxes; covers big cover art
constexpr int kMaxItems = 4096;
// A box can be as small as eight bytes, so a large file could hold a huge number of them, each
// costing a seek and a read.
constexpr int kMaxBoxesScanned = 100000;

struct Box {
    quint32 type = 0;
    ByteReader payload;
};

// The box at `pos` of `bytes`; false when there is none or its size does not fit.
bool nextBox(const ByteReader& bytes, qint64& pos, Box& box) {
    // `pos` and `box` change only on success. A box of size 24 at position 0 yields a 16-byte
    // payload and moves `pos` to 24.
    if (!bytes.has(pos, 8))
        return false;
    quint64 size = bytes.be32(pos);
    qint64 header = 8;
    // Size 1 announces a 64-bit size after the type, which makes the header 16 bytes long.
    if (size == 1) {
        if (!bytes.has(pos, 16))
            return false;
        size = bytes.be64(pos + 8);
        header = 16;
    } else if (size == 0) {
        // Size 0 means that the box runs to the end of the enclosing bytes.
        size = quint64(bytes.size() - pos);
    }
    // The lower bound makes `pos` advance by at least eight, so loops over boxes end. The upper
    // bound keeps the payload inside `bytes` and lets the size fit a qint64.
    if (size < quint64(header) || size > quint64(bytes.size() - pos))
        return false;
    box.type = bytes.be32(pos + 4);
    box.payload = bytes.sub(pos + header, qint64(size) - header);
    pos += qint64(size);
    return true;
}

// A 'meta' box is a full box in MPEG-4 files and a plain one in QuickTime movies.
ByteReader metaChildren(const ByteReader& payload) {
    // In a plain box the first child starts at once, so its type is at offset 4. A full box puts
    // four bytes of version and flags first, which are cut off here. The plain form is recognised
    // only when 'hdlr' is the first child.
    if (payload.has(4, 4) && payload.be32(4) == fourCC("hdlr"))
        return payload;
    if (payload.size() < 4)
        return {};
    return payload.sub(4, payload.size() - 4);
}

QString utf16BE(const ByteReader& bytes) {
    auto decode = QStringDecoder(QStringDecoder::Utf16BE);
    return decode(QByteArrayView(bytes.data(), bytes.size()));
}

QString trimmedText(QString text) {
    // Only zeros at the end are removed; one inside the text stays.
    while (text.endsWith(QChar(0)))
        text.chop(1);
    return text;
}

qint64 signedInt(const ByteReader& bytes) {
    quint64 value = 0;
    for (qint64 i = 0; i < bytes.size(); ++i)
        value = (value << 8) | bytes.data()[i];
    // The single byte FE becomes -2 this way. Eight bytes already fill the value, and shifting by
    // 64 would be undefined, hence the upper limit.
    if (bytes.size() > 0 && bytes.size() < 8 && (bytes.data()[0] & 0x80))
        value |= ~quint64(0) << (8 * bytes.size()); // sign-extend
    return qint64(value);
}

quint64 unsignedInt(const ByteReader& bytes) {
    quint64 value = 0;
    for (qint64 i = 0; i < bytes.size(); ++i)
        value = (value << 8) | bytes.data()[i];
    return value;
}

// The value of a 'data' box payload (type indicator, locale, value) as an item value.
bool dataValue(const ByteReader& payload, QVariant* value, QString* dataType) {
    // Four bytes of type indicator and four of locale come before the value; the locale is not
    // used.
    if (payload.size() < 8)
        return false;
    const quint32 type = payload.be32(0) & 0x00FFFFFF;
    const ByteReader bytes = payload.sub(8, payload.size() - 8);
    switch (type) {
    case 1:
    case 4:
        *value = trimmedText(
            QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        return true;
    case 2:
    case 5:
        *value = trimmedText(utf16BE(bytes));
        return true;
    // The image cases only note the MIME type; the bytes themselves are stored after the switch.
    case 13:
        *dataType = QStringLiteral("image/jpeg");
        break;
    case 14:
        *dataType = QStringLiteral("image/png");
        break;
    case 27:
        *dataType = QStringLiteral("image/bmp");
        break;
    case 21:
    case 65:
    case 66:
    case 67:
    case 74:
        // More than eight bytes would push the leading ones out of the 64-bit result, so such a
        // value is kept as raw data instead.
        if (bytes.size() >= 1 && bytes.size() <= 8) {
            *value = signedInt(bytes);
            return true;
        }
        break;
    case 22:
    case 75:
    case 76:
    case 77:
    case 78:
        if (bytes.size() >= 1 && bytes.size() <= 8) {
            *value = qulonglong(unsignedInt(bytes));
            return true;
        }
        break;
    case 23:
        if (bytes.size() == 4) {
            const quint32 bits = bytes.be32(0);
            float f;
            // be32() has already settled the byte order, so copying the bits gives the number: 3F
            // 80 00 00 is 1.0.
            std::memcpy(&f, &bits, sizeof f);
            *value = double(f);
            return true;
        }
        break;
    case 24:
        if (bytes.size() == 8) {
            const quint64 bits = bytes.be64(0);
            double d;
            std::memcpy(&d, &bits, sizeof d);
            *value = d;
            return true;
        }
        break;
    // Unknown types and numbers of an unexpected length also end up as raw bytes, so only a
    // payload under eight bytes makes the function fail.
    default:
        break;
    }
    *value = bytes.bytes(0, bytes.size());
    return true;
}

// Holds the result of one movie. Every method appends to the same list, so kMaxItems limits the
// movie as a whole and not each box.
class Parser {
public:
    Items items;

    void add(const QString& format, const QVariant& key, const QString& keySpace,
             const QString& commonKey, const QVariant& value, const QString& dataType = {}) {
        if (items.size() >= kMaxItems)
            return;
        AVMetadataItem item(key, keySpace, commonKey, value);
        item.setDataType(dataType);
        items.append({format, item});
    }

    // One ilst entry: its 'data' boxes, each an item.
    void ilstEntry(const Box& entry, const QString& format, const QVariant& key,
                   const QString& keySpace, const QString& commonKey) {
        qint64 pos = 0;
        Box child;
        // An entry with several 'data' boxes, such as several cover pictures, gives several items
        // with the same key.
        while (nextBox(entry.payload, pos, child)) {
            if (child.type != fourCC("data"))
                continue;
            QVariant value;
            QString dataType;
            if (dataValue(child.payload, &value, &dataType))
                add(format, key, keySpace, commonKey, value, dataType);
        }
    }

    void meta(const ByteReader& payload) {
        const ByteReader children = metaChildren(payload);
        quint32 handler = 0;
        QList<QString> keys;
        ByteReader ilst;
        bool hasIlst = false;
        qint64 pos = 0;
        Box box;
        // This first pass only gathers the parts. The entries of 'ilst' need both the handler and
        // the key table, and reading them afterwards makes the order of the boxes irrelevant.
        while (nextBox(children, pos, box)) {
            // The handler type follows four bytes of version and flags and four more bytes.
            if (box.type == fourCC("hdlr") && box.payload.has(8, 4)) {
                handler = box.payload.be32(8);
            } else if (box.type == fourCC("keys") && box.payload.has(0, 8)) {
                const quint32 count = box.payload.be32(4);
                qint64 at = 8;
                // `count` is merely a claim; the loop also ends when the bytes run out.
                for (quint32 i = 0; i < count && box.payload.has(at, 8); ++i) {
                    const quint32 size = box.payload.be32(at);
                    // The size includes the eight bytes of size and namespace. A smaller one would
                    // wrap around in `size - 8`. A 24-letter name has size 32.
                    if (size < 8 || !box.payload.has(at, size))
                        break;
                    const ByteReader name = box.payload.sub(at + 8, size - 8);
                    keys.append(trimmedText(QString::fromUtf8(
                        reinterpret_cast<const char*>(name.data()), name.size())));
                    at += size;
                }
            } else if (box.type == fourCC("ilst")) {
                ilst = box.payload;
                hasIlst = true;
            }
        }
        if (!hasIlst)
            return;
        // With an 'mdta' handler the entries refer to the key table; with any other, the entry
        // type is itself the key.
        const bool quickTime = handler == fourCC("mdta");
        pos = 0;
        while (nextBox(ilst, pos, box) && items.size() < kMaxItems) {
            if (quickTime) {
                // The entry's type is the 1-based index of its key.
                if (box.type == 0 || box.type > quint32(keys.size()))
                    continue;
                // With three keys, types 1 to 3 pass the check above and map to positions 0 to 2.
                const QString key = keys.at(int(box.type - 1));
                ilstEntry(box, AVMetadataFormatQuickTimeMetadata, key,
                          AVMetadataKeySpaceQuickTimeMetadata,
                          MetadataCommonKeys::forQuickTimeKey(key));
            } else if (box.type == fourCC("----")) {
                freeformEntry(box);
            } else {
                ilstEntry(box, AVMetadataFormatiTunesMetadata, QVariant::fromValue(box.type),
                          AVMetadataKeySpaceiTunes, MetadataCommonKeys::forAtom(box.type));
            }
        }
    }

    // iTunes "----" entries name themselves with 'mean' and 'name'.
    void freeformEntry(const Box& entry) {
        QString mean, name;
        qint64 pos = 0;
        Box child;
        // The entry is walked twice: here for its names, then by ilstEntry() for its values, since
        // the key must be complete before an item is made.
        while (nextBox(entry.payload, pos, child)) {
            if ((child.type == fourCC("mean") || child.type == fourCC("name")) &&
                child.payload.size() >= 4) {
                // Skips the four bytes of version and flags in front of the text.
                const ByteReader text = child.payload.sub(4, child.payload.size() - 4);
                const QString s =
                    QString::fromUtf8(reinterpret_cast<const char*>(text.data()), text.size());
                (child.type == fourCC("mean") ? mean : name) = s;
            }
        }
        if (name.isEmpty())
            return;
        // A mean of "a.b" and a name of "Mood" give the key "a.b:Mood". No common key is assigned.
        ilstEntry(entry, AVMetadataFormatiTunesMetadata,
                  mean.isEmpty() ? name : mean + QLatin1Char(':') + name, AVMetadataKeySpaceiTunes,
                  {});
    }

    // QuickTime user data: "©xxx" atoms hold texts (16-bit length, 16-bit language, bytes),
    // some writers use 'data' boxes instead.
    void udta(const ByteReader& payload) {
        qint64 pos = 0;
        Box box;
        while (nextBox(payload, pos, box) && items.size() < kMaxItems) {
            if (box.type == fourCC("meta")) {
                meta(box.payload);
                continue;
            }
            if ((box.type >> 24) != 0xA9)
                continue;
            const QString commonKey = MetadataCommonKeys::forAtom(box.type);
            const QVariant key = QVariant::fromValue(box.type);
            // Offset 4 is where the type of a nested box would be. In the classic layout the same
            // place holds the first text's own characters.
            if (box.payload.has(4, 4) && box.payload.be32(4) == fourCC("data")) {
                ilstEntry(box, AVMetadataFormatQuickTimeUserData, key,
                          AVMetadataKeySpaceQuickTimeUserData, commonKey);
                continue;
            }
            qint64 at = 0;
            // One atom can hold the same text in several languages; each becomes an item of its
            // own with its language tag.
            while (box.payload.has(at, 4)) {
                const quint16 length = box.payload.be16(at);
                const quint16 language = box.payload.be16(at + 2);
                if (!box.payload.has(at + 4, length))
                    break;
                const ByteReader text = box.payload.sub(at + 4, length);
                QString value = trimmedText(
                    QString::fromUtf8(reinterpret_cast<const char*>(text.data()), text.size()));
                if (items.size() < kMaxItems) {
                    AVMetadataItem item(key, AVMetadataKeySpaceQuickTimeUserData, commonKey, value);
                    item.setExtendedLanguageTag(languageTag(language));
                    items.append({AVMetadataFormatQuickTimeUserData, item});
                }
                // `length` leaves out the four bytes before the text, so a text of 5 bytes
                // advances by 9. Even an empty text moves on by 4.
                at += 4 + length;
            }
        }
    }

    // Packed ISO 639-2 (three 5-bit letters); Macintosh language codes below 0x400.
    static QString languageTag(quint16 code) {
        if (code < 0x400 || code == 0x7FFF)
            return QStringLiteral("und");
        QString tag;
        // Each letter is its position in the alphabet, from the highest five bits down: 0x15C7
        // splits into 5, 14 and 7, which gives "eng".
        for (int shift = 10; shift >= 0; shift -= 5)
            tag.append(QLatin1Char(char(((code >> shift) & 0x1F) + 0x60)));
        return tag;
    }
};

} // namespace

// Expects the children of the movie box one after another, each with its header but without the
// header of 'moov' itself.
QList<AssetContents::FormattedItem> readMoovPayload(const QByteArray& payload) {
    Parser parser;
    const ByteReader bytes{reinterpret_cast<const uchar*>(payload.constData()), payload.size()};
    qint64 pos = 0;
    Box box;
    while (nextBox(bytes, pos, box)) {
        if (box.type == fourCC("udta"))
            parser.udta(box.payload);
        else if (box.type == fourCC("meta"))
            parser.meta(box.payload);
    }
    return parser.items;
}

QList<AssetContents::FormattedItem> readDevice(QIODevice& device) {
    // Box headers are read one by one, so a large media box is stepped over, not read.
    auto readHeader = [&device](qint64 at, qint64 end, quint32* type, qint64* size,
                                qint64* header) {
        // `end` is the end of the enclosing box, so a child cannot reach beyond its parent. Fewer
        // than eight bytes left ends the walk.
        if (end - at < 8 || !device.seek(at))
            return false;
        uchar h[16];
        if (device.read(reinterpret_cast<char*>(h), 8) != 8)
            return false;
        // Only the first eight bytes are filled at this point; the others may be read only after
        // the second read below.
        const ByteReader bytes{h, 16};
        quint64 boxSize = bytes.be32(0);
        *type = bytes.be32(4);
        *header = 8;
        // The second read needs no seek, because the device already stands right behind the first
        // eight bytes.
        if (boxSize == 1) {
            if (end - at < 16 || device.read(reinterpret_cast<char*>(h + 8), 8) != 8)
                return false;
            boxSize = bytes.be64(8);
            *header = 16;
        } else if (boxSize == 0) {
            boxSize = quint64(end - at);
        }
        if (boxSize < quint64(*header) || boxSize > quint64(end - at))
            return false;
        *size = qint64(boxSize);
        return true;
    };

    const qint64 fileSize = device.size();
    qint64 at = 0;
    quint32 type = 0;
    qint64 size = 0, header = 0;
    for (int scanned = 0;
         scanned < kMaxBoxesScanned && readHeader(at, fileSize, &type, &size, &header); ++scanned) {
        if (type == fourCC("moov")) {
            // Load only the metadata children of the movie box.
            QByteArray payload;
            // `at` and `size` describe the whole box, header included, so the children lie between
            // `at + header` and this end.
            const qint64 moovEnd = at + size;
            qint64 child = at + header;
            quint32 childType = 0;
            qint64 childSize = 0, childHeader = 0;
            for (int n = 0; n < kMaxBoxesScanned &&
                            readHeader(child, moovEnd, &childType, &childSize, &childHeader);
                 ++n) {
                // The bound holds for all of them together: each size is only a claim.
                if ((childType == fourCC("udta") || childType == fourCC("meta")) &&
                    childSize <= kMaxLoadedBox - payload.size() && device.seek(child)) {
                    // The box is copied with its header, which nextBox() needs later; that is why
                    // the condition above seeks back to `child`. A box over the remaining budget
                    // is skipped: after 60 MiB, one of 5 MiB is left out while one of 4 MiB still
                    // fits.
                    const qsizetype before = payload.size();
                    payload.resize(before + qsizetype(childSize));
                    if (device.read(payload.data() + before, childSize) != childSize) {
                        // Drops the partly filled box, so that the boxes loaded before it can
                        // still be parsed.
                        payload.truncate(before);
                        break;
                    }
                }
                child += childSize;
            }
            // The first movie box settles the result, even when it holds no metadata.
            return readMoovPayload(payload);
        }
        at += size;
    }
    return {};
}

} // namespace IsoMetadataReader
