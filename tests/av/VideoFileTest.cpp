// The models over real files that ffmpeg makes at run time.
#include "MovieFixtures.h"
#include "RowTitles.h"
#include "TestApp.h"
#include "av/THMetadata.h"
#include "av/Video.h"
#include "format/Localizer.h"
#include "page/PageText.h"
#include "page/VideoPageBuilder.h"
#include "platform/AVAsset.h"
#include "thumbnails/ImageCacheManager.h"
#include "thumbnails/ImageUtil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Fixture paths are plain file names, so they become file URLs first.
std::shared_ptr<AVAsset> assetFor(const QString& path) {
    return AVAsset::assetWithURL(QUrl::fromLocalFile(path));
}

// One shared set of fixtures serves the tests, so a movie is asked for by name from any of them.
MovieFixtures& files() {
    return MovieFixtures::shared();
}

// What the command line prints for a movie: the page model as text and JSON.
struct Report {
    // All three members come from a single build, which lets a test compare text and JSON with the
    // model they were printed from. They are filled even when ok() is false.
    PageModel model;
    QString text;
    QJsonObject json;
    bool ok() const { return model.ok(); }
};

// The kind is Video for sound files too; whether the page is an audio page is read afterwards from
// model.video.audio. Leaving the picture out keeps the report to text and figures.
Report reportOf(const QString& path) {
    PageRequest request;
    request.url = QUrl::fromLocalFile(path);
    request.kind = PageModel::Kind::Video;
    request.withPicture = false;
    const PageModel model = VideoPageBuilder::build(request).model;
    return {model, PageText::text(model), PageText::json(model)};
}

} // namespace

TEST(VideoFileTest, PortraitPhoneRecording) {
    ensureTestApp();
    const auto asset = assetFor(files().file(QStringLiteral("phone.mov")));
    // The true flag has the figures read from the tracks; with false, the frame rate, size and
    // frame dimensions stay at zero, as the next test shows.
    Video video(*asset, true);
    EXPECT_EQ(video.fileName(), QStringLiteral("phone.mov"));
    // The size is the upright one: width below height for a portrait recording.
    EXPECT_EQ(video.naturalSize(), QSizeF(1080, 1920));
    // The tolerance admits the usual 30000/1001, which is 29.97003.
    EXPECT_NEAR(video.fps(), 29.97, 0.001);
    EXPECT_EQ(video.duration(), 1);
    // The estimate follows the tracks' data rates: close to the real media size.
    const double fileSize = QFileInfo(asset->URL().toLocalFile()).size();
    // An estimate can't match the byte count exactly, since the container adds its own overhead,
    // hence the ten percent margin.
    EXPECT_NEAR(video.fileSize(), fileSize, fileSize * 0.1);
    ASSERT_TRUE(video.creationDate());
    // Comparing seconds since the epoch keeps this check independent of the time zone the tests
    // run in.
    EXPECT_EQ(video.creationDate()->toSecsSinceEpoch(),
              QDateTime::fromString(QStringLiteral("2019-05-01T02:00:00Z"), Qt::ISODate)
                  .toSecsSinceEpoch());

    // The metadata must be attached before the rows are asked for, as the location and the last
    // four rows come from it.
    video.setMetaData(std::make_shared<THMetadata>(*asset));
    const QList<SectionValue> rows = video.itemValueList();
    // Position rows come first (location, latitude, longitude), then the frame rate, then the four
    // metadata rows. The size is asserted because the indexing below relies on it.
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(rows[0].title(), QStringLiteral("location"));
    // 37.3318 degrees: 0.3318 × 60 = 19.908 gives 19 minutes, and 0.908 × 60 = 54.48 gives the
    // seconds.
    EXPECT_EQ(rows[1].value().toString(), QStringLiteral("37° 19′ 54.480″ N"));
    // The sign of -122.0312 turns into the letter W; 0.0312 × 60 = 1.872 and 0.872 × 60 = 52.32.
    EXPECT_EQ(rows[2].value().toString(), QStringLiteral("122° 1′ 52.320″ W"));
    // One decimal is shown, so 29.97 reads as 30.0.
    EXPECT_EQ(rows[3].value().toString(), QStringLiteral("30.0 FPS"));
    EXPECT_EQ(rowTitles(rows.mid(4)),
              (QStringList{QStringLiteral("creationDate"), QStringLiteral("make"),
                           QStringLiteral("model"), QStringLiteral("software")}));
    EXPECT_EQ(rows[5].value().toString(), QStringLiteral("Lumen"));
    EXPECT_EQ(rows[7].value().toString(), QStringLiteral("12.1.2"));
}

TEST(VideoFileTest, UserDataLocationAndTheShareFlowsReading) {
    ensureTestApp();
    const auto asset = assetFor(files().file(QStringLiteral("udta.mov")));
    // With false the name is still there, while the figures keep their zero values and no metadata
    // is attached.
    const Video shared(*asset, false);
    EXPECT_EQ(shared.fileName(), QStringLiteral("udta.mov"));
    EXPECT_EQ(shared.fps(), 0);
    EXPECT_EQ(shared.fileSize(), 0);
    EXPECT_EQ(shared.naturalSize(), QSizeF(0, 0));
    EXPECT_FALSE(shared.metaData());

    // Metadata is read straight from the asset, without a Video in between.
    const THMetadata metadata(*asset);
    EXPECT_EQ(metadata.title(), QStringLiteral("Harbour walk"));
    const auto location = metadata.gpsLocation();
    // The location is optional and must be present before it is dereferenced below.
    ASSERT_TRUE(location);
    EXPECT_EQ(location->value(QStringLiteral("Latitude")).toDouble(), 37.3318);
    EXPECT_EQ(location->value(QStringLiteral("Longitude")).toDouble(), -122.0312);
}

TEST(VideoFileTest, CoverArtOfAudioFiles) {
    ensureTestApp();
    // Both containers must yield the same tags and picture; the name is streamed into each message
    // to tell which one failed.
    for (const char* name : {"cover.m4a", "id3.mp3"}) {
        const THMetadata metadata(*assetFor(files().file(QString::fromLatin1(name))));
        ASSERT_TRUE(metadata.artwork()) << name;
        EXPECT_EQ(metadata.artwork()->size(), QSize(64, 48)) << name;
        EXPECT_EQ(metadata.title(), QStringLiteral("Song")) << name;
        EXPECT_EQ(metadata.artist(), QStringLiteral("Band")) << name;
        EXPECT_EQ(metadata.albumName(), QStringLiteral("Record")) << name;
        // The picture is also listed as a row, besides having its own accessor.
        EXPECT_TRUE(rowTitles(metadata.dataList()).contains(QStringLiteral("artwork"))) << name;
    }
}

TEST(VideoFileTest, DurationIsTruncated) {
    const Video video(*assetFor(files().file(QStringLiteral("long.mov"))), true);
    // Any length from 59 up to just under 60 seconds gives 59; rounding could turn it into
    // 00:01:00.
    EXPECT_EQ(video.duration(), 59);
    EXPECT_EQ(video.durationText(), QStringLiteral("00:00:59"));
}

TEST(VideoFileTest, PosterFrameIsTheFirstFrameWithinLevelTwo) {
    const QImage poster = ImageUtil::getImageFromVideoURL(
        QUrl::fromLocalFile(files().file(QStringLiteral("phone.mov"))));
    ASSERT_FALSE(poster.isNull());
    // The size for level 2 is an upper bound on both sides, so a smaller poster passes as well.
    const QSizeF level2 = ImageCacheManager::imageSizeWith(2);
    EXPECT_LE(poster.width(), level2.width());
    EXPECT_LE(poster.height(), level2.height());
    EXPECT_LT(poster.width(), poster.height()) << "the portrait recording, turned upright";
    // A sound file has no frame to draw, which gives a null image.
    EXPECT_TRUE(ImageUtil::getImageFromVideoURL(
                    QUrl::fromLocalFile(files().file(QStringLiteral("clip.wav"))))
                    .isNull());
}

TEST(VideoFilesTest, ReportOfALocatedMovie) {
    ensureTestApp();
    const Report report = reportOf(files().file(QStringLiteral("phone.mov")));
    ASSERT_TRUE(report.ok()) << ReadErrors::text(report.model.error).toStdString();
    const QJsonObject json = report.json;
    EXPECT_EQ(json.value(QStringLiteral("kind")).toString(), QStringLiteral("video"));
    EXPECT_EQ(json.value(QStringLiteral("name")).toString(), QStringLiteral("phone.mov"));
    EXPECT_EQ(json.value(QStringLiteral("frameSizeText")).toString(),
              QStringLiteral("1080 × 1920"));
    EXPECT_EQ(json.value(QStringLiteral("durationText")).toString(), QStringLiteral("00:00:01"));
    // The text depends on the process time zone, so only its presence is checked here.
    EXPECT_FALSE(json.value(QStringLiteral("creationDateText")).toString().isEmpty());
    const QJsonObject coordinate = json.value(QStringLiteral("coordinate")).toObject();
    EXPECT_EQ(coordinate.value(QStringLiteral("latitude")).toDouble(), 37.3318);
    EXPECT_EQ(coordinate.value(QStringLiteral("longitude")).toDouble(), -122.0312);
    const QJsonArray rows = json.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(rows[0].toObject().value(QStringLiteral("key")).toString(),
              QStringLiteral("location"));
    // For a valid position this row's value is an object with capitalised keys, unlike the
    // lower-case ones under "coordinate". An invalid position puts a string here instead.
    EXPECT_EQ(rows[0]
                  .toObject()
                  .value(QStringLiteral("value"))
                  .toObject()
                  .value(QStringLiteral("Latitude"))
                  .toDouble(),
              37.3318);
    EXPECT_EQ(rows[3].toObject().value(QStringLiteral("value")).toString(),
              QStringLiteral("30.0 FPS"));
    EXPECT_TRUE(report.text.contains(QStringLiteral("37° 19′ 54.480″ N")));
}

TEST(VideoFilesTest, UnreadableFileShowsTheEmptyVideo) {
    ensureTestApp();
    // Two ways to be unreadable: 3000 bytes that form no movie, and a file of no bytes at all.
    for (const QString& file :
         {files().withBytes(QStringLiteral("garbage.mp4"), QByteArray(3000, '\x07')),
          files().withBytes(QStringLiteral("zero.mov"), QByteArray())}) {
        const Report report = reportOf(file);
        EXPECT_FALSE(report.ok());
        // A failed load still yields a complete page, with each figure at zero.
        const QJsonObject json = report.json;
        EXPECT_EQ(json.value(QStringLiteral("fileSizeText")).toString(), QStringLiteral("0 B"));
        EXPECT_EQ(json.value(QStringLiteral("frameSizeText")).toString(), QStringLiteral("0 × 0"));
        EXPECT_EQ(json.value(QStringLiteral("durationText")).toString(),
                  QStringLiteral("00:00:00"));
        EXPECT_EQ(json.value(QStringLiteral("name")).toString(), QString());
        const QJsonArray rows = json.value(QStringLiteral("rows")).toArray();
        // Without metadata or a position, only the frame rate row remains.
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].toObject().value(QStringLiteral("value")).toString(),
                  QStringLiteral("0.0 FPS"));
        // Starting from None shows that the call itself reported the failure.
        ReadError error = ReadError::None;
        EXPECT_TRUE(ImageUtil::getImageFromVideoURL(QUrl::fromLocalFile(file),
                                                    ImageCacheManager::imageSizeWith(2), &error)
                        .isNull());
        EXPECT_NE(error, ReadError::None);
    }
}

TEST(VideoFilesTest, CommandLineJsonAndPoster) {
    ensureTestApp();
    const QString movie = files().file(QStringLiteral("phone.mov"));
    const QString broken = files().withBytes(QStringLiteral("broken.mp4"), QByteArray(512, '\x11'));
    QProcess json;
    // The real program runs on one good and one broken file, so a failure must not stop the other
    // page from being printed.
    json.start(QStringLiteral(LUMIVANT_BINARY), {QStringLiteral("--json"), movie, broken});
    ASSERT_TRUE(json.waitForFinished(60000));
    EXPECT_EQ(json.exitCode(), 1) << "one file did not load";
    // Output that isn't valid JSON parses to an empty array and is caught by the size check.
    const QJsonArray pages = QJsonDocument::fromJson(json.readAllStandardOutput()).array();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].toObject().value(QStringLiteral("kind")).toString(),
              QStringLiteral("video"));
    EXPECT_EQ(pages[0].toObject().value(QStringLiteral("frameSizeText")).toString(),
              QStringLiteral("1080 × 1920"));
    // The error key marks a failed page; a loaded one leaves it out.
    EXPECT_FALSE(pages[0].toObject().contains(QStringLiteral("error")));
    EXPECT_EQ(pages[1].toObject().value(QStringLiteral("frameSizeText")).toString(),
              QStringLiteral("0 × 0"));
    EXPECT_TRUE(pages[1].toObject().contains(QStringLiteral("error")));

    const QString out = files().path(QStringLiteral("poster.png"));
    QProcess thumbnail;
    // The arguments after the option are the size, the source movie and the PNG to write.
    thumbnail.start(QStringLiteral(LUMIVANT_BINARY),
                    {QStringLiteral("--thumbnail"), QStringLiteral("600"), movie, out});
    ASSERT_TRUE(thumbnail.waitForFinished(60000));
    EXPECT_EQ(thumbnail.exitCode(), 0);
    const QImage poster(out);
    const QSizeF level2 = ImageCacheManager::imageSizeWith(2);
    EXPECT_FALSE(poster.isNull());
    EXPECT_LE(poster.width(), level2.width());
    EXPECT_LE(poster.height(), level2.height());
}

// An audio file's page tells its sound (codec, sample rate, channels, bit rate, duration) and
// nothing of frames, on the page, in the printed text, the JSON and the copied text.
TEST(VideoFilesTest, AudioPagesTellTheSound) {
    ensureTestApp();
    // Labels and values such as "Stereo" are compared as English text, so the language is fixed
    // first.
    Localizer::install(QStringLiteral("en"));
    const struct {
        const char* file;
        const char* codec;
        int sampleRate;
        int channels;
        const char* rate;    // the sample rate row
        const char* channel; // the channels row
        // Patterns allow for encoders whose rate varies. The PCM rate is exact: 22050 × 2 channels
        // × 16 bits = 705600 b/s, shown as 706 kb/s.
        const char* bitRate; // the bit rate row, a pattern
    } cases[] = {
        {"tone.mp3", "MP3", 44100, 2, "44.1 kHz", "Stereo", "^128 kb/s$"},
        {"tone.m4a", "AAC", 48000, 1, "48 kHz", "Mono", "^[4-9]\\d kb/s$"},
        {"tone.flac", "FLAC", 48000, 6, "48 kHz", "5.1", "^\\d+ kb/s$"},
        {"tone.wav", "PCM 16-bit", 22050, 2, "22.05 kHz", "Stereo", "^706 kb/s$"},
        {"tone.opus", "Opus", 48000, 2, "48 kHz", "Stereo", "^\\d+ kb/s$"},
    };
    for (const auto& c : cases) {
        // Names the file in every failure message of this pass.
        SCOPED_TRACE(c.file);
        const Report report = reportOf(files().file(QString::fromLatin1(c.file)));
        ASSERT_TRUE(report.ok());
        // The request asked for a video page, so this flag is what tells the sound page apart.
        ASSERT_TRUE(report.model.video.audio);
        EXPECT_TRUE(report.model.player.sound);

        const QJsonObject& json = report.json;
        EXPECT_EQ(json.value(QStringLiteral("codec")).toString(), QLatin1String(c.codec));
        EXPECT_EQ(json.value(QStringLiteral("sampleRate")).toInt(), c.sampleRate);
        EXPECT_EQ(json.value(QStringLiteral("channels")).toInt(), c.channels);
        EXPECT_GT(json.value(QStringLiteral("bitRate")).toDouble(), 0);
        EXPECT_EQ(json.value(QStringLiteral("durationText")).toString(),
                  QStringLiteral("00:00:01"));
        EXPECT_FALSE(json.contains(QStringLiteral("frameSizeText")));
        EXPECT_FALSE(json.contains(QStringLiteral("fps")));

        // The sound rows, where a video has its frame rate.
        QStringList values;
        for (const QJsonValue& row : json.value(QStringLiteral("rows")).toArray())
            values.append(row.toObject().value(QStringLiteral("value")).toString());
        // More rows may follow; only the first three are fixed, in the order sample rate,
        // channels, bit rate.
        ASSERT_GE(values.size(), 3);
        EXPECT_EQ(values[0], QLatin1String(c.rate));
        EXPECT_EQ(values[1], QLatin1String(c.channel));
        EXPECT_TRUE(QRegularExpression(QLatin1String(c.bitRate)).match(values[2]).hasMatch())
            << values[2].toStdString();

        // Printed and copied text are checked alike for the sound labels and against frame
        // wording.
        for (const QString& text : {report.text, PageText::copyText(report.model)}) {
            EXPECT_TRUE(text.contains(QStringLiteral("Codec: ") + QLatin1String(c.codec)))
                << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Sample rate: ") + QLatin1String(c.rate)));
            EXPECT_TRUE(text.contains(QStringLiteral("Channels: ") + QLatin1String(c.channel)));
            EXPECT_TRUE(text.contains(QStringLiteral("Bit rate: ")));
            EXPECT_FALSE(text.contains(QStringLiteral("Frame"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("FPS"))) << text.toStdString();
        }
    }

    // A movie with sound keeps its frame figures and says nothing of a codec.
    const Report movie = reportOf(files().file(QStringLiteral("clip.mp4")));
    // The two flags differ here: the player has sound, yet the page is not an audio page.
    EXPECT_FALSE(movie.model.video.audio);
    EXPECT_TRUE(movie.model.player.sound);
    EXPECT_EQ(movie.json.value(QStringLiteral("frameSizeText")).toString(),
              QStringLiteral("160 × 120"));
    EXPECT_FALSE(movie.json.contains(QStringLiteral("codec")));
    EXPECT_TRUE(movie.text.contains(QStringLiteral("25.0 FPS")));
}

// A position out of range draws no map and its rows say so, as on an image page.
TEST(VideoFilesTest, LocationOutOfRangeIsAnInvalidPosition) {
    ensureTestApp();
    Localizer::install(QStringLiteral("en"));
    const Report report = reportOf(files().file(QStringLiteral("offmap.mov")));
    ASSERT_TRUE(report.ok());
    // The file loads normally; only its position is refused, so neither the located flag nor a map
    // location is set.
    EXPECT_FALSE(report.model.located);
    EXPECT_FALSE(report.model.mapLocation);
    EXPECT_FALSE(report.json.value(QStringLiteral("coordinate"))
                     .toObject()
                     .value(QStringLiteral("valid"))
                     .toBool());
    const QJsonArray rows = report.json.value(QStringLiteral("rows")).toArray();
    ASSERT_GE(rows.size(), 3);
    // Location, latitude and longitude each carry the note. The location value must be a string
    // here, not the object a valid position gives.
    for (int i = 0; i < 3; ++i) {
        const QJsonValue value = rows[i].toObject().value(QStringLiteral("value"));
        ASSERT_TRUE(value.isString()) << i;
        EXPECT_TRUE(value.toString().endsWith(QStringLiteral(" (invalid position)")))
            << value.toString().toStdString();
    }
    // 95 degrees lies beyond the 90 degree limit of latitude, yet the figure is still written out
    // ahead of the note.
    EXPECT_TRUE(rows[1]
                    .toObject()
                    .value(QStringLiteral("value"))
                    .toString()
                    .startsWith(QStringLiteral("95° 0′ 0.000″ N")));
    // The window's rows are the page's: the same notes, and no map value left among them.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(report.model.nodes[i].value().toString(),
                  rows[i].toObject().value(QStringLiteral("value")).toString());
    EXPECT_TRUE(report.text.contains(QStringLiteral("(invalid position)")));
    // A refused position gets no address line either.
    EXPECT_FALSE(report.text.contains(QStringLiteral("Address")));
}
