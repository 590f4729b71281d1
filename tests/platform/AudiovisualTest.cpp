/*
 * Checks the AVAsset classes against movie and sound files from one shared fixture: reading tracks
 * and metadata, taking a still frame, and exporting to a new movie. An asset is made from a local
 * file URL, then asked directly or handed to an image generator or an export session. Loading and
 * exporting finish on a callback, so those tests block on a promise before they look at the
 * result. Damaged, disguised and oversized inputs are built by changing or writing bytes in the
 * same fixture folder, so output names must not clash between tests.
 */
#include "MovieFixtures.h"
#include "platform/AVAsset.h"
#include "platform/AVAssetExportSession.h"
#include "platform/AVAssetImageGenerator.h"
#include "platform/AVFoundationKeys.h"

#include <QColor>
#include <QFileInfo>
#include <QTcpServer>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <future>

namespace {

std::shared_ptr<AVAsset> assetFor(const QString& path) {
    return AVAsset::assetWithURL(QUrl::fromLocalFile(path));
}

// Gives a copy of the first item with this common key, or nullopt when there is none. A later
// duplicate goes unnoticed, so a test that needs the full set must walk commonMetadata() itself.
std::optional<AVMetadataItem> commonItem(const AVAsset& asset, const QString& commonKey) {
    for (const AVMetadataItem& item : asset.commonMetadata())
        if (item.commonKey() == commonKey)
            return item;
    return std::nullopt;
}

// Packs four characters big-endian, first one highest: "covr" is 63 6F 76 72 and becomes
// 0x636F7672. The cast to uchar matters for codes that begin with 0xA9, because a signed char
// would sign-extend and set the bits above it. The string must hold at least four bytes.
quint32 atom(const char* code) {
    const auto* c = reinterpret_cast<const uchar*>(code);
    return (quint32(c[0]) << 24) | (quint32(c[1]) << 16) | (quint32(c[2]) << 8) | c[3];
}

MovieFixtures& files() {
    return MovieFixtures::shared();
}

} // namespace

TEST(AVAssetTest, PhoneRecordingGivesTracksRotationAndQuickTimeMetadata) {
    const auto asset = assetFor(files().file(QStringLiteral("phone.mov")));
    ASSERT_TRUE(asset->isReadable()) << asset->errorString().toStdString();

    const QList<AVAssetTrack> tracks = asset->tracks();
    // Stops the test here on a wrong count, because the lines below index both tracks.
    ASSERT_EQ(tracks.size(), 2);
    EXPECT_EQ(tracks[0].mediaType(), AVMediaTypeVideo);
    EXPECT_EQ(tracks[1].mediaType(), AVMediaTypeAudio);
    EXPECT_EQ(tracks[0].naturalSize(), QSizeF(1920, 1080));
    // 30000/1001 is about 29.970, and the tolerance of 0.01 is tight enough to reject a rate
    // rounded to 30.
    EXPECT_NEAR(tracks[0].nominalFrameRate(), 29.97, 0.01);
    EXPECT_GT(tracks[0].estimatedDataRate(), 0);
    EXPECT_GT(tracks[1].estimatedDataRate(), 0);
    EXPECT_NEAR(CMTimeGetSeconds(tracks[0].timeRange().duration), 1.0, 0.05);
    // A quarter turn: the landscape frame maps onto a portrait one.
    const QRectF turned = tracks[0].preferredTransform().mapRect(QRectF(0, 0, 1920, 1080));
    // mapRect gives an upright bounding rectangle and only its size is compared, so this holds for
    // a turn in either direction and for any translation in the transform.
    EXPECT_EQ(turned.size(), QSizeF(1080, 1920));
    EXPECT_EQ(tracks[1].naturalSize(), QSizeF(0, 0));
    EXPECT_EQ(asset->tracksWithMediaType(AVMediaTypeVideo).size(), 1);
    EXPECT_NEAR(CMTimeGetSeconds(asset->duration()), 1.0, 0.05);

    EXPECT_TRUE(asset->availableMetadataFormats().contains(AVMetadataFormatQuickTimeMetadata));
    // One expected item: the format-neutral name it is looked up by, the key as the file stores
    // it, and the text exactly as written.
    struct Expected {
        const char* commonKey;
        const char* key;
        const char* value;
    };
    for (const Expected& e :
         {Expected{"make", "com.apple.quicktime.make", "Lumen"},
          Expected{"model", "com.apple.quicktime.model", "Lumen Pocket 11"},
          Expected{"software", "com.apple.quicktime.software", "12.1.2"},
          Expected{"creationDate", "com.apple.quicktime.creationdate", "2019-05-01T10:00:00+0800"},
          Expected{"location", "com.apple.quicktime.location.ISO6709",
                   "+37.3318-122.0312+010.000/"}}) {
        const auto item = commonItem(*asset, QString::fromLatin1(e.commonKey));
        ASSERT_TRUE(item) << e.commonKey;
        EXPECT_EQ(item->key().toString(), QString::fromLatin1(e.key));
        EXPECT_EQ(item->keySpace(), AVMetadataKeySpaceQuickTimeMetadata);
        EXPECT_EQ(item->stringValue(), QString::fromLatin1(e.value));
        // A text item answers only as text. The number and data forms stay empty instead of being
        // converted from the string.
        EXPECT_FALSE(item->numberValue());
        EXPECT_FALSE(item->dataValue());
    }
    // The creation date comes as a date.
    const auto created = asset->creationDate();
    ASSERT_TRUE(created);
    // 10:00 at +08:00 is 02:00 UTC. QDateTime compares instants, so the two sides need not carry
    // the same offset.
    EXPECT_EQ(created->value().toDateTime(),
              QDateTime::fromString(QStringLiteral("2019-05-01T02:00:00Z"), Qt::ISODate));
}

TEST(AVAssetTest, UserDataAtomsKeepTheirFourCharacterCodes) {
    const auto asset = assetFor(files().file(QStringLiteral("udta.mov")));
    const QList<AVMetadataItem> items = asset->metadataForFormat(AVMetadataFormatQuickTimeUserData);
    const auto location = commonItem(*asset, AVMetadataCommonKeyLocation);
    ASSERT_TRUE(location);
    // User data keys are numbers, not the reverse-domain strings of the phone recording, so the
    // key is read with toUInt() and compared with the packed code.
    EXPECT_EQ(location->key().toUInt(), atom("\xA9xyz"));
    EXPECT_EQ(location->keySpace(), AVMetadataKeySpaceQuickTimeUserData);
    EXPECT_EQ(location->stringValue(), QStringLiteral("+37.3318-122.0312+010.000/"));
    const auto title = commonItem(*asset, AVMetadataCommonKeyTitle);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->key().toUInt(), atom("\xA9nam"));
    EXPECT_EQ(title->stringValue(), QStringLiteral("Harbour walk"));
    EXPECT_FALSE(items.isEmpty());
}

TEST(AVAssetTest, ITunesAtomsWithCoverArt) {
    const auto asset = assetFor(files().file(QStringLiteral("cover.m4a")));
    // Compares the whole list: a second format reported for this file would fail here.
    EXPECT_EQ(asset->availableMetadataFormats(), QStringList{AVMetadataFormatiTunesMetadata});
    EXPECT_TRUE(asset->tracksWithMediaType(AVMediaTypeVideo).isEmpty()) << "cover art is no track";
    const auto artwork = commonItem(*asset, AVMetadataCommonKeyArtwork);
    ASSERT_TRUE(artwork);
    EXPECT_EQ(artwork->key().toUInt(), atom("covr"));
    EXPECT_EQ(artwork->keySpace(), AVMetadataKeySpaceiTunes);
    EXPECT_EQ(artwork->dataType(), QStringLiteral("image/png"));
    ASSERT_TRUE(artwork->dataValue());
    // The payload must be the image file itself, starting with the PNG signature, with no atom
    // header left in front of it.
    EXPECT_TRUE(artwork->dataValue()->startsWith("\x89PNG"));
    EXPECT_FALSE(artwork->stringValue());
    EXPECT_EQ(commonItem(*asset, AVMetadataCommonKeyAlbumName)->stringValue(),
              QStringLiteral("Record"));
    // The code is split into two literals because a hex escape takes every hex digit that follows.
    // Written in one piece, the A of ART would be read as part of the escape. The x and n after
    // the other 0xA9 codes are not hex digits, so those need no split.
    EXPECT_EQ(commonItem(*asset, AVMetadataCommonKeyArtist)->key().toUInt(), atom("\xA9"
                                                                                  "ART"));
}

TEST(AVAssetTest, Id3FramesOfAnMp3) {
    const auto asset = assetFor(files().file(QStringLiteral("id3.mp3")));
    EXPECT_EQ(asset->availableMetadataFormats(), QStringList{AVMetadataFormatID3Metadata});
    // Items are indexed by frame name. A repeated frame would replace the earlier one, and value()
    // on a missing name gives a default-constructed item, so an absent frame shows up as a failed
    // comparison.
    QMap<QString, AVMetadataItem> byKey;
    for (const AVMetadataItem& item : asset->metadataForFormat(AVMetadataFormatID3Metadata))
        byKey.insert(item.key().toString(), item);
    EXPECT_EQ(byKey.value(QStringLiteral("TIT2")).stringValue(), QStringLiteral("Song"));
    EXPECT_EQ(byKey.value(QStringLiteral("TIT2")).commonKey(), AVMetadataCommonKeyTitle);
    EXPECT_EQ(byKey.value(QStringLiteral("TPE1")).commonKey(), AVMetadataCommonKeyArtist);
    EXPECT_EQ(byKey.value(QStringLiteral("TALB")).commonKey(), AVMetadataCommonKeyAlbumName);
    EXPECT_EQ(byKey.value(QStringLiteral("TCOP")).stringValue(), QStringLiteral("Someone"));
    EXPECT_EQ(byKey.value(QStringLiteral("TCOP")).keySpace(), AVMetadataKeySpaceID3);
    const AVMetadataItem picture = byKey.value(QStringLiteral("APIC"));
    EXPECT_EQ(picture.commonKey(), AVMetadataCommonKeyArtwork);
    EXPECT_EQ(picture.dataType(), QStringLiteral("image/jpeg"));
    ASSERT_TRUE(picture.dataValue());
    // FF D8 is the marker that opens a JPEG, so the frame's own text fields must already be
    // stripped from the data.
    EXPECT_TRUE(picture.dataValue()->startsWith("\xFF\xD8"));
    // The embedded picture must not be counted as a second track.
    ASSERT_EQ(asset->tracks().size(), 1);
    EXPECT_EQ(asset->tracks()[0].mediaType(), AVMediaTypeAudio);
}

// The parameter is the file suffix, and the fixture is asked for "clip." plus that suffix.
class ContainerTest : public testing::TestWithParam<const char*> {};

TEST_P(ContainerTest, OpensWithTracksDurationAndPoster) {
    const QString name = QStringLiteral("clip.") + QString::fromLatin1(GetParam());
    const auto asset = assetFor(files().file(name));
    ASSERT_TRUE(asset->isReadable()) << asset->errorString().toStdString();
    EXPECT_NEAR(CMTimeGetSeconds(asset->duration()), 1.0, 0.15);
    EXPECT_FALSE(asset->tracksWithMediaType(AVMediaTypeAudio).isEmpty());
    // Taken from the asset itself, so one test body serves both film and sound-only containers: a
    // frame must come out exactly when a video track is listed.
    const bool hasVideo = !asset->tracksWithMediaType(AVMediaTypeVideo).isEmpty();
    AVAssetImageGenerator generator(asset);
    const QImage frame = generator.copyCGImageAtTime(CMTime::make(0, 1));
    EXPECT_EQ(!frame.isNull(), hasVideo);
    if (hasVideo) {
        EXPECT_GT(asset->tracksWithMediaType(AVMediaTypeVideo)[0].nominalFrameRate(), 0);
    }
}

// There is no name generator, so the tests are numbered by position. Adding a suffix at the end
// keeps the existing numbers.
INSTANTIATE_TEST_SUITE_P(EveryContainer, ContainerTest,
                         testing::Values("mp4", "mov", "3gp", "avi", "ts", "mpg", "mkv", "webm",
                                         "m4a", "mp3", "wav", "aiff", "flac", "ogg", "opus"));

// Runs one readable file and three that cannot be read: noise, an empty file and a path with
// nothing at it. All four must complete in the same way and differ only in the status they end
// with.
TEST(AVAssetTest, LoadsKeysOffTheCallingThreadWithOneCompletion) {
    for (const auto& [file, status] :
         {std::pair{files().file(QStringLiteral("udta.mov")), AVKeyValueStatus::Loaded},
          std::pair{files().withBytes(QStringLiteral("noise.mov"), QByteArray(4096, '\x5A')),
                    AVKeyValueStatus::Failed},
          std::pair{files().withBytes(QStringLiteral("empty.mp4"), QByteArray()),
                    AVKeyValueStatus::Failed},
          std::pair{files().path(QStringLiteral("missing.mov")), AVKeyValueStatus::Failed}}) {
        const auto asset = assetFor(file);
        // Creating the asset must not load anything yet. The status stays Unknown until a load is
        // asked for.
        EXPECT_EQ(asset->statusOfValueForKey(QStringLiteral("commonMetadata")),
                  AVKeyValueStatus::Unknown);
        // Both locals are captured by reference, so the wait below must finish before this loop
        // turn ends and destroys them.
        std::promise<Qt::HANDLE> done;
        int calls = 0;
        asset->loadValuesAsynchronouslyForKeys(
            {QStringLiteral("commonMetadata"), QStringLiteral("metadata")}, [&done, &calls] {
                // Counted before the promise is set: get() then orders this write ahead of the
                // read on the test's thread, so a plain int is enough.
                ++calls;
                done.set_value(QThread::currentThreadId());
            });
        // Waits for the callback and compares the thread it ran on with this one. Two keys were
        // requested, but the next line accepts a single call.
        EXPECT_NE(done.get_future().get(), QThread::currentThreadId());
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(asset->statusOfValueForKey(QStringLiteral("commonMetadata")), status)
            << file.toStdString();
        // This key was not in the request, yet it shares the outcome of the load.
        EXPECT_EQ(asset->statusOfValueForKey(QStringLiteral("availableMetadataFormats")), status);
        // An unknown key reports Failed even when the file itself loaded well.
        EXPECT_EQ(asset->statusOfValueForKey(QStringLiteral("noSuchKey")),
                  AVKeyValueStatus::Failed);
        if (status == AVKeyValueStatus::Failed) {
            EXPECT_TRUE(asset->tracks().isEmpty());
            EXPECT_TRUE(asset->commonMetadata().isEmpty());
            // A failed asset has no numeric duration, which keeps it distinct from a movie of zero
            // length.
            EXPECT_FALSE(asset->duration().isNumeric());
        }
    }
}

TEST(AVAssetTest, DamagedFilesFailWithoutCrashing) {
    // The first file keeps only 600 bytes of the recording, the second keeps half of the clip, so
    // the cut falls at very different depths.
    const QString truncatedHead =
        files().truncated(QStringLiteral("phone.mov"), 600, QStringLiteral("head.mov"));
    const QString truncatedTail = files().truncated(
        QStringLiteral("clip.mp4"), QFileInfo(files().file(QStringLiteral("clip.mp4"))).size() / 2,
        QStringLiteral("half.mp4"));
    for (const QString& file : {truncatedHead, truncatedTail}) {
        const auto asset = assetFor(file);
        // Whether a damaged file opens is the demuxer's call; it must answer, not crash.
        asset->tracks();
        asset->metadata();
        AVAssetImageGenerator generator(asset);
        generator.copyCGImageAtTime(CMTime::make(0, 1));
    }
    // Only the short head has a fixed answer. The half file may or may not open, so nothing is
    // asserted about it.
    EXPECT_FALSE(assetFor(truncatedHead)->isReadable());
}

TEST(AVAssetTest, PlaylistsReachNoNetwork) {
    // An HLS playlist is an audio/* file; the media it names must not be fetched.
    QTcpServer server;
    // With no port given the system picks a free one, which is then written into the playlist.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString playlist = files().withBytes(
        QStringLiteral("list.m3u8"), QStringLiteral("#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,"
                                                    "\nhttp://127.0.0.1:%1/a.ts\n#EXT-X-ENDLIST\n")
                                         .arg(server.serverPort())
                                         .toUtf8());
    const auto asset = assetFor(playlist);
    asset->tracks();
    AVAssetImageGenerator(asset).copyCGImageAtTime(CMTime::make(0, 1));
    // The system queues a connection made during the calls above even though nobody accepted it
    // yet, so this wait also sees one that came earlier. The 200 ms leave room for a late one.
    EXPECT_FALSE(server.waitForNewConnection(200));
}

TEST(AVAssetTest, PlaylistsAndFileListsAreNotMediaFiles) {
    // Text files that name another local movie: opening them must not show that movie.
    const QString clip = files().file(QStringLiteral("clip.mov"));
    // Both lists carry a movie's suffix, so they can only be told apart by their content.
    const QString hls =
        files().withBytes(QStringLiteral("hls.mp4"),
                          "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" +
                              QUrl::fromLocalFile(clip).toEncoded() + "\n#EXT-X-ENDLIST\n");
    const QString concat = files().withBytes(
        QStringLiteral("concat.mov"), "ffconcat version 1.0\nfile '" + clip.toUtf8() + "'\n");
    for (const QString& list : {hls, concat}) {
        SCOPED_TRACE(list.toStdString());
        const auto asset = assetFor(list);
        EXPECT_FALSE(asset->isReadable());
        EXPECT_EQ(asset->readError(), ReadError::NotMediaFile);
        EXPECT_TRUE(asset->tracks().isEmpty());
        ReadError error = ReadError::None;
        // The generator must pass on the same reason as the asset, not a general decoding error.
        EXPECT_TRUE(AVAssetImageGenerator(asset)
                        .copyCGImageAtTime(CMTime::make(0, 1), nullptr, &error)
                        .isNull());
        EXPECT_EQ(error, ReadError::NotMediaFile);
    }
    // The clip opens when addressed directly, which shows that the lists were refused for what
    // they are and not because their target is bad.
    EXPECT_TRUE(assetFor(clip)->isReadable());
}

TEST(AVAssetImageGeneratorTest, FramesAboveThePixelCapAreNotDecoded) {
    const QString big = files().file(QStringLiteral("bigframe.mov"));
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    // The same movie with a sample description that understates the frame as 64 x 32: the
    // decoder must hold the cap for the size it finds in the frame.
    const qsizetype stsd = bytes.indexOf("stsd");
    // indexOf gives -1 when the box is not found. Without this stop the offsets below would point
    // at the wrong bytes.
    ASSERT_GT(stsd, 0);
    // Box header (8), version and flags (4), entry count (4); in the entry the width and
    // height follow 32 bytes of header.
    const qsizetype width = stsd - 4 + 16 + 32;
    // The found position is that of the type, four bytes after the box starts. With "stsd" at 500
    // the box starts at 496, its first entry at 512, the width at 544 and the height at 546. Both
    // are 16-bit big-endian, hence 0, 64 and 0, 32. Overwriting in place keeps the file's length
    // and its other offsets valid.
    bytes[width] = 0;
    bytes[width + 1] = 64;
    bytes[width + 2] = 0;
    bytes[width + 3] = 32;
    const QString understated = files().withBytes(QStringLiteral("understated.mov"), bytes);

    for (const QString& path : {big, understated}) {
        SCOPED_TRACE(path.toStdString());
        AVAssetImageGenerator generator(assetFor(path));
        generator.setMaximumSize(QSizeF(100, 100));
        // The cap applies to the frame as stored, not to the picture returned: 100 x 50 is only
        // 5,000 pixels, far below the limit, and the request must still be refused.
        generator.setMaximumPixelCount(1'000'000);
        ReadError error = ReadError::None;
        EXPECT_TRUE(generator.copyCGImageAtTime(CMTime::make(0, 1), nullptr, &error).isNull());
        // Some error must be set, but which one is left open for the two files.
        EXPECT_NE(error, ReadError::None);
    }
    AVAssetImageGenerator generator(assetFor(big));
    generator.setMaximumSize(QSizeF(100, 100));
    // The counterpart to the loop: the same file and size with a higher cap give a picture, so the
    // refusals above come from the cap.
    generator.setMaximumPixelCount(2'000'000);
    EXPECT_EQ(generator.copyCGImageAtTime(CMTime::make(0, 1)).size(), QSize(100, 50));
}

TEST(AVAssetImageGeneratorTest, FirstFrameWithinTheMaximumSizeWithoutRotation) {
    {
        const auto asset = assetFor(files().file(QStringLiteral("firstframe.mp4")));
        AVAssetImageGenerator generator(asset);
        generator.setMaximumSize(QSizeF(200, 158));
        CMTime actual;
        const QImage frame = generator.copyCGImageAtTime(CMTime::make(0, 600), &actual);
        ASSERT_FALSE(frame.isNull());
        // The width reaches its limit first. The height follows from the frame's shape and stays
        // under 158, so the picture is not stretched to fill the box.
        EXPECT_EQ(frame.size(), QSize(200, 113));
        const QColor centre = frame.pixelColor(frame.width() / 2, frame.height() / 2);
        // Loose bounds instead of exact red, because lossy video coding and colour conversion
        // shift the values a little.
        EXPECT_GT(centre.red(), 200) << "the first frame is the red one";
        EXPECT_LT(centre.blue(), 60);
        EXPECT_EQ(CMTimeGetSeconds(actual), 0.0);
    }
    {
        // The portrait recording keeps its stored landscape frame.
        AVAssetImageGenerator generator(assetFor(files().file(QStringLiteral("phone.mov"))));
        generator.setMaximumSize(QSizeF(600, 474));
        // 1920 x 1080 scales by the smaller of 600/1920 and 474/1080, which is 0.3125, giving 600
        // x 337.5 and so 338. With the rotation applied the height would limit instead, and the
        // result would be about 267 x 474.
        EXPECT_EQ(generator.copyCGImageAtTime(CMTime::make(0, 1)).size(), QSize(600, 338));
    }
    {
        AVAssetImageGenerator generator(assetFor(files().file(QStringLiteral("clip.m4a"))));
        ReadError error = ReadError::None;
        EXPECT_TRUE(generator.copyCGImageAtTime(CMTime::make(0, 1), nullptr, &error).isNull());
        // A sound file is readable but has nothing to show, and it gets an error of its own for
        // that.
        EXPECT_EQ(error, ReadError::NoVideoTrack);
    }
}

namespace {

// Exports to a QuickTime movie and returns once the completion handler has run, so callers can
// read the final status at once. The wait has no timeout: the handler must also be called after a
// failure or a cancel, or the test hangs. The wait also keeps the promise alive for the handler
// that refers to it.
std::shared_ptr<AVAssetExportSession> runExport(const QString& source, const QString& target,
                                                bool cancelFirst = false) {
    auto session =
        AVAssetExportSession::initWithAsset(assetFor(source), AVAssetExportPresetHighestQuality);
    session->setOutputURL(QUrl::fromLocalFile(target));
    session->setOutputFileType(AVFileTypeQuickTimeMovie);
    // Cancels before the export starts, so the outcome does not depend on how fast the copy runs.
    if (cancelFirst)
        session->cancelExport();
    std::promise<void> done;
    session->exportAsynchronouslyWithCompletionHandler([&done] { done.set_value(); });
    done.get_future().wait();
    return session;
}

} // namespace

TEST(AVAssetExportSessionTest, CopiesStreamsRotationAndMetadataIntoAQuickTimeMovie) {
    const QString target = files().path(QStringLiteral("exported.mov"));
    // An export fails when its target exists, so a file left from an earlier run has to go first.
    QFile::remove(target);
    const auto session = runExport(files().file(QStringLiteral("phone.mov")), target);
    ASSERT_EQ(session->status(), AVAssetExportSessionStatus::Completed)
        << session->error().toStdString();

    const auto copy = assetFor(target);
    const auto original = assetFor(files().file(QStringLiteral("phone.mov")));
    EXPECT_TRUE(copy->formatName().startsWith(QLatin1String("mov")));
    ASSERT_EQ(copy->tracks().size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Tracks are compared by index, so the copy must also keep their order.
        EXPECT_EQ(copy->tracks()[i].codecName(), original->tracks()[i].codecName())
            << "no re-encoding";
        EXPECT_EQ(copy->tracks()[i].preferredTransform(),
                  original->tracks()[i].preferredTransform());
    }
    EXPECT_EQ(commonItem(*copy, AVMetadataCommonKeyMake)->stringValue(), QStringLiteral("Lumen"));
    EXPECT_EQ(commonItem(*copy, AVMetadataCommonKeyLocation)->stringValue(),
              QStringLiteral("+37.3318-122.0312+010.000/"));
    // Stream copy: the frame data is the same size (give or take the container).
    EXPECT_NEAR(double(QFileInfo(target).size()),
                double(QFileInfo(files().file(QStringLiteral("phone.mov"))).size()), 4096.0);
}

TEST(AVAssetExportSessionTest, MetadataListReplacesTheSourcesMetadata) {
    const QString target = files().path(QStringLiteral("titled.mov"));
    QFile::remove(target);
    auto session = AVAssetExportSession::initWithAsset(
        assetFor(files().file(QStringLiteral("phone.mov"))), AVAssetExportPresetHighestQuality);
    // The order of the list is checked too, with the QuickTime type first.
    EXPECT_EQ(session->compatibleFileTypes(),
              QStringList({AVFileTypeQuickTimeMovie, AVFileTypeSourceContainer}));
    session->setOutputURL(QUrl::fromLocalFile(target));
    session->setOutputFileType(AVFileTypeQuickTimeMovie);
    // Set before the export starts, which is why this test drives the session itself instead of
    // calling runExport. The list replaces the source's metadata and is not merged with it.
    session->setMetadata({AVMetadataItem(QStringLiteral("com.apple.quicktime.title"),
                                         AVMetadataKeySpaceQuickTimeMetadata,
                                         AVMetadataCommonKeyTitle, QStringLiteral("Harbour"))});
    std::promise<void> done;
    session->exportAsynchronouslyWithCompletionHandler([&done] { done.set_value(); });
    done.get_future().wait();
    ASSERT_EQ(session->status(), AVAssetExportSessionStatus::Completed)
        << session->error().toStdString();
    EXPECT_EQ(session->progress(), 1.0f);
    const auto copy = assetFor(target);
    QStringList common;
    for (const AVMetadataItem& item : copy->commonMetadata())
        common.append(item.commonKey());
    // Compares every common key in the copy, so an item carried over from the source fails here,
    // and so would one added while writing.
    EXPECT_EQ(common, QStringList({AVMetadataCommonKeyTitle})) << "no make, model or location";
    EXPECT_EQ(commonItem(*copy, AVMetadataCommonKeyTitle)->stringValue(),
              QStringLiteral("Harbour"));
}

TEST(AVAssetExportSessionTest, FailsWithoutLeavingOrReplacingFiles) {
    // 2048 identical bytes form no container, so the export fails on its source and must not
    // create the target.
    const QString broken =
        files().withBytes(QStringLiteral("broken.mov"), QByteArray(2048, '\x01'));
    const QString target = files().path(QStringLiteral("from-broken.mov"));
    EXPECT_EQ(runExport(broken, target)->status(), AVAssetExportSessionStatus::Failed);
    EXPECT_FALSE(QFileInfo::exists(target));

    const QString existing =
        files().withBytes(QStringLiteral("existing.mov"), QByteArray("keep me"));
    // Here the source is good and the target is the obstacle: the export must fail and leave the
    // bytes already there untouched.
    const auto session = runExport(files().file(QStringLiteral("udta.mov")), existing);
    EXPECT_EQ(session->status(), AVAssetExportSessionStatus::Failed);
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));
    // No partial files are left in the folder.
    EXPECT_TRUE(QDir(files().dir())
                    .entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden)
                    .isEmpty());

    // An unknown preset gives no session at all. The unreadable source above still got one and
    // failed only when exported, so callers have two kinds of failure to handle.
    EXPECT_EQ(
        AVAssetExportSession::initWithAsset(assetFor(existing), QStringLiteral("NoSuchPreset")),
        nullptr);

    const QString cancelled = files().path(QStringLiteral("cancelled.mov"));
    // A cancelled session ends as Cancelled, not Failed, and leaves no file at the target.
    EXPECT_EQ(runExport(files().file(QStringLiteral("udta.mov")), cancelled, true)->status(),
              AVAssetExportSessionStatus::Cancelled);
    EXPECT_FALSE(QFileInfo::exists(cancelled));
}
