#include "share/VideoStripper.h"
#include "ImageFixtures.h"
#include "MovieFixtures.h"
#include "StripChecks.h"
#include "TestApp.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using namespace StripChecks;

std::string joined(const QStringList& list) {
    return list.join(QLatin1Char('\n')).toStdString();
}

MovieFixtures& movies() {
    return MovieFixtures::shared();
}

// A camera's telemetry track: GPMF with one GPS fix (37.3318 N, 122.0312 W, 10 m), the
// kind of timed metadata exiftool -ee reads from a movie.
QString telemetry() {
    const auto klv = [](const char* key, char type, int size, int repeat, const QByteArray& data) {
        QByteArray out(key, 4);
        out.append(type).append(char(size));
        out.append(char(repeat >> 8)).append(char(repeat & 0xFF));
        out.append(data);
        out.append((4 - data.size() % 4) % 4, '\0');
        return out;
    };
    const auto big32 = [](QList<qint32> values) {
        QByteArray out;
        for (qint32 v : values) {
            const quint32 be = qToBigEndian(quint32(v));
            out.append(reinterpret_cast<const char*>(&be), 4);
        }
        return out;
    };
    const QByteArray stream = klv("SCAL", 'l', 4, 5, big32({10000000, 10000000, 1000, 1000, 100})) +
                              klv("GPSF", 'L', 4, 1, big32({3})) +
                              klv("GPS5", 'l', 20, 1, big32({373318000, -1220312000, 10000, 0, 0}));
    const QByteArray device =
        klv("DVNM", 'c', 1, 6, "Camera") + klv("STRM", 0, 1, int(stream.size()), stream);
    return movies().withBytes(QStringLiteral("gpmf.bin"),
                              klv("DEVC", 0, 1, int(device.size()), device));
}

// A phone recording as it comes off the phone and a camera: turned by 90°, with make, model,
// creation dates, a location in the container and a GPS telemetry track, a subtitle track
// with the position, and chapters.
QString phoneMovie() {
    static const QString made = [] {
        if (telemetry().isEmpty() ||
            !movies()
                 .withBytes(QStringLiteral("gps.srt"),
                            "1\n00:00:00,000 --> 00:00:01,000\nGPS 37.3318 -122.0312\n")
                 .size() ||
            !movies()
                 .withBytes(QStringLiteral("chapters.txt"),
                            ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=500\n"
                            "title=Harbour\n")
                 .size())
            return QString();
        const QString plain = movies().file(QStringLiteral("clip.mov"));
        const bool ok = movies().ffmpeg(
            {QStringLiteral("-i"),
             plain,
             QStringLiteral("-f"),
             QStringLiteral("data"),
             QStringLiteral("-i"),
             QStringLiteral("gpmf.bin"),
             QStringLiteral("-i"),
             QStringLiteral("gps.srt"),
             QStringLiteral("-f"),
             QStringLiteral("ffmetadata"),
             QStringLiteral("-i"),
             QStringLiteral("chapters.txt"),
             QStringLiteral("-map"),
             QStringLiteral("0:v"),
             QStringLiteral("-map"),
             QStringLiteral("0:a"),
             QStringLiteral("-map"),
             QStringLiteral("1"),
             QStringLiteral("-map"),
             QStringLiteral("2"),
             QStringLiteral("-map_chapters"),
             QStringLiteral("3"),
             QStringLiteral("-c"),
             QStringLiteral("copy"),
             QStringLiteral("-c:s"),
             QStringLiteral("mov_text"),
             QStringLiteral("-tag:d"),
             QStringLiteral("gpmd"),
             QStringLiteral("-metadata:s:v:0"),
             QStringLiteral("rotate=90"),
             QStringLiteral("-metadata:s:v:0"),
             QStringLiteral("handler_name=Lumen Video"),
             QStringLiteral("-metadata"),
             QStringLiteral("com.apple.quicktime.make=Lumen"),
             QStringLiteral("-metadata"),
             QStringLiteral("com.apple.quicktime.model=Lumen Pocket 11"),
             QStringLiteral("-metadata"),
             QStringLiteral("com.apple.quicktime.creationdate=2019-05-01T10:00:00+0800"),
             QStringLiteral("-metadata"),
             QStringLiteral("com.apple.quicktime.location.ISO6709=+37.3318-122.0312+010.000/"),
             QStringLiteral("-metadata"),
             QStringLiteral("creation_time=2019-05-01T02:00:00Z"),
             QStringLiteral("-movflags"),
             QStringLiteral("use_metadata_tags"),
             QStringLiteral("phone.mov")});
        return ok ? movies().path(QStringLiteral("phone.mov")) : QString();
    }();
    return made;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonObject ffprobe(const QString& path) {
    return QJsonDocument::fromJson(
               runTool(QStringLiteral("ffprobe"),
                       {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-of"),
                        QStringLiteral("json"), QStringLiteral("-show_streams"),
                        QStringLiteral("-show_format"), QStringLiteral("-show_chapters"), path}))
        .object();
}

QStringList streamTypes(const QJsonObject& probe) {
    QStringList types;
    for (const QJsonValue& stream : probe.value(QStringLiteral("streams")).toArray())
        types.append(stream.toObject().value(QStringLiteral("codec_type")).toString());
    return types;
}

double rotation(const QJsonObject& probe) {
    for (const QJsonValue& stream : probe.value(QStringLiteral("streams")).toArray()) {
        for (const QJsonValue& side :
             stream.toObject().value(QStringLiteral("side_data_list")).toArray()) {
            if (side.toObject().contains(QStringLiteral("rotation")))
                return side.toObject().value(QStringLiteral("rotation")).toDouble();
        }
    }
    return 0;
}

// Checksums of every video and audio packet, with its timing or without: equal lists mean the
// streams were copied, not encoded again. (Matroska writers shift all times by Opus' delay.)
// H.264 pictures are compared without their SEI units, as FFmpeg's own filter takes them out:
// a copy leaves out the user data in them and nothing else.
QByteArray packets(const QString& path, bool timing = true, bool h264 = true) {
    QStringList arguments = {QStringLiteral("-v"),   QStringLiteral("error"),
                             QStringLiteral("-i"),   path,
                             QStringLiteral("-map"), QStringLiteral("0:v?"),
                             QStringLiteral("-map"), QStringLiteral("0:a?"),
                             QStringLiteral("-c"),   QStringLiteral("copy")};
    if (h264)
        arguments << QStringLiteral("-bsf:v") << QStringLiteral("filter_units=remove_types=6");
    arguments << QStringLiteral("-f") << QStringLiteral("framemd5") << QStringLiteral("-");
    QByteArray list;
    for (const QByteArray& line : runTool(QStringLiteral("ffmpeg"), arguments).split('\n')) {
        if (line.startsWith('#'))
            continue;
        // stream, dts, pts, duration, size, checksum
        QList<QByteArray> fields = line.split(',');
        if (!timing && fields.size() == 6)
            fields = {fields[0], fields[4], fields[5]};
        list += fields.join(',') + '\n';
    }
    return list;
}

TEST(VideoStripperTest, PhoneMovieLosesEveryTraceButKeepsItsPicturesSoundAndRotation) {
    ensureTestApp();
    const QString source = phoneMovie();
    ASSERT_FALSE(source.isEmpty());
    const QByteArray before = sha256(source);
    const QJsonObject original = exiftoolAll(source);
    for (const char* part : {"Keys:GPSCoordinates", "Track3:GPSLatitude", "Keys:Make", "Keys:Model",
                             "Keys:CreationDate", "UserData:ChapterList", ":Text"})
        ASSERT_TRUE(hasTag(original, QString::fromLatin1(part))) << part;
    EXPECT_EQ(findings(source).toStdString(),
              "place/position\nplace/locationTrack\ndevice/camera\ntime/dateTaken\n"
              "software/software");

    const QString copy = movies().path(QStringLiteral("phone-stripped.mov"));
    QString error;
    ASSERT_TRUE(VideoStripper::stripFile(source, copy, false, &error)) << error.toStdString();
    EXPECT_EQ(sha256(source), before);

    EXPECT_EQ(joined(leaks(exiftoolAll(copy))), "");
    EXPECT_EQ(findings(copy).toStdString(), "");
    const QJsonObject probe = ffprobe(copy);
    EXPECT_EQ(streamTypes(probe), QStringList({QStringLiteral("video"), QStringLiteral("audio")}));
    EXPECT_TRUE(probe.value(QStringLiteral("chapters")).toArray().isEmpty());
    EXPECT_TRUE(probe.value(QStringLiteral("format"))
                    .toObject()
                    .value(QStringLiteral("format_name"))
                    .toString()
                    .startsWith(QLatin1String("mov")));
    const QStringList containerTags = probe.value(QStringLiteral("format"))
                                          .toObject()
                                          .value(QStringLiteral("tags"))
                                          .toObject()
                                          .keys();
    EXPECT_EQ(joined(containerTags), "compatible_brands\nmajor_brand\nminor_version");
    EXPECT_NE(rotation(ffprobe(source)), 0.0);
    EXPECT_EQ(rotation(probe), rotation(ffprobe(source)));
    EXPECT_EQ(packets(copy), packets(source));
}

// Without its location a movie loses its position, its location track and nothing else of
// what it tells: its camera, date and software stay, as do its streams.
TEST(VideoStripperTest, WithoutLocationKeepsTheRest) {
    ensureTestApp();
    const QString source = phoneMovie();
    ASSERT_FALSE(source.isEmpty());
    const QString copy = movies().path(QStringLiteral("phone-unlocated.mov"));
    QString error;
    ASSERT_TRUE(VideoStripper::stripFile(source, copy, false, &error,
                                         VideoStripper::Partial{StripSelection::location(), {}}))
        << error.toStdString();
    const QJsonObject tags = exiftoolAll(copy);
    for (const char* part : {"GPS", "Location"})
        EXPECT_FALSE(hasTag(tags, QString::fromLatin1(part))) << part;
    for (const char* part : {"Keys:Make", "Keys:Model", "Keys:CreationDate"})
        EXPECT_TRUE(hasTag(tags, QString::fromLatin1(part))) << part;
    // (The writing library's own name is not written again.)
    EXPECT_TRUE(findings(copy).startsWith(QLatin1String("device/camera\ntime/dateTaken")))
        << findings(copy).toStdString();
    EXPECT_EQ(rotation(ffprobe(copy)), rotation(ffprobe(source)));
    EXPECT_EQ(packets(copy), packets(source));

    // The user-data place of a movie written by other tools goes too; its title stays.
    const QString udta = movies().file(QStringLiteral("udta.mov"));
    const QString udtaCopy = movies().path(QStringLiteral("udta-unlocated.mov"));
    ASSERT_TRUE(VideoStripper::stripFile(udta, udtaCopy, false, &error,
                                         VideoStripper::Partial{StripSelection::location(), {}}))
        << error.toStdString();
    const QJsonObject udtaTags = exiftoolAll(udtaCopy);
    EXPECT_FALSE(hasTag(udtaTags, QStringLiteral("GPS")));
    EXPECT_TRUE(hasTag(udtaTags, QStringLiteral("Title")));
    EXPECT_EQ(findings(udtaCopy).toStdString(), "");
}

// Other containers: QuickTime where the codecs fit, else the source's own container; cover
// pictures and tags go either way.
TEST(VideoStripperTest, OtherContainers) {
    ensureTestApp();
    struct Container {
        QString name;
        QStringList recipe; // ffmpeg arguments after the test source
        QString format;     // of the copy, as ffprobe names it
        QStringList streams;
    };
    const QStringList tags = {
        QStringLiteral("-metadata"), QStringLiteral("title=Harbour walk"),
        QStringLiteral("-metadata"), QStringLiteral("artist=Ann Walker"),
        QStringLiteral("-metadata"), QStringLiteral("location=+37.3318-122.0312/")};
    const QList<Container> containers = {
        {QStringLiteral("tagged.mp4"),
         {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
          QStringLiteral("ultrafast"), QStringLiteral("-c:a"), QStringLiteral("aac")},
         QStringLiteral("mov"),
         {QStringLiteral("video"), QStringLiteral("audio")}},
        {QStringLiteral("tagged.mkv"),
         {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
          QStringLiteral("ultrafast"), QStringLiteral("-c:a"), QStringLiteral("flac")},
         QStringLiteral("matroska"),
         {QStringLiteral("video"), QStringLiteral("audio")}},
        {QStringLiteral("tagged.webm"),
         {QStringLiteral("-c:v"), QStringLiteral("libvpx"), QStringLiteral("-deadline"),
          QStringLiteral("realtime"), QStringLiteral("-c:a"), QStringLiteral("libopus")},
         QStringLiteral("matroska"),
         {QStringLiteral("video"), QStringLiteral("audio")}}};
    for (const Container& c : containers) {
        SCOPED_TRACE(c.name.toStdString());
        ASSERT_TRUE(movies().ffmpeg(
            QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                        QStringLiteral("testsrc2=size=160x120:rate=25"), QStringLiteral("-f"),
                        QStringLiteral("lavfi"), QStringLiteral("-i"),
                        QStringLiteral("sine=sample_rate=48000"), QStringLiteral("-t"),
                        QStringLiteral("1")} +
            c.recipe + tags + QStringList{c.name}));
        const QString source = movies().path(c.name);
        ASSERT_TRUE(hasTag(exiftoolAll(source), QStringLiteral("Title")));
        const QString copy = movies().path(QStringLiteral("stripped-") + c.name);
        QString error;
        ASSERT_TRUE(VideoStripper::stripFile(source, copy, false, &error)) << error.toStdString();
        const QJsonObject probe = ffprobe(copy);
        EXPECT_TRUE(probe.value(QStringLiteral("format"))
                        .toObject()
                        .value(QStringLiteral("format_name"))
                        .toString()
                        .startsWith(c.format));
        EXPECT_EQ(streamTypes(probe), c.streams);
        EXPECT_EQ(joined(leaks(exiftoolAll(copy))), "");
        EXPECT_EQ(findings(copy).toStdString(), "");
        const bool h264 = !c.name.endsWith(QLatin1String(".webm"));
        EXPECT_EQ(packets(copy, false, h264), packets(source, false, h264));
    }

    // Music with a cover picture: the sound stays, the picture and the tags go.
    const QString song = movies().file(QStringLiteral("cover.m4a"));
    ASSERT_TRUE(hasTag(exiftoolAll(song), QStringLiteral("CoverArt")));
    const QString copy = movies().path(QStringLiteral("stripped-cover.m4a"));
    QString error;
    ASSERT_TRUE(VideoStripper::stripFile(song, copy, false, &error)) << error.toStdString();
    EXPECT_EQ(streamTypes(ffprobe(copy)), QStringList({QStringLiteral("audio")}));
    EXPECT_EQ(joined(leaks(exiftoolAll(copy))), "");
    EXPECT_EQ(findings(copy).toStdString(), "");
}

TEST(VideoStripperTest, FailuresLeaveNothingBehind) {
    ensureTestApp();
    QTemporaryDir dir;
    const QString broken =
        writeFile(dir.filePath(QStringLiteral("broken.mov")), QByteArray(4096, '\x01'));
    const QString existing = writeFile(dir.filePath(QStringLiteral("existing.mov")), "keep me");
    ASSERT_FALSE(broken.isEmpty() || existing.isEmpty());
    const QString movie = movies().file(QStringLiteral("clip.mov"));
    const QByteArray movieHash = sha256(movie);
    // A movie whose tracks are all described but whose pictures and sound are not there.
    ASSERT_TRUE(movies().ffmpeg(
        QString::fromLatin1("-f lavfi -i testsrc2=size=160x120:rate=25 -f lavfi -i sine -t 1 "
                            "-c:v libx264 -preset ultrafast -c:a aac -movflags +faststart "
                            "described.mp4")
            .split(QLatin1Char(' '))));
    const QByteArray described = fileBytes(movies().path(QStringLiteral("described.mp4")));
    const QString empty = writeFile(dir.filePath(QStringLiteral("empty.mp4")),
                                    described.left(described.indexOf("mdat") + 4));

    struct Refusal {
        QString source;
        QString target;
        bool replace;
        QString why; // when the reason matters
    };
    for (const Refusal& r :
         QList<Refusal>{{broken, dir.filePath(QStringLiteral("a.mov")), false, {}},
                        {movie, existing, false, {}},
                        {movie, movie, true, {}},
                        {empty, dir.filePath(QStringLiteral("b.mov")), false,
                         QStringLiteral("no picture or sound can be read from the file")}}) {
        SCOPED_TRACE(r.target.toStdString());
        QString error;
        EXPECT_FALSE(VideoStripper::stripFile(r.source, r.target, r.replace, &error));
        EXPECT_FALSE(error.isEmpty());
        if (!r.why.isEmpty()) {
            EXPECT_EQ(error.toStdString(), r.why.toStdString());
        }
    }
    EXPECT_EQ(sha256(movie), movieHash);
    EXPECT_EQ(joined(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)),
              "broken.mov\nempty.mp4\nexisting.mov");
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));
}

// ---- What the pictures carry themselves ------------------------------------------------------

// A tool's output on both channels (ffmpeg's trace goes to its error output).
QByteArray toolOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(120000);
    return process.readAll();
}

// The payload types of the SEI messages in a movie's video, as FFmpeg's own parser reads them
// (the configuration's and every picture's), sorted.
QList<int> seiTypes(const QString& path) {
    static const QRegularExpression type(QStringLiteral(R"(last_payload_type_byte\s+\d+ = (\d+))"));
    QList<int> types;
    const QString trace = QString::fromUtf8(toolOutput(
        QStringLiteral("ffmpeg"),
        {QStringLiteral("-v"), QStringLiteral("trace"), QStringLiteral("-i"), path,
         QStringLiteral("-map"), QStringLiteral("0:v"), QStringLiteral("-c"),
         QStringLiteral("copy"), QStringLiteral("-bsf:v"), QStringLiteral("trace_headers"),
         QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")}));
    for (auto it = type.globalMatch(trace); it.hasNext();)
        types.append(it.next().captured(1).toInt());
    std::sort(types.begin(), types.end());
    return types;
}

// Checksums of the decoded pictures: equal lists mean the same pictures.
QByteArrayList pictures(const QString& path) {
    QByteArrayList sums;
    for (const QByteArray& line :
         runTool(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                  QStringLiteral("-map"), QStringLiteral("0:v"), QStringLiteral("-f"),
                  QStringLiteral("framemd5"), QStringLiteral("-")})
             .split('\n'))
        if (!line.startsWith('#') && !line.isEmpty())
            sums.append(line.split(',').last().trimmed());
    return sums;
}

QStringList codecTags(const QString& path) {
    QStringList tags;
    for (const QJsonValue& stream : ffprobe(path).value(QStringLiteral("streams")).toArray())
        tags.append(stream.toObject().value(QStringLiteral("codec_tag_string")).toString());
    return tags;
}

const char* const kPlanted[] = {"OWNER=Ann Walker", "LC-FRAME-0042", "x264 - core", "x265 (build"};

// Five motion-JPEG frames, each with the EXIF block of a photo: camera, serial number, place
// and a comment.
bool madeFrames() {
    static const bool made = [] {
        if (!movies().ffmpeg(QString::fromLatin1("-f lavfi -i testsrc2=size=160x120:rate=5 -t 1 "
                                                 "-q:v 3 frame%02d.jpg")
                                 .split(QLatin1Char(' '))))
            return false;
        QStringList arguments = {QStringLiteral("-overwrite_original"),
                                 QStringLiteral("-Make=LumiCam"),
                                 QStringLiteral("-Model=LumiCam X"),
                                 QStringLiteral("-SerialNumber=LC-FRAME-0042"),
                                 QStringLiteral("-GPSLatitude=48.8584"),
                                 QStringLiteral("-GPSLatitudeRef=N"),
                                 QStringLiteral("-GPSLongitude=2.2945"),
                                 QStringLiteral("-GPSLongitudeRef=E"),
                                 QStringLiteral("-UserComment=OWNER=Ann Walker")};
        for (int i = 1; i <= 5; ++i)
            arguments.append(
                movies().path(QStringLiteral("frame%1.jpg").arg(i, 2, 10, QLatin1Char('0'))));
        return ImageFixtures::run(QStringLiteral("exiftool"), arguments).exitCode == 0;
    }();
    return made;
}

// Movies whose pictures carry what their containers do not show, each copied without it: the
// copy holds none of the planted texts (ExifTool cannot see them there, a byte search can),
// our own summary of the copy finds nothing, the pictures decode as before, every other SEI
// message stays and the codec tags are the source's.
TEST(VideoStripperTest, WhatThePicturesCarryIsLeftOut) {
    ensureTestApp();
    ASSERT_TRUE(madeFrames());
    const QString userData = QStringLiteral(
        "h264_metadata=sei_user_data=086f3693-b7b3-4f2c-9653-21492feee5b8+OWNER=Ann Walker "
        "SERIAL=LC-FRAME-0042");
    const QString hdr = QStringLiteral(
        "log-level=error:hdr10=1:master-display=G(13250,34500)B(7500,3000)R(34000,16000)"
        "WP(15635,16450)L(10000000,1):max-cll=1000,400");
    const QString source16 = QStringLiteral("testsrc2=size=160x120:rate=25");
    struct Case {
        QString name;
        QList<QStringList> recipe;
        QStringList found; // what the summary finds in the source
        QStringList tags;  // of the copy's streams
    };
    const QList<Case> cases = {
        {QStringLiteral("frames.avi"),
         {{QStringLiteral("-framerate"), QStringLiteral("5"), QStringLiteral("-i"),
           QStringLiteral("frame%02d.jpg"), QStringLiteral("-c"), QStringLiteral("copy"),
           QStringLiteral("frames.avi")}},
         {QStringLiteral("place/position"), QStringLiteral("device/camera"),
          QStringLiteral("device/cameraSerialNumber"), QStringLiteral("other/comment")},
         {QStringLiteral("jpeg")}},
        {QStringLiteral("frames.mov"),
         {{QStringLiteral("-framerate"), QStringLiteral("5"), QStringLiteral("-i"),
           QStringLiteral("frame%02d.jpg"), QStringLiteral("-c"), QStringLiteral("copy"),
           QStringLiteral("frames.mov")}},
         {QStringLiteral("place/position"), QStringLiteral("device/cameraSerialNumber")},
         {QStringLiteral("jpeg")}},
        // Motion-JPEG A: each frame's field header gives the offsets of its segments.
        {QStringLiteral("frames-a.mov"),
         {{QStringLiteral("-framerate"), QStringLiteral("5"), QStringLiteral("-i"),
           QStringLiteral("frame%02d.jpg"), QStringLiteral("-c"), QStringLiteral("copy"),
           QStringLiteral("-bsf:v"), QStringLiteral("mjpegadump"), QStringLiteral("-tag:v"),
           QStringLiteral("mjpa"), QStringLiteral("frames-a.mov")}},
         {QStringLiteral("device/cameraSerialNumber")},
         {QStringLiteral("mjpa")}},
        // x264 signs the first picture; intra refresh adds recovery points, which share an
        // SEI unit with the planted text.
        {QStringLiteral("userdata.mp4"),
         {{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), source16,
           QStringLiteral("-t"), QStringLiteral("1"), QStringLiteral("-c:v"),
           QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
           QStringLiteral("-x264-params"), QStringLiteral("intra-refresh=1:keyint=10"),
           QStringLiteral("-bsf:v"), userData, QStringLiteral("userdata.mp4")}},
         {QStringLiteral("software/software"), QStringLiteral("other/streamUserData")},
         {QStringLiteral("avc1")}},
        // The same with start codes, as camcorders write MPEG-TS.
        {QStringLiteral("userdata.ts"),
         {{QStringLiteral("-i"), QStringLiteral("userdata.mp4"), QStringLiteral("-c"),
           QStringLiteral("copy"), QStringLiteral("userdata.ts")}},
         {QStringLiteral("software/software"), QStringLiteral("other/streamUserData")},
         {QStringLiteral("avc1")}},
        // HDR10: the mastering display and light level messages must stay.
        {QStringLiteral("hdr.mp4"),
         {{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), source16,
           QStringLiteral("-t"), QStringLiteral("1"), QStringLiteral("-pix_fmt"),
           QStringLiteral("yuv420p10le"), QStringLiteral("-c:v"), QStringLiteral("libx265"),
           QStringLiteral("-tag:v"), QStringLiteral("hvc1"), QStringLiteral("-x265-params"), hdr,
           QStringLiteral("hdr.mp4")}},
         {QStringLiteral("software/software")},
         {QStringLiteral("hvc1")}},
        {QStringLiteral("hev1.mp4"),
         {{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), source16,
           QStringLiteral("-t"), QStringLiteral("1"), QStringLiteral("-c:v"),
           QStringLiteral("libx265"), QStringLiteral("-x265-params"),
           QStringLiteral("log-level=error"), QStringLiteral("hev1.mp4")}},
         {QStringLiteral("software/software")},
         {QStringLiteral("hev1")}},
        // ProRes 422 (apcn) is not ProRes HQ (apch).
        {QStringLiteral("prores.mov"),
         {{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), source16,
           QStringLiteral("-t"), QStringLiteral("1"), QStringLiteral("-c:v"),
           QStringLiteral("prores_ks"), QStringLiteral("-profile:v"), QStringLiteral("2"),
           QStringLiteral("prores.mov")}},
         {},
         {QStringLiteral("apcn")}},
        // A DV recording date, in the video and audio packs of every frame.
        {QStringLiteral("recording.dv"),
         {{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
           QStringLiteral("testsrc2=size=720x576:rate=25"), QStringLiteral("-f"),
           QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=sample_rate=48000"),
           QStringLiteral("-t"), QStringLiteral("1"), QStringLiteral("-pix_fmt"),
           QStringLiteral("yuv420p"), QStringLiteral("-c:v"), QStringLiteral("dvvideo"),
           QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-metadata"),
           QStringLiteral("creation_time=2019-05-01T10:11:12Z"), QStringLiteral("recording.dv")}},
         {QStringLiteral("time/dateTaken")},
         {QStringLiteral("dvcp"), QStringLiteral("sowt")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        for (const QStringList& step : c.recipe) {
            QString error;
            ASSERT_TRUE(movies().ffmpeg(step, &error)) << error.toStdString();
        }
        const QString source = movies().path(c.name);
        const QString found = findings(source);
        for (const QString& id : c.found)
            EXPECT_TRUE(found.contains(id)) << found.toStdString();

        const QString copy = movies().path(QStringLiteral("stripped-") + c.name + ".mov");
        QString error;
        ASSERT_TRUE(VideoStripper::stripFile(source, copy, true, &error)) << error.toStdString();
        const QByteArray bytes = fileBytes(copy);
        for (const char* planted : kPlanted)
            EXPECT_FALSE(bytes.contains(planted)) << planted;
        EXPECT_EQ(joined(leaks(exiftoolAll(copy))), "");
        EXPECT_EQ(findings(copy).toStdString(), "");
        EXPECT_EQ(pictures(copy), pictures(source));
        EXPECT_EQ(codecTags(copy), c.tags);
        QList<int> kept = seiTypes(source);
        kept.removeAll(4);
        kept.removeAll(5);
        EXPECT_EQ(seiTypes(copy), kept);
    }
    EXPECT_EQ(seiTypes(movies().path(QStringLiteral("stripped-hdr.mp4.mov"))),
              QList<int>({137, 137, 144, 144}));

    // The field header of the copy's first frame: its size, and the offsets of its first
    // quantization and Huffman tables, frame and scan headers and scan data, where those are.
    ASSERT_TRUE(movies().ffmpeg({QStringLiteral("-i"), QStringLiteral("stripped-frames-a.mov.mov"),
                                 QStringLiteral("-map"), QStringLiteral("0:v"),
                                 QStringLiteral("-frames:v"), QStringLiteral("1"),
                                 QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-f"),
                                 QStringLiteral("data"), QStringLiteral("frame-a.bin")}));
    const QByteArray frame = fileBytes(movies().path(QStringLiteral("frame-a.bin")));
    ASSERT_TRUE(frame.startsWith(QByteArray::fromHex("ffd8ffe1002a00000000") + "mjpg"));
    const auto field = [&frame](int index) {
        return qFromBigEndian<quint32>(frame.constData() + 14 + 4 * index);
    };
    EXPECT_EQ(field(0), quint32(frame.size()));
    EXPECT_TRUE(frame.endsWith("\xff\xd9"));
    const char* markers[] = {"\xff\xdb", "\xff\xc4", "\xff\xc0", "\xff\xda"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(frame.mid(field(3 + i), 2), QByteArray(markers[i], 2)) << i;
    EXPECT_EQ(field(7),
              field(6) + 2 + quint32(uchar(frame[field(6) + 2]) << 8 | uchar(frame[field(6) + 3])));

    // ExifTool reads DV frames as stored: their date is in the source's and gone from the copy's.
    for (const auto& [movie, date] :
         {std::pair{QStringLiteral("recording.dv"), true},
          std::pair{QStringLiteral("stripped-recording.dv.mov"), false}}) {
        const QString frames = movies().path(movie + QStringLiteral(".frames.dv"));
        ASSERT_TRUE(
            movies().ffmpeg({QStringLiteral("-i"), movie, QStringLiteral("-map"),
                             QStringLiteral("0:v"), QStringLiteral("-c"), QStringLiteral("copy"),
                             QStringLiteral("-f"), QStringLiteral("data"), frames}));
        EXPECT_EQ(hasTag(exiftoolAll(frames), QStringLiteral("DV:DateTimeOriginal")), date)
            << movie.toStdString();
    }
}

// 3GP files store several AMR frames in one sample, which a QuickTime movie cannot hold as
// such: the copy holds them one by one, every frame kept.
TEST(VideoStripperTest, AmrSamplesOfSeveralFrames) {
    ensureTestApp();
    // A hundred frames of the 12.2 kbit/s mode (any bits decode), in samples of one frame,
    // then regrouped into ten samples of ten frames as phones write them.
    QByteArray amr("#!AMR\n");
    for (int i = 0; i < 100; ++i) {
        amr.append(char(7 << 3 | 4));
        for (int b = 0; b < 31; ++b)
            amr.append(char((i * 31 + b) * 37 & 0xFF));
    }
    ASSERT_FALSE(movies().withBytes(QStringLiteral("sound.amr"), amr).isEmpty());
    ASSERT_TRUE(
        movies().ffmpeg({QStringLiteral("-i"), QStringLiteral("sound.amr"), QStringLiteral("-c"),
                         QStringLiteral("copy"), QStringLiteral("frames.3gp")}));
    QByteArray movie = fileBytes(movies().path(QStringLiteral("frames.3gp")));
    const auto set32 = [&movie](const char* box, qsizetype offset, quint32 value) {
        const qsizetype at = movie.indexOf(box);
        ASSERT_GT(at, 0) << box;
        for (int i = 0; i < 4; ++i)
            movie[at + offset + i] = char(value >> (24 - 8 * i));
    };
    set32("stts", 12, 10);   // ten samples...
    set32("stts", 16, 1600); // ...of 200 ms
    set32("stsc", 16, 10);   // in the one chunk
    set32("stsz", 8, 320);   // of 320 bytes
    set32("stsz", 12, 10);
    const QString source = movies().withBytes(QStringLiteral("grouped.3gp"), movie);
    const QString copy = movies().path(QStringLiteral("grouped-stripped.mov"));
    QString error;
    ASSERT_TRUE(VideoStripper::stripFile(source, copy, true, &error)) << error.toStdString();
    const auto sound = [](const QString& path) {
        return runTool(QStringLiteral("ffmpeg"),
                       {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                        QStringLiteral("-map"), QStringLiteral("0:a"), QStringLiteral("-f"),
                        QStringLiteral("md5"), QStringLiteral("-")});
    };
    // FFmpeg's decoder reads only the first frame of a grouped sample; the copy's frames all
    // play, as the frames did before they were grouped.
    EXPECT_FALSE(sound(copy).isEmpty());
    EXPECT_EQ(sound(copy), sound(movies().path(QStringLiteral("frames.3gp"))));
}

// Camcorder files with data of their own in the stream: AVCHD's camera data in the H.264
// pictures (date and maker), a DV frame's recording date. (Real files of the shared corpus,
// their pictures cut short.)
TEST(VideoStripperTest, CamcorderDataInRealFiles) {
    ensureTestApp();
    const QString avchd =
        ImageFixtures::corpusFile(QStringLiteral("exiftool_exiftool/t/images/M2TS.mts"));
    const QString dv =
        ImageFixtures::corpusFile(QStringLiteral("exiftool_exiftool/t/images/DV.dv"));
    if (avchd.isEmpty() || dv.isEmpty())
        GTEST_SKIP() << "no shared corpus";
    EXPECT_EQ(findings(avchd).toStdString(), "device/camera\ntime/dateTaken");
    EXPECT_EQ(findings(dv).toStdString(), "time/dateTaken");
    for (const QString& source : {avchd, dv}) {
        SCOPED_TRACE(source.toStdString());
        const QString copy = movies().path(QFileInfo(source).fileName() + QStringLiteral(".mov"));
        QString error;
        // The AVCHD file's sound has no frame left to describe it: the copy is its picture.
        ASSERT_TRUE(VideoStripper::stripFile(source, copy, true, &error)) << error.toStdString();
        EXPECT_EQ(findings(copy).toStdString(), "");
    }
}

} // namespace
