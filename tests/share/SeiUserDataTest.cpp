// The user data of H.264 and HEVC pictures, on units built here byte by byte: the cases real
// encoders seldom write (a kept message that needs emulation prevention, broken SEI units,
// user data in an hvcC record).
#include "share/private/SeiUserData.h"

#include <gtest/gtest.h>

namespace {

using Codec = SeiUserData::Codec;

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

const QByteArray kUuid = hex("086f3693b7b34f2c965321492feee5b8");

// An SEI unit (H.264) with a kept message whose payload must stay escaped (00 00 03 01), and a
// user-data message with a planted text.
const QByteArray kMixedSei = hex("06"
                                 "0603000003"
                                 "01") +
                             hex("0516") + kUuid + "secret" + hex("80");
const QByteArray kKeptSei = hex("06"
                                "0603000003"
                                "01"
                                "80");
const QByteArray kOnlyUserData = hex("06"
                                     "0516") +
                                 kUuid + "secret" + hex("80");
const QByteArray kBroken = hex("06"
                               "05ff") +
                           "secret"; // a size past the end
const QByteArray kTimingOnly = hex("06"
                                   "010412345678"
                                   "80");
const QByteArray kSlice = hex("65888400000301ff");

QByteArray startCodes(const QList<QByteArray>& units) {
    QByteArray out;
    for (const QByteArray& unit : units)
        out += hex("00000001") + unit;
    return out;
}

QByteArray lengths(const QList<QByteArray>& units) {
    QByteArray out;
    for (const QByteArray& unit : units) {
        const int n = int(unit.size());
        out += QByteArray(1, char(n >> 24)) + char(n >> 16) + char(n >> 8) + char(n) + unit;
    }
    return out;
}

// An avcC record with four-byte lengths (its parameter sets do not matter here).
const QByteArray kAvcc = hex("0164001effe1000467640000010004"
                             "68ee3c80");

TEST(SeiUserDataTest, UserDataGoesEverythingElseStays) {
    const QByteArray aud = hex("09f0");
    struct Case {
        const char* name;
        QList<QByteArray> units;
        QList<QByteArray> kept;
    };
    const QList<Case> cases = {
        {"a kept message stays escaped", {aud, kMixedSei, kSlice}, {aud, kKeptSei, kSlice}},
        {"a unit of user data alone goes", {aud, kOnlyUserData, kSlice}, {aud, kSlice}},
        {"a unit that does not parse goes", {kBroken, kSlice}, {kSlice}},
        {"other messages stay", {kTimingOnly, kSlice}, {kTimingOnly, kSlice}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SeiUserData annexB(Codec::H264, {});
        EXPECT_EQ(annexB.stripped(startCodes(c.units)).toHex(), startCodes(c.kept).toHex());
        const SeiUserData mp4(Codec::H264, kAvcc);
        EXPECT_EQ(mp4.stripped(lengths(c.units)).toHex(), lengths(c.kept).toHex());
    }

    // What is found is what goes.
    const SeiUserData mp4(Codec::H264, kAvcc);
    const auto found = mp4.messages(lengths({aud, kMixedSei, kOnlyUserData, kSlice}));
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found.first().payloadType, 5);
    EXPECT_EQ(found.first().payload, kUuid + "secret");
    const QByteArray clean = lengths({aud, kTimingOnly, kSlice});
    EXPECT_EQ(mp4.stripped(clean).constData(), clean.constData()) << "not copied when clean";
}

// HDR10+ metadata is a registered payload that a display needs; captions are not.
TEST(SeiUserDataTest, RegisteredPayloads) {
    const QByteArray hdr10plus = hex("06"
                                     "0405b5003c0001"
                                     "80");
    const QByteArray captions = hex("06"
                                    "0408b50031474139"
                                    "4103"
                                    "80"); // "GA94"
    const SeiUserData annexB(Codec::H264, {});
    EXPECT_EQ(annexB.stripped(startCodes({hdr10plus, kSlice})), startCodes({hdr10plus, kSlice}));
    EXPECT_EQ(annexB.stripped(startCodes({captions, kSlice})), startCodes({kSlice}));
}

// An hvcC record whose arrays hold a prefix SEI unit of user data beside a VPS: the array of
// the SEI goes, the VPS and the record's head stay.
TEST(SeiUserDataTest, HevcConfiguration) {
    const QByteArray vps = hex("40010c01ffff");
    const QByteArray sei = hex("4e01"
                               "0516") +
                           kUuid + "secret" + hex("80");
    QByteArray head = hex("01016000000000000000000000f000fcfdf8f800000f");
    const auto array = [](uchar type, const QByteArray& unit) {
        return QByteArray(1, char(0x80 | type)) + hex("0001") + char(unit.size() >> 8) +
               char(unit.size() & 0xFF) + unit;
    };
    const QByteArray hvcc = head + char(2) + array(32, vps) + array(39, sei);
    const SeiUserData hevc(Codec::Hevc, hvcc);
    EXPECT_EQ(hevc.strippedConfiguration(hvcc).toHex(), (head + char(1) + array(32, vps)).toHex());
    ASSERT_EQ(hevc.configurationMessages(hvcc).size(), 1);
    // Its samples have four-byte lengths, as the head says.
    EXPECT_EQ(hevc.stripped(lengths({sei, hex("2601af")})).toHex(),
              lengths({hex("2601af")}).toHex());
}

} // namespace
