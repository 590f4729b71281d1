#include "share/VideoStripper.h"
#include "MovieFixtures.h"
#include "StripChecks.h"
#include "TestApp.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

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
QByteArray packets(const QString& path, bool timing = true) {
    QByteArray list;
    for (const QByteArray& line :
         runTool(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                  QStringLiteral("-map"), QStringLiteral("0:v?"), QStringLiteral("-map"),
                  QStringLiteral("0:a?"), QStringLiteral("-c"), QStringLiteral("copy"),
                  QStringLiteral("-f"), QStringLiteral("framemd5"), QStringLiteral("-")})
             .split('\n')) {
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
        EXPECT_EQ(packets(copy, false), packets(source, false));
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

    struct Refusal {
        QString source;
        QString target;
        bool replace;
    };
    for (const Refusal& r : QList<Refusal>{{broken, dir.filePath(QStringLiteral("a.mov")), false},
                                           {movie, existing, false},
                                           {movie, movie, true}}) {
        SCOPED_TRACE(r.target.toStdString());
        QString error;
        EXPECT_FALSE(VideoStripper::stripFile(r.source, r.target, r.replace, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(sha256(movie), movieHash);
    EXPECT_EQ(joined(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)),
              "broken.mov\nexisting.mov");
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));
}

} // namespace
