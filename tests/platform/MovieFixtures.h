/*
 * Makes media files on demand by running ffmpeg and hands their paths to tests. A name passed to
 * file() is looked up in recipe(), which answers with one argument list per step; ffmpeg() runs
 * them in order inside the temporary folder, and the outcome is remembered in m_made. truncated()
 * and withBytes() write damaged or hand-made files into the same folder without recording them.
 * The map has no lock, so use the shared object from one thread at a time.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Real movie and audio files made with the ffmpeg command-line tool, once per test binary,
// in a temporary folder.
class MovieFixtures {
public:
    static MovieFixtures& shared() {
        // Built on the first call and destroyed at normal program exit, which also removes the
        // folder. Every source file that includes this header gets the same object.
        static MovieFixtures fixtures;
        return fixtures;
    }

    QString dir() const { return m_dir.path(); }
    // Only joins the names; the file need not exist. Use file() to have it made.
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Runs ffmpeg with the arguments (paths relative to the folder); false and the tool's
    // error output when it fails.
    bool ffmpeg(const QStringList& arguments, QString* error = nullptr) const {
        QProcess process;
        // The recipes name their inputs and outputs without a folder, so ffmpeg must run inside
        // it.
        process.setWorkingDirectory(m_dir.path());
        // -y lets a step overwrite a file that another recipe already made, as with cover.png, and
        // -nostdin keeps the tool from waiting for keyboard input.
        process.start(QStringLiteral("ffmpeg"),
                      QStringList{QStringLiteral("-v"), QStringLiteral("error"),
                                  QStringLiteral("-y"), QStringLiteral("-nostdin")} +
                          arguments);
        // The wait gives false after two minutes and also when ffmpeg could not be started. The
        // exit status is tested before the code because the code means nothing after a crash.
        const bool ok = process.waitForFinished(120000) &&
                        process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        if (!ok && error)
            *error = QString::fromUtf8(process.readAllStandardError());
        return ok;
    }

    // The file of a recipe below, made on first use; empty (and a test failure) when ffmpeg
    // cannot make it.
    QString file(const QString& name) {
        // Tests for the key and not for a non-empty path, so a recipe that failed is not run
        // again. Later calls then return the empty path without a new test failure.
        if (m_made.contains(name))
            return m_made.value(name);
        QString error;
        bool ok = true;
        // A later step may read what an earlier one wrote, so the first failure ends the recipe.
        for (const QStringList& step : recipe(name)) {
            ok = ffmpeg(step, &error);
            if (!ok)
                break;
        }
        // EXPECT notes the failure and carries on; ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(ok) << "ffmpeg could not make " << name.toStdString() << ": "
                        << error.toStdString();
        const QString result = ok ? path(name) : QString();
        m_made.insert(name, result);
        return result;
    }

    // The first `bytes` bytes of a made file, as a new file.
    QString truncated(const QString& name, qint64 bytes, const QString& as) {
        // When the recipe failed the path is empty, the open fails and the caller gets an empty
        // string too.
        QFile source(file(name));
        if (!source.open(QIODevice::ReadOnly))
            return {};
        // Opening for writing empties an existing file, so `as` must not be the name of a recipe,
        // or file() would go on handing out the overwritten one.
        QFile out(path(as));
        if (!out.open(QIODevice::WriteOnly))
            return {};
        // A count beyond the end of the source gives a full copy. Both files are closed on return,
        // so the data is written out before the caller uses the path.
        out.write(source.read(bytes));
        return out.fileName();
    }

    // Returns an empty string if the file cannot be opened. The same care with `as` applies as in
    // truncated().
    QString withBytes(const QString& as, const QByteArray& bytes) {
        QFile out(path(as));
        if (!out.open(QIODevice::WriteOnly))
            return {};
        out.write(bytes);
        return out.fileName();
    }

private:
    // Private, so that shared() is the only way to an object and the files are not made twice.
    MovieFixtures() = default;

    static QStringList split(const char* text) {
        // Cuts at every single space and knows no quotes. An argument that contains a space needs
        // a QStringList instead, and a doubled space would pass an empty argument. No shell is
        // involved, so brackets and backslashes reach ffmpeg as written.
        return QString::fromUtf8(text).split(QLatin1Char(' '));
    }

    // ffmpeg steps per file. The phone movie is encoded first and then copied, because the
    // tool writes a display rotation only when it copies streams.
    QList<QStringList> recipe(const QString& name) const {
        // The frames stay coded as 1920x1080, with the rotation only noted beside them.
        // use_metadata_tags makes the tool store the com.apple.quicktime names as keys of their
        // own.
        if (name == QLatin1String("phone.mov"))
            return {
                // 30000/1001 is about 29.97 frames a second, a rate that no whole number can
                // express.
                split("-f lavfi -i testsrc2=size=1920x1080:rate=30000/1001 -f lavfi "
                      "-i sine=frequency=440:sample_rate=48000 -t 1 -c:v libx264 -preset ultrafast "
                      "-pix_fmt yuv420p -c:a aac -shortest phone-landscape.mov"),
                QStringList{
                    QStringLiteral("-i"),
                    QStringLiteral("phone-landscape.mov"),
                    QStringLiteral("-map"),
                    QStringLiteral("0"),
                    QStringLiteral("-c"),
                    QStringLiteral("copy"),
                    QStringLiteral("-metadata:s:v:0"),
                    QStringLiteral("rotate=90"),
                    QStringLiteral("-metadata"),
                    QStringLiteral("com.apple.quicktime.make=Lumen"),
                    QStringLiteral("-metadata"),
                    QStringLiteral("com.apple.quicktime.model=Lumen Pocket 11"),
                    QStringLiteral("-metadata"),
                    QStringLiteral("com.apple.quicktime.software=12.1.2"),
                    QStringLiteral("-metadata"),
                    QStringLiteral("com.apple.quicktime.creationdate=2019-05-01T10:00:00+0800"),
                    QStringLiteral("-metadata"),
                    QStringLiteral(
                        "com.apple.quicktime.location.ISO6709=+37.3318-122.0312+010.000/"),
                    QStringLiteral("-movflags"),
                    QStringLiteral("use_metadata_tags"),
                    QStringLiteral("phone.mov")}};
        // Without use_metadata_tags, the title and location go into the ordinary user data.
        // Spelled out as a list because "Harbour walk" contains a space.
        if (name == QLatin1String("udta.mov"))
            return {QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                QStringLiteral("testsrc2=size=320x240:rate=25"),
                                QStringLiteral("-t"), QStringLiteral("1"), QStringLiteral("-c:v"),
                                QStringLiteral("libx264"), QStringLiteral("-metadata"),
                                QStringLiteral("location=+37.3318-122.0312+010.000/"),
                                QStringLiteral("-metadata"), QStringLiteral("title=Harbour walk"),
                                QStringLiteral("udta.mov")}};
        if (name == QLatin1String("cover.png"))
            return {split("-f lavfi -i color=c=red:s=64x48 -frames:v 1 cover.png")};
        if (name == QLatin1String("cover.m4a"))
            return {
                // Makes its own picture, so it does not depend on the cover.png recipe having run.
                // attached_pic marks the picture as cover art and not as a playable video track.
                split("-f lavfi -i color=c=red:s=64x48 -frames:v 1 cover.png"),
                split("-f lavfi -i sine -i cover.png -t 1 -map 0:a -map 1:v -c:a aac -c:v png "
                      "-disposition:v:0 attached_pic -metadata title=Song -metadata artist=Band "
                      "-metadata album=Record cover.m4a")};
        if (name == QLatin1String("id3.mp3"))
            return {
                // cover.jpg exists only as a step of this recipe and cannot be asked for by name.
                // The tag is written as ID3v2.3.
                split("-f lavfi -i color=c=red:s=64x48 -frames:v 1 cover.jpg"),
                split("-f lavfi -i sine -i cover.jpg -t 1 -map 0:a -map 1:v -c:a libmp3lame -c:v "
                      "mjpeg "
                      "-id3v2_version 3 -disposition:v:0 attached_pic -metadata title=Song "
                      "-metadata artist=Band -metadata album=Record -metadata copyright=Someone "
                      "-metadata:s:v title=Cover -metadata:s:v comment=Cover(front) id3.mp3")};
        if (name == QLatin1String("bigframe.mov"))
            return {split("-f lavfi -i color=c=black:s=2000x1000 -frames:v 1 -c:v png "
                          "bigframe.mov")};
        // 59.9 seconds at 10 frames a second is 599 frames, just short of a minute; the tiny
        // picture keeps the encoding quick.
        if (name == QLatin1String("long.mov"))
            return {split("-f lavfi -i testsrc2=size=32x32:rate=10 -t 59.9 -c:v libx264 -preset "
                          "ultrafast long.mov")};
        // The red box fills the picture only while the frame number is 0, so the first 40 ms are
        // red and the rest blue. The backslash keeps the comma from ending the filter.
        if (name == QLatin1String("firstframe.mp4"))
            return {split("-f lavfi -i color=c=blue:s=640x360:rate=25 -t 2 -vf "
                          "drawbox=c=red:t=fill:enable=eq(n\\,0) -c:v libx264 -preset ultrafast "
                          "-pix_fmt yuv420p "
                          "firstframe.mp4")};
        // The location is well formed, but a latitude of 95 lies beyond the pole.
        if (name == QLatin1String("offmap.mov"))
            return {split("-f lavfi -i testsrc2=size=160x120:rate=25 -t 1 -c:v libx264 -preset "
                          "ultrafast -metadata location=+95.0000+010.0000/ offmap.mov")};
        // A second of a tone in each audio format, each with other sound figures.
        static const QMap<QString, QString> tones = {
            {QStringLiteral("tone.mp3"), QStringLiteral("44100 -ac 2 -c:a libmp3lame -b:a 128k")},
            {QStringLiteral("tone.m4a"), QStringLiteral("48000 -ac 1 -c:a aac -b:a 64k")},
            {QStringLiteral("tone.flac"), QStringLiteral("48000 -ac 6 -c:a flac")},
            {QStringLiteral("tone.wav"), QStringLiteral("22050 -ac 2 -c:a pcm_s16le")},
            {QStringLiteral("tone.opus"), QStringLiteral("48000 -ac 2 -c:a libopus -b:a 96k")},
        };
        // Each value must begin with the sample rate, since it is glued to "sample_rate=":
        // tone.wav gives "sine=sample_rate=22050 -ac 2 -c:a pcm_s16le". The name goes last as the
        // output file.
        if (tones.contains(name))
            return {(QStringLiteral("-f lavfi -t 1 -i sine=sample_rate=") + tones.value(name))
                        .split(QLatin1Char(' ')) +
                    QStringList{name}};
        // Small files of every container a user may hand us: name "clip.EXT".
        static const QMap<QString, QString> containers = {
            {QStringLiteral("mp4"), QStringLiteral("-c:v libx264 -preset ultrafast -c:a aac")},
            {QStringLiteral("mov"), QStringLiteral("-c:v libx264 -preset ultrafast -c:a aac")},
            {QStringLiteral("3gp"), QStringLiteral("-c:v h263 -s 176x144 -c:a aac -ar 8000 -ac 1")},
            {QStringLiteral("avi"), QStringLiteral("-c:v mpeg4 -c:a libmp3lame")},
            {QStringLiteral("ts"), QStringLiteral("-c:v mpeg2video -c:a mp2")},
            {QStringLiteral("mpg"), QStringLiteral("-c:v mpeg2video -c:a mp2 -f vob")},
            {QStringLiteral("mkv"), QStringLiteral("-c:v libx264 -preset ultrafast -c:a flac")},
            {QStringLiteral("webm"), QStringLiteral("-c:v libvpx -deadline realtime -c:a libopus")},
            {QStringLiteral("m4a"), QStringLiteral("-vn -c:a aac")},
            {QStringLiteral("mp3"), QStringLiteral("-vn -c:a libmp3lame")},
            {QStringLiteral("wav"), QStringLiteral("-vn -c:a pcm_s16le")},
            {QStringLiteral("aiff"), QStringLiteral("-vn -c:a pcm_s16be")},
            {QStringLiteral("flac"), QStringLiteral("-vn -c:a flac")},
            {QStringLiteral("ogg"), QStringLiteral("-vn -c:a libvorbis")},
            {QStringLiteral("opus"), QStringLiteral("-vn -c:a libopus")},
        };
        // Takes the part after the last dot, so "clip.webm" gives "webm".
        const QString extension = name.section(QLatin1Char('.'), -1);
        // Both inputs are always given, and the audio entries drop the picture with -vn. The 3gp
        // entry rescales to 176x144 because H.263 accepts only a few fixed sizes.
        if (name.startsWith(QLatin1String("clip.")) && containers.contains(extension))
            return {split("-f lavfi -i testsrc2=size=160x120:rate=25 -f lavfi -i "
                          "sine=sample_rate=48000 -t 1") +
                    containers.value(extension).split(QLatin1Char(' ')) + QStringList{name}};
        // Marks the running test as failed but does not stop it.
        ADD_FAILURE() << "no recipe for " << name.toStdString();
        return {};
    }

    // Deletes the folder and everything in it when destroyed, so paths must not be kept beyond the
    // life of this object.
    QTemporaryDir m_dir;
    // Recipe name to full path, or to an empty string if making the file failed.
    QMap<QString, QString> m_made;
};
