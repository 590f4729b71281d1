// Hand-made boxes and tags: the shapes real writers produce, and the broken sizes a hostile
// file may carry.
#include "platform/AVFoundationKeys.h"
#include "platform/audiovisual/Id3TagReader.h"
#include "platform/audiovisual/IsoMetadataReader.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Literal bytes, NULs included.
template <qsizetype N> QByteArray raw(const char (&text)[N]) {
    // N counts the NUL that the compiler appends, so N - 1 drops that one and keeps those written
    // in the literal. A plain QByteArray(text) would stop at the first NUL and turn a body such as
    // "\x00abc" into nothing.
    return QByteArray(text, N - 1);
}

QByteArray be32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray box(const QByteArray& type, const QByteArray& payload) {
    // The size counts its own four bytes and the four of the type, so type must be exactly four
    // bytes long. A two-byte payload gives a size of 10.
    return be32(quint32(8 + payload.size())) + type + payload;
}

QByteArray dataBox(quint32 type, const QByteArray& value) {
    // The value starts after eight bytes of its own header: the type code, then four zero bytes.
    return box("data", be32(type) + be32(0) + value);
}

QByteArray hdlr(const QByteArray& handler) {
    // The handler code sits eight bytes into the payload, and the whole box comes to 8 + 8 + 4 +
    // 12 = 32 bytes.
    return box("hdlr", QByteArray(8, '\0') + handler + QByteArray(12, '\0'));
}

QByteArray quickTimeMeta(const QList<QByteArray>& keys, const QByteArray& ilst) {
    QByteArray entries;
    for (const QByteArray& key : keys)
        entries += be32(quint32(8 + key.size())) + "mdta" + key;
    // The handler comes straight after the meta header here, while the iTunes form in the tests
    // below puts four zero bytes before it. The keys box holds four zero bytes, the entry count
    // and then the entries.
    return box("meta", hdlr("mdta") + box("keys", be32(0) + be32(quint32(keys.size())) + entries) +
                           box("ilst", ilst));
}

QByteArray syncsafe(quint32 value) {
    // Seven bits go in each byte and the top bit stays clear, so 1000 = 7 * 128 + 104 becomes 00
    // 00 07 68. Bits above the 28th are dropped.
    const char bytes[4] = {char((value >> 21) & 0x7F), char((value >> 14) & 0x7F),
                           char((value >> 7) & 0x7F), char(value & 0x7F)};
    return QByteArray(bytes, 4);
}

QByteArray id3v24(const QByteArray& frames) {
    // The size leaves out the ten bytes of the tag header itself.
    return raw("ID3\x04\x00\x00") + syncsafe(quint32(frames.size())) + frames;
}

QByteArray frame24(const QByteArray& id, const QByteArray& body) {
    // As with the tag, the size covers the body alone, not the ten bytes of id, size and flags.
    return id + syncsafe(quint32(body.size())) + QByteArray(2, '\0') + body;
}

} // namespace

TEST(IsoMetadataReaderTest, QuickTimeKeysIndexTheirEntries) {
    // The type of each entry is a number, the one-based place of its key in the keys box. The
    // entries run 2, 1, 3 on purpose: the items must follow this order and not that of the keys,
    // so the make comes out first.
    const QByteArray ilst = box(be32(2), dataBox(1, "Lumen")) +
                            box(be32(1), dataBox(1, "+37.3318-122.0312+010.000/")) +
                            box(be32(3), dataBox(23, be32(0x3FC00000))); // float 1.5
    const auto items = IsoMetadataReader::readMoovPayload(
        quickTimeMeta({"com.apple.quicktime.location.ISO6709", "com.apple.quicktime.make",
                       "com.apple.quicktime.rating"},
                      ilst));
    // ASSERT leaves the test here on a wrong count, since the lines below would index past the end
    // of the list.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].format, AVMetadataFormatQuickTimeMetadata);
    EXPECT_EQ(items[0].item.key(), QVariant(QStringLiteral("com.apple.quicktime.make")));
    EXPECT_EQ(items[0].item.commonKey(), AVMetadataCommonKeyMake);
    EXPECT_EQ(items[1].item.commonKey(), AVMetadataCommonKeyLocation);
    EXPECT_EQ(items[2].item.numberValue(), 1.5);
    EXPECT_TRUE(items[2].item.commonKey().isEmpty());
}

TEST(IsoMetadataReaderTest, BrokenSizesAndIndexesAreSkipped) {
    struct Case {
        const char* what;
        QByteArray moov;
        int items;
    };
    // The broken index cases put this sound entry after the bad one, so their count of 1 proves
    // that the reader skips one entry and goes on.
    const QByteArray good = box(be32(1), dataBox(1, "Lumen"));
    // A size of 1 announces a 64-bit size after the type; the one here would be -16 if read as
    // signed. A size of 4 would step back into the box's own header. The text length 0x7FFF claims
    // 32767 bytes where three follow. Cutting at 30 bytes leaves the 8-byte meta header and 22 of
    // the 32 bytes of hdlr.
    const QList<Case> cases = {
        {"key index past the key list",
         quickTimeMeta({"com.apple.quicktime.make"}, box(be32(7), dataBox(1, "x")) + good), 1},
        {"key index zero",
         quickTimeMeta({"com.apple.quicktime.make"}, box(be32(0), dataBox(1, "x")) + good), 1},
        {"box larger than its parent",
         box("udta", be32(0x7FFFFFF0) + QByteArray("\xA9nam") + QByteArray(8, 'a')), 0},
        {"64-bit size beyond the data",
         box("udta", be32(1) + QByteArray("\xA9nam") + be32(0xFFFFFFFF) + be32(0xFFFFFFF0)), 0},
        {"size smaller than the header", box("udta", be32(4) + QByteArray("\xA9nam")), 0},
        {"text length past its atom",
         box("udta", box("\xA9nam", QByteArray("\x7F\xFF\x00\x00", 4) + "abc")), 0},
        {"key count past the keys box",
         box("meta", hdlr("mdta") + box("keys", be32(0) + be32(0xFFFFFFFF)) + box("ilst", good)),
         0},
        {"data box too short for its header",
         box("udta",
             box("meta", be32(0) + hdlr("mdir") + box("ilst", box("\xA9nam", box("data", "ab"))))),
         0},
        {"truncated in the middle", quickTimeMeta({"com.apple.quicktime.make"}, good).left(30), 0},
    };
    for (const Case& c : cases) {
        const auto items = IsoMetadataReader::readMoovPayload(c.moov);
        // EXPECT lets the remaining cases run after a failure, and the case's text tells which one
        // failed.
        EXPECT_EQ(items.size(), c.items) << c.what;
    }
}

TEST(IsoMetadataReaderTest, ITunesAndUserDataForms) {
    // Two data boxes in one covr must give two items, so this list yields four. The track number
    // needs its explicit length of 8 because its bytes begin with NUL.
    const QByteArray ilst = box("\xA9nam", dataBox(1, "Song")) +
                            box("covr", dataBox(14, "\x89PNG....") + dataBox(13, "\xFF\xD8..")) +
                            box("trkn", dataBox(0, QByteArray("\0\0\0\x03\0\x0C\0\0", 8)));
    // The user data text opens with a 16-bit length, 0x0012 for 18 characters, and a packed
    // language. 0x15C7 splits into five-bit groups 5, 14 and 7, and adding 0x60 to each gives
    // "eng".
    const QByteArray udta =
        box("udta", box("meta", be32(0) + hdlr("mdir") + box("ilst", ilst)) +
                        box("\xA9xyz", QByteArray("\x00\x12\x15\xC7", 4) + "+37.3318-122.0312/"));
    const auto items = IsoMetadataReader::readMoovPayload(udta);
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0].item.keySpace(), AVMetadataKeySpaceiTunes);
    // The four type bytes A9 'n' 'a' 'm' read as one big-endian number.
    EXPECT_EQ(items[0].item.key().toUInt(), 0xA96E616Du);
    EXPECT_EQ(items[1].item.dataType(), QStringLiteral("image/png"));
    EXPECT_EQ(items[2].item.dataType(), QStringLiteral("image/jpeg"));
    EXPECT_EQ(items[1].item.commonKey(), AVMetadataCommonKeyArtwork);
    EXPECT_EQ(items[3].item.dataValue()->size(), 8);
    EXPECT_EQ(items[4].format, AVMetadataFormatQuickTimeUserData);
    EXPECT_EQ(items[4].item.stringValue(), QStringLiteral("+37.3318-122.0312/"));
    EXPECT_EQ(items[4].item.extendedLanguageTag(), QStringLiteral("eng"));
}

TEST(Id3TagReaderTest, TextPictureAndCommentFrames) {
    // Encoding byte 1 means UTF-16 with a byte order mark, and FF FE makes it little-endian, so
    // each letter comes before its zero byte.
    const QByteArray utf16Title = QByteArray("\x01\xFF\xFE", 3) + QByteArray("T\0i\0t\0l\0e\0", 10);
    // Some literals are broken in two because a hex escape swallows every hex digit after it:
    // "\xB1d" would be read as one escape. The comment carries a language and a short description
    // before its text, and the picture a MIME type, a type byte and a description before its
    // image.
    const QByteArray tag = id3v24(frame24("TIT2", utf16Title) +
                                  frame24("TPE1", QByteArray("\x03") + "Ba\xC3\xB1"
                                                                       "d") +
                                  frame24("TXXX", raw("\x00"
                                                      "mood\x00"
                                                      "calm")) +
                                  frame24("COMM", raw("\x00"
                                                      "engshort\x00"
                                                      "long text")) +
                                  frame24("APIC", raw("\x00image/png\x00\x03"
                                                      "desc\x00\x89PNG")));
    const auto items = Id3TagReader::readTag(tag);
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0].item.stringValue(), QStringLiteral("Title"));
    EXPECT_EQ(items[0].item.commonKey(), AVMetadataCommonKeyTitle);
    EXPECT_EQ(items[1].item.stringValue(), QStringLiteral("Bañd"));
    // The language and the short description must not leak into the value.
    EXPECT_EQ(items[3].item.stringValue(), QStringLiteral("long text"));
    EXPECT_EQ(items[4].item.dataValue(), QByteArray("\x89PNG"));
    EXPECT_EQ(items[4].item.dataType(), QStringLiteral("image/png"));
}

TEST(Id3TagReaderTest, HostileTagsEndEarly) {
    struct Case {
        const char* what;
        QByteArray tag;
        int items;
    };
    // Broken structure ends the reading, while a harmless oddity still yields its item. A tag that
    // claims 100000 bytes keeps the whole frame that is present, and an empty text or a stray half
    // of a UTF-16 unit still counts as one. The picture fails because raw() leaves its MIME type
    // without a closing NUL.
    const QList<Case> cases = {
        {"frame size past the tag",
         id3v24(QByteArray("TIT2") + syncsafe(1000) + QByteArray(2, '\0') +
                raw("\x00"
                    "abc")),
         0},
        {"tag size past the data",
         raw("ID3\x04\x00\x00") + syncsafe(100000) +
             frame24("TIT2", raw("\x00"
                                 "ok")),
         1},
        {"not a frame id",
         id3v24(QByteArray("ti\x01z") + syncsafe(2) + QByteArray(2, '\0') +
                raw("\x00"
                    "a")),
         0},
        {"picture without its fields",
         id3v24(frame24("APIC", raw("\x00"
                                    "image/png"))),
         0},
        {"extended header past the tag",
         raw("ID3\x04\x00\x40") + syncsafe(8) + syncsafe(500) + "abcd", 0},
        {"unknown version",
         raw("ID3\x09\x00\x00") + syncsafe(12) +
             frame24("TIT2", raw("\x00"
                                 "a")),
         0},
        {"empty text frame", id3v24(frame24("TIT2", "")), 1},
        {"odd-length UTF-16",
         id3v24(frame24("TIT2", QByteArray("\x01\xFF\xFE"
                                           "a",
                                           4))),
         1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Id3TagReader::readTag(c.tag).size(), c.items) << c.what;
}
