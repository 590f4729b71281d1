/*
 * Checks the 26-byte header of a Photoshop document, then walks its length-prefixed sections to
 * collect layer names. A wrong signature or unusable header fields set error and leave valid
 * false. Once valid is set, truncated or unexpected layer data just ends the walk, so the caller
 * keeps the header and the names gathered so far.
 */
#include "platform/image/PsdHeader.h"

#include "format/ByteReader.h"

#include <cstring>

PsdHeader PsdHeader::parse(const uchar* data, qint64 size) {
    PsdHeader psd;
    if (size < 26 || memcmp(data, "8BPS", 4) != 0) {
        psd.error = ReadError::UnknownFormat;
        return psd;
    }
    const ByteReader bytes(data, size);
    psd.version = bytes.be16(4);
    psd.channels = bytes.be16(12);
    // Clearing the top bit keeps the int from turning negative; a stored 0x80000000 becomes 0 and
    // is refused below.
    psd.height = int(bytes.be32(14) & 0x7FFFFFFF);
    psd.width = int(bytes.be32(18) & 0x7FFFFFFF);
    psd.depth = bytes.be16(22);
    psd.colorMode = bytes.be16(24);
    if ((psd.version != 1 && psd.version != 2) || psd.width <= 0 || psd.height <= 0) {
        psd.error = ReadError::CorruptStructure;
        return psd;
    }
    const bool big = psd.version == 2;
    psd.valid = true;

    // Colour mode data and image resources, each a 4-byte length and its bytes.
    qint64 pos = 26;
    for (int section = 0; section < 2; ++section) {
        if (pos + 4 > size)
            return psd;
        pos += 4 + qint64(bytes.be32(pos));
    }
    // Layer and mask information, then layer info; lengths are 8 bytes wide in PSB.
    const int lengthSize = big ? 8 : 4;
    if (pos + 2 * lengthSize + 2 > size)
        return psd;
    pos += 2 * lengthSize;
    int count = qint16(bytes.be16(pos));
    pos += 2;
    count = count < 0 ? -count : count; // negative: first alpha channel holds transparency
    for (int layer = 0; layer < count && layer < 10000; ++layer) {
        if (pos + 18 > size)
            return psd;
        const int layerChannels = bytes.be16(pos + 16);
        // The channel table follows the 18 fixed bytes, so four channels take 18 + 4 * 6 = 42
        // bytes in a PSD and 18 + 4 * 10 = 58 in a PSB.
        pos += 18 + qint64(layerChannels) * (big ? 10 : 6);
        if (pos + 16 > size || memcmp(data + pos, "8BIM", 4) != 0)
            return psd;
        pos += 12;
        const quint32 extra = bytes.be32(pos);
        pos += 4;
        const qint64 extraEnd = pos + qint64(extra);
        if (extraEnd > size)
            return psd;
        // Mask data and blending ranges, each length-prefixed, then the Pascal-string name.
        for (int block = 0; block < 2; ++block) {
            if (pos + 4 > extraEnd)
                return psd;
            pos += 4 + qint64(bytes.be32(pos));
        }
        if (pos >= extraEnd)
            return psd;
        const int nameLength = bytes.u8(pos);
        if (pos + 1 + nameLength <= extraEnd)
            psd.layerNames.append(QString::fromLatin1(bytes.bytes(pos + 1, nameLength)));
        // Jumping to the declared end skips whatever follows the name, so the next record starts
        // in the right place.
        pos = extraEnd;
    }
    return psd;
}
