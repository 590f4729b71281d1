/*
 * Builds tracks and metadata items in memory and checks the texts, sums and rows that come out of
 * Video and THMetadata. Items go in through addMetadataItem under a key, and their rows are read
 * back through dataList or, behind the video's own rows, through Video::itemValueList. The later
 * tests take the steps in between one at a time: key texts, the location parser, the filling of
 * fields and the converters.
 */
#include "av/Video.h"
#include "RowTitles.h"
#include "TestApp.h"
#include "av/THMetadata.h"
#include "av/THMetadataKeys.h"
#include "av/private/AVMetadataItemTHAdditions.h"
#include "format/Localizer.h"
#include "platform/AVAssetTrack.h"
#include "platform/AVFoundationKeys.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace {

// Time runs at 600 units a second, so 10 seconds become 6000. Rounding keeps a product that
// floating point puts just below a whole unit from losing that unit.
AVAssetTrack track(QSizeF size, QTransform transform, float bitsPerSecond, double seconds) {
    AVAssetTrack t;
    t.setNaturalSize(size);
    t.setPreferredTransform(transform);
    t.setEstimatedDataRate(bitsPerSecond);
    t.setTimeRange({CMTime::make(0, 600), CMTime::make(qint64(std::llround(seconds * 600)), 600)});
    return t;
}

// The key goes in twice, as the item's own key and as its common key. Tests that need the two to
// differ build the AVMetadataItem directly.
AVMetadataItem common(const QString& key, const QVariant& value) {
    return AVMetadataItem(key, AVMetadataKeySpaceCommon, key, value);
}

} // namespace

// Hours do not wrap into days: 360000 seconds are 100 hours.
TEST(VideoTest, DurationText) {
    for (const auto& [seconds, text] :
         {std::pair{qint64(0), "00:00:00"}, std::pair{qint64(59), "00:00:59"},
          std::pair{qint64(3661), "01:01:01"}, std::pair{qint64(360000), "100:00:00"}})
        EXPECT_EQ(Video::getMMSSFromSS(seconds), QString::fromLatin1(text));
}

// Two channels read Stereo under the layout downmix too. With more channels a numeric layout is
// shown without its bracketed suffix, so 5.1(side) gives 5.1, while quad gives way to the channel
// count.
TEST(VideoTest, SoundFiguresAsPeopleSayThem) {
    ensureTestApp();
    Localizer::install(QStringLiteral("en"));
    for (const auto& [channels, layout, text] :
         {std::tuple{1, "mono", "Mono"}, std::tuple{2, "stereo", "Stereo"},
          std::tuple{2, "downmix", "Stereo"}, std::tuple{6, "5.1(side)", "5.1"},
          std::tuple{8, "7.1", "7.1"}, std::tuple{3, "2.1", "2.1"},
          std::tuple{4, "quad", "4 channels"}, std::tuple{12, "12 channels", "12 channels"}})
        EXPECT_EQ(Video::channelsText(channels, QString::fromLatin1(layout)),
                  QString::fromLatin1(text))
            << layout;
    // The rate is divided by 1000 and keeps the decimals it needs: 11025 gives 11.025, 48000 gives
    // 48. Bit rates below are rounded to whole thousands instead.
    for (const auto& [rate, text] :
         {std::pair{44100, "44.1 kHz"}, std::pair{48000, "48 kHz"}, std::pair{22050, "22.05 kHz"},
          std::pair{11025, "11.025 kHz"}, std::pair{8000, "8 kHz"}})
        EXPECT_EQ(Video::sampleRateText(rate), QString::fromLatin1(text));
    EXPECT_EQ(Video::bitRateText(128000), QStringLiteral("128 kb/s"));
    EXPECT_EQ(Video::bitRateText(705600), QStringLiteral("706 kb/s"));
}

TEST(VideoTest, SizeAndBytesOverTracks) {
    struct Case {
        const char* what;
        QList<AVAssetTrack> tracks;
        QSizeF size;
        double bytes;
    };
    // The first transform maps (x, y) to (1080 - y, x), so the frame fills 1080 by 1920; the bytes
    // are 1000000 * 10 / 8 + 128000 * 10 / 8 = 1250000 + 160000. The moved frame ends at 20 + 100
    // and 10 + 50, hence 120 by 60. In the precision case 2^27 / 8 is 2^24, and the second track's
    // one byte is lost because a float cannot hold 2^24 + 1.
    const QList<Case> cases = {
        {"portrait recording with an audio track",
         {track({1920, 1080}, QTransform(0, 1, -1, 0, 1080, 0), 1000000, 10),
          track({0, 0}, {}, 128000, 10)},
         {1080, 1920},
         1410000},
        {"quarter turn without translation reaches back to the origin",
         {track({1920, 1080}, QTransform(0, -1, 1, 0, 0, 0), 0, 1)},
         {1080, 1920},
         0},
        {"frame moved away from the origin widens the union up to it",
         {track({100, 50}, QTransform(1, 0, 0, 1, 20, 10), 0, 1)},
         {120, 60},
         0},
        {"single precision above 2^24 lands on its grid",
         {track({0, 0}, {}, 134217728, 1), track({0, 0}, {}, 8, 1)},
         {0, 0},
         16777216},
        {"a track without a length adds no bytes",
         {track({0, 0}, {}, 1000, 1),
          [] {
              AVAssetTrack t;
              t.setEstimatedDataRate(8000);
              return t;
          }()},
         {0, 0},
         125},
        {"no tracks", {}, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        QSizeF size;
        // Both results start at values no case expects, -1 here and the invalid default QSizeF
        // above, so an output left unwritten fails even where zero is expected.
        double bytes = -1;
        Video::sumTracks(c.tracks, &size, &bytes);
        EXPECT_EQ(size, c.size) << c.what;
        EXPECT_EQ(bytes, c.bytes) << c.what;
    }
}

TEST(VideoTest, EmptyVideo) {
    ensureTestApp();
    const Video video;
    EXPECT_EQ(video.fileSize(), 0);
    EXPECT_EQ(video.naturalSize(), QSizeF(0, 0));
    EXPECT_EQ(video.durationText(), QStringLiteral("00:00:00"));
    EXPECT_TRUE(video.creationDateText().isEmpty());
    const QList<SectionValue> rows = video.itemValueList();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value().toString(), QStringLiteral("0.0 FPS"));
}

// The location is added between make and model, yet its rows lead the list: the map, then latitude
// and longitude as text. The frame rate and the other metadata follow.
TEST(VideoTest, LocationRowsComeFirstOnlyForALocatedVideo) {
    ensureTestApp();
    struct Case {
        const char* location;
        QStringList latitudeLongitude; // empty: not located
    };
    // Degrees are split by 60 twice: 37.3318 leaves 0.3318 * 60 = 19.908 minutes, and 0.908 * 60 =
    // 54.480 seconds. The sign moves into the letter, so -122.0312 reads 122° with W. Zero for
    // both numbers means not located; a zero latitude with longitude 10.5 still gets its rows.
    const QList<Case> cases = {
        {"+37.3318-122.0312+010.000/",
         {QStringLiteral("37° 19′ 54.480″ N"), QStringLiteral("122° 1′ 52.320″ W")}},
        {"+00.0000+000.0000/", {}},
        {"+00.0000+010.5000/",
         {QStringLiteral("0° 0′ 0.000″ S"), QStringLiteral("10° 30′ 0.000″ E")}},
        {"-33.8688+151.2093/",
         {QStringLiteral("33° 52′ 7.680″ S"), QStringLiteral("151° 12′ 33.480″ E")}},
    };
    for (const Case& c : cases) {
        auto metadata = std::make_shared<THMetadata>();
        metadata->addMetadataItem(common(AVMetadataCommonKeyMake, QStringLiteral("Lumen")),
                                  AVMetadataCommonKeyMake);
        metadata->addMetadataItem(
            common(AVMetadataCommonKeyLocation, QString::fromLatin1(c.location)),
            AVMetadataCommonKeyLocation);
        metadata->addMetadataItem(
            common(AVMetadataCommonKeyModel, QStringLiteral("Lumen Pocket 11")),
            AVMetadataCommonKeyModel);
        Video video;
        video.setMetaData(metadata);
        const QList<SectionValue> rows = video.itemValueList();
        if (c.latitudeLongitude.isEmpty()) {
            EXPECT_EQ(rows.size(), 3) << c.location;
            EXPECT_EQ(rows[0].value().toString(), QStringLiteral("0.0 FPS"));
            EXPECT_EQ(rows[1].title(), QStringLiteral("make"));
            continue;
        }
        ASSERT_EQ(rows.size(), 6) << c.location;
        EXPECT_EQ(rows[0].title(), QStringLiteral("location"));
        EXPECT_EQ(rows[0].value().toMap(),
                  *THMetadata::getGPSLocation(QString::fromLatin1(c.location)));
        EXPECT_EQ(rows[1].value().toString(), c.latitudeLongitude[0]) << c.location;
        EXPECT_EQ(rows[2].value().toString(), c.latitudeLongitude[1]) << c.location;
        EXPECT_EQ(rows[3].value().toString(), QStringLiteral("0.0 FPS"));
        EXPECT_EQ(rowTitles(rows.mid(4)),
                  (QStringList{QStringLiteral("make"), QStringLiteral("model")}));
    }
}

TEST(THMetadataTest, KeyStringOfItemKeys) {
    struct Case {
        QVariant key;
        QString text; // null: no text
    };
    // Numbers are read as characters from the high byte down. Leading zero bytes are skipped, a
    // zero after a character ends the text (0x61006263 gives a), and a first byte of 0xA9 becomes
    // @. With 0xFF in front there is no text. A text key passes through unchanged.
    const QList<Case> cases = {
        {QVariant::fromValue(0xA96E616Du), QStringLiteral("@nam")},
        {QVariant::fromValue(0x636F7672u), QStringLiteral("covr")},
        {QVariant::fromValue(0x00616263u), QStringLiteral("abc")},
        {QVariant::fromValue(0x61006263u), QStringLiteral("a")},
        {QVariant::fromValue(0x41u), QStringLiteral("A")},
        {QVariant::fromValue(0u), QStringLiteral("")},
        {QVariant::fromValue(0xFF616263u), QString()},
        {QStringLiteral("com.apple.quicktime.make"), QStringLiteral("com.apple.quicktime.make")},
        {QVariant(QByteArray("TIT2")), QStringLiteral("<<unknown>>")},
    };
    for (const Case& c : cases) {
        const QString text = THAdditions::keyString(AVMetadataItem(c.key, {}, {}, {}));
        EXPECT_EQ(text, c.text) << c.key.toString().toStdString();
        // QString compares null and empty as equal, so the line above cannot tell key 0 (empty
        // text) from 0xFF616263 (no text). This one can.
        EXPECT_EQ(text.isNull(), c.text.isNull());
    }
}

TEST(THMetadataTest, GpsLocationReadsFixedWidths) {
    const auto located = THMetadata::getGPSLocation(QStringLiteral("+37.3318-122.0312+010.000/"));
    ASSERT_TRUE(located);
    EXPECT_EQ(located->value(QStringLiteral("Latitude")).toDouble(), 37.3318);
    EXPECT_EQ(located->value(QStringLiteral("Longitude")).toDouble(), -122.0312);
    // Other fraction widths are cut at the same places: "+37.33-1" and "22.03+010".
    const auto cut = THMetadata::getGPSLocation(QStringLiteral("+37.33-122.03+010.000/"));
    // Reading stops where the number does, so the trailing -1 and +010 are ignored. The longitude
    // has lost its sign and first digit to the latitude's part.
    EXPECT_EQ(cut->value(QStringLiteral("Latitude")).toDouble(), 37.33);
    EXPECT_EQ(cut->value(QStringLiteral("Longitude")).toDouble(), 22.03);
    const auto shortText = THMetadata::getGPSLocation(QStringLiteral("+1"));
    EXPECT_EQ(shortText->value(QStringLiteral("Latitude")).toDouble(), 1.0);
    EXPECT_EQ(shortText->value(QStringLiteral("Longitude")).toDouble(), 0.0);
    EXPECT_FALSE(THMetadata::getGPSLocation(std::nullopt));
    EXPECT_FALSE(THMetadata().gpsLocation());
}

TEST(THMetadataTest, OnlyMappedKeysFillFields) {
    ensureTestApp();
    THMetadata metadata;
    EXPECT_EQ(THMetadata::buildKeyMapping().size(), 17);
    // A four-character key text is not a common key: logged, nothing changes.
    const AVMetadataItem title(QVariant::fromValue(0xA96E616Du), AVMetadataKeySpaceiTunes,
                               AVMetadataCommonKeyTitle, QStringLiteral("Song"));
    // The key passed beside the item picks the field, not the common key inside the item. This one
    // names title there, yet fills nothing under @nam; the same item fills the title further down.
    metadata.addMetadataItem(title, THAdditions::keyString(title));
    metadata.addMetadataItem(common(AVMetadataCommonKeyDescription, QStringLiteral("ignored")),
                             AVMetadataCommonKeyDescription);
    metadata.addMetadataItem(common(AVMetadataCommonKeyTitle, QStringLiteral("x")), std::nullopt);
    EXPECT_TRUE(metadata.dataList().isEmpty());
    EXPECT_TRUE(metadata.metadata().isEmpty());

    // A later item replaces the value and the item.
    metadata.addMetadataItem(common(AVMetadataCommonKeyTitle, QStringLiteral("First")),
                             AVMetadataCommonKeyTitle);
    metadata.addMetadataItem(title, AVMetadataCommonKeyTitle);
    EXPECT_EQ(metadata.title(), QStringLiteral("Song"));
    EXPECT_EQ(metadata.metadata().value(AVMetadataCommonKeyTitle), title);
    // Numbers and dates become texts; an absent value clears the field.
    metadata.addMetadataItem(common(AVMetadataCommonKeyFormat, qint64(3)),
                             AVMetadataCommonKeyFormat);
    EXPECT_EQ(metadata.format(), QStringLiteral("3"));
    metadata.addMetadataItem(common(AVMetadataCommonKeyFormat, QVariant()),
                             AVMetadataCommonKeyFormat);
    EXPECT_FALSE(metadata.format());
}

// Colons between year, month and day do not match the pattern. The field is filled all the same,
// so the row stays and only its value is invalid.
TEST(THMetadataTest, CreationDateRowNeedsTheDatePattern) {
    ensureTestApp();
    THMetadata metadata;
    metadata.addMetadataItem(
        common(AVMetadataCommonKeyCreationDate, QStringLiteral("2019:05:01 10:00:00")),
        AVMetadataCommonKeyCreationDate);
    const QList<SectionValue> rows = metadata.dataList();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].title(), QStringLiteral("creationDate"));
    EXPECT_FALSE(rows[0].value().isValid());
}

// Artwork may come as encoded bytes or as a dictionary holding them under data. The unequal sides,
// 8 by 6, would reveal swapped width and height.
TEST(THMetadataTest, ArtworkFromDataOrDictionary) {
    ensureTestApp();
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");

    for (const QVariant& value :
         {QVariant(png), QVariant(QVariantMap{{QStringLiteral("data"), png}})}) {
        THMetadata metadata;
        metadata.addMetadataItem(common(AVMetadataCommonKeyArtwork, value),
                                 AVMetadataCommonKeyArtwork);
        ASSERT_TRUE(metadata.artwork());
        EXPECT_EQ(metadata.artwork()->size(), QSize(8, 6));
        const QList<SectionValue> rows = metadata.dataList();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].title(), QStringLiteral("artwork"));
        EXPECT_EQ(rows[0].value().value<QImage>().size(), QSize(8, 6));
    }
    // Bytes that do not decode leave the field unset and give no row, whereas an unmatched
    // creation date keeps a row without a value.
    THMetadata broken;
    broken.addMetadataItem(common(AVMetadataCommonKeyArtwork, QByteArray("not a picture")),
                           AVMetadataCommonKeyArtwork);
    EXPECT_FALSE(broken.artwork());
    EXPECT_TRUE(broken.dataList().isEmpty());
}

TEST(THMetadataTest, ConverterForKey) {
    const THMetadataConverterFactory factory;
    QImage picture(2, 2, QImage::Format_RGB32);
    EXPECT_EQ(
        factory.converterForKey(QStringLiteral("title"))
            ->displayValueFromMetadataItem(common(QStringLiteral("title"), QStringLiteral("x"))),
        QVariant(QStringLiteral("x")));
    // The length 8 is passed because the data contains zero bytes, at which a plain C string would
    // end. Bytes 2 and 3 give the number 3, bytes 4 and 5 the count 12.
    const QVariant track = factory.converterForKey(THMetadataKeyTrackNumber)
                               ->displayValueFromMetadataItem(AVMetadataItem(
                                   QVariant::fromValue(0x74726B6Eu), AVMetadataKeySpaceiTunes, {},
                                   QByteArray("\0\0\0\x03\0\x0C\0\0", 8)));
    EXPECT_EQ(track.toMap().value(THMetadataKeyTrackNumber), QVariant(3));
    EXPECT_EQ(track.toMap().value(THMetadataKeyTrackCount), QVariant(12));
    // Text without a total still gives both entries. The count is then a null marker, to be tested
    // with isNullMarker before it is used as a number.
    const QVariant disc =
        factory.converterForKey(THMetadataKeyDiscNumber)
            ->displayValueFromMetadataItem(common(QStringLiteral("TPOS"), QStringLiteral("2")));
    EXPECT_EQ(disc.toMap().value(THMetadataKeyDiscNumber), QVariant(2));
    EXPECT_TRUE(THMetadataConverter::isNullMarker(disc.toMap().value(THMetadataKeyDiscCount)));
    // The two forms differ by one: the binary 9 is index 8 in the ID3 genre list, while the text
    // (17) below is the index itself.
    EXPECT_EQ(factory.converterForKey(THMetadataKeyGenre)
                  ->displayValueFromMetadataItem(AVMetadataItem(QVariant::fromValue(0x676E7265u),
                                                                AVMetadataKeySpaceiTunes, {},
                                                                QByteArray("\0\x09", 2))),
              QVariant(QStringLiteral("Jazz"))); // iTunes counts from 1
    EXPECT_EQ(
        factory.converterForKey(THMetadataKeyGenre)
            ->displayValueFromMetadataItem(common(QStringLiteral("TCON"), QStringLiteral("(17)"))),
        QVariant(QStringLiteral("Rock")));
}
