/*
 * Reads metadata from the top-level chunks of an AVI file: maker notes in a "hydt" list and an XMP
 * packet in a "_PMX" chunk. One chunk walker serves both the device and a list already in memory,
 * with a callback fetching each 8-byte header. Payloads are therefore loaded only for chunks that
 * pass their id and size tests. Input that is not an AVI file gives no items.
 */
#include "platform/audiovisual/RiffMetadataReader.h"

#include "format/ByteReader.h"
#include "platform/AVFoundationKeys.h"
#include "platform/image/HiddenFields.h"
#include "platform/image/XmpPacketLimit.h"

#include <QIODevice>

namespace RiffMetadataReader {

namespace {

// More chunks than this at one level, or a maker-note list larger than this, is damage.
constexpr int kMostChunks = 4096;
constexpr qint64 kLargestNoteList = 1024 * 1024;

// `start` counts from the beginning of whatever was walked: the device, or the list held in
// memory.
struct Chunk {
    QByteArray id;
    qint64 start = 0; // of its data
    qint64 size = 0;
};

// The chunks from `at` to `end`, headers only; a size past `end` ends the list.
template <typename ReadHeader> QList<Chunk> chunks(qint64 at, qint64 end, ReadHeader readHeader) {
    QList<Chunk> list;
    char header[8];
    while (at + 8 <= end && list.size() < kMostChunks && readHeader(at, header)) {
        const ByteReader bytes(header, 8);
        // The size is held in 64 bits, so the sum with `at` below cannot wrap for a size near 4
        // GiB.
        const qint64 size = bytes.le32(4);
        if (at + 8 + size > end)
            break;
        list.append({QByteArray(header, 4), at + 8, size});
        // RIFF pads odd sizes to an even offset: a chunk at 12 with 5 data bytes is followed by
        // one at 26. Each step is at least 8, so empty chunks cannot stall the loop.
        at += 8 + size + (size & 1);
    }
    return list;
}

QString commonKeyOf(const QString& field) {
    // The dot is part of the match, so a bare "Artist" without a group name gets no common key.
    if (field.endsWith(QLatin1String(".Artist")))
        return AVMetadataCommonKeyArtist;
    if (field.endsWith(QLatin1String(".Copyright")))
        return AVMetadataCommonKeyCopyrights;
    return {};
}

} // namespace

QList<AssetContents::FormattedItem> readDevice(QIODevice& device) {
    QList<AssetContents::FormattedItem> items;
    const QByteArray head = device.seek(0) ? device.read(12) : QByteArray();
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "AVI ")
        return items;
    const auto readAt = [&device](qint64 at, qint64 length) {
        // A failed seek gives an empty array, which callers notice by its length or content.
        return device.seek(at) ? device.read(length) : QByteArray();
    };
    const auto readHeader = [&readAt](qint64 at, char* header) {
        const QByteArray bytes = readAt(at, 8);
        if (bytes.size() < 8)
            return false;
        std::copy(bytes.begin(), bytes.end(), header);
        return true;
    };
    const auto add = [&items](const QString& key, const QVariant& value, const QString& common) {
        items.append({AVMetadataFormatRiffChunks,
                      AVMetadataItem(key, AVMetadataKeySpaceRiffChunks, common, value)});
    };
    const XmpPacketLimit xmpLimit = XmpPacketLimit::fromSettings();
    // The walk starts after the 12-byte file header.
    for (const Chunk& chunk : chunks(12, device.size(), readHeader)) {
        if (chunk.id == "LIST" && chunk.size >= 4 && chunk.size <= kLargestNoteList &&
            readAt(chunk.start, 4) == "hydt") {
            const QByteArray list = readAt(chunk.start, chunk.size);
            const ByteReader bytes(list);
            const auto inList = [&bytes](qint64 at, char* header) {
                if (!bytes.has(at, 8))
                    return false;
                std::copy_n(bytes.data() + at, 8, header);
                return true;
            };
            // Offset 4 skips the list type "hydt"; positions from here on are relative to `list`.
            for (const Chunk& note : chunks(4, bytes.size(), inList))
                if (note.id == "hymn")
                    for (const auto& [key, value] :
                         HiddenFields::fromPentaxNote(bytes.sub(note.start, note.size)))
                        add(key, value, commonKeyOf(key));
        } else if (chunk.id == "_PMX" && chunk.size <= xmpLimit.maxBytes()) {
            const QByteArray packet = readAt(chunk.start, chunk.size);
            // A short read is dropped, so a truncated packet is never listed.
            if (packet.size() == chunk.size && xmpLimit.allows(packet)) {
                add(QStringLiteral("XMP"), packet, QString());
                // `add` appends, so the last item is the packet just added.
                items.last().item.setDataType(AVMetadataDataTypeXmp);
            }
        }
    }
    return items;
}

} // namespace RiffMetadataReader
