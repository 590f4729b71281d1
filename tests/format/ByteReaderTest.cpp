/*
 * Checks multi-byte reads in both byte orders over nine bytes where offset n holds n + 1, so an
 * expected value shows which offsets were read. Reads inside the buffer must leave the overrun
 * flag clear, while a read or cut beyond it must give zero or an empty result and set the flag. A
 * cut-out part has bounds and a flag of its own.
 */
#include "format/ByteReader.h"

#include <functional>
#include <limits>

#include <gtest/gtest.h>

namespace {

const uchar kBytes[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09};

TEST(ByteReader, ReadsBothByteOrdersWithinTheBytes) {
    const ByteReader bytes(kBytes, sizeof kBytes);
    EXPECT_EQ(bytes.u8(8), 0x09);
    EXPECT_EQ(bytes.be16(0), 0x0102);
    EXPECT_EQ(bytes.be24(1), 0x020304u);
    EXPECT_EQ(bytes.be32(5), 0x06070809u);
    EXPECT_EQ(bytes.be64(1), 0x0203040506070809ull);
    EXPECT_EQ(bytes.le16(0), 0x0201);
    EXPECT_EQ(bytes.le32(5), 0x09080706u);
    EXPECT_FALSE(bytes.overran());
}

// A length from the file that points outside its bytes gives 0 and is remembered; nothing
// outside the buffer is read (ASan would say so).
TEST(ByteReader, ReadsPastEitherEndGiveZeroAndAreRemembered) {
    // be32(6) needs offsets 6 to 9, one past the last, 8. At max - 1, offset plus width would
    // overflow qint64.
    const std::function<quint64(const ByteReader&)> reads[] = {
        [](const ByteReader& b) { return b.u8(9); },
        [](const ByteReader& b) { return b.be16(8); },
        [](const ByteReader& b) { return b.be32(6); },
        [](const ByteReader& b) { return b.be64(2); },
        [](const ByteReader& b) { return b.le32(-1); },
        [](const ByteReader& b) { return b.be32(std::numeric_limits<qint64>::max() - 1); },
        [](const ByteReader& b) { return quint64(b.sub(4, 6).size()); },
        [](const ByteReader& b) { return quint64(b.bytes(-2, 4).size()); },
    };
    for (const auto& read : reads) {
        // A new reader per case: the flag stays set, so an earlier overrun would satisfy this
        // check.
        const ByteReader bytes(kBytes, sizeof kBytes);
        EXPECT_EQ(read(bytes), 0u);
        EXPECT_TRUE(bytes.overran());
    }
}

TEST(ByteReader, PartsAreReadersOfTheirOwn) {
    const ByteReader bytes(kBytes, sizeof kBytes);
    const ByteReader part = bytes.sub(2, 4);
    EXPECT_EQ(part.size(), 4);
    EXPECT_EQ(part.be32(0), 0x03040506u);
    EXPECT_EQ(part.u8(4), 0); // the part ends where it was cut, not where the bytes do
    EXPECT_TRUE(part.overran());
    EXPECT_FALSE(bytes.overran());
    EXPECT_EQ(bytes.from(7).bytes(0, 2), QByteArray("\x08\x09"));
    EXPECT_EQ(ByteReader(static_cast<const uchar*>(nullptr), 12).size(), 0);
    // An empty range still fits at the very end; one byte there does not.
    EXPECT_TRUE(bytes.has(9, 0));
    EXPECT_FALSE(bytes.has(9, 1));
}

} // namespace
