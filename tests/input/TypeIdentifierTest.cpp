/*
 * Checks the steps that decide whether a file gets a video page. forMimeType turns a MIME type
 * into a uniform type identifier, forFile finds the identifier of a file on disk, and isVideo
 * compares an identifier with a fixed set of texts. The last test runs forFile and isVideo
 * together on temporary files, so a media file whose identifier falls outside that set fails
 * there.
 */
#include "input/TypeIdentifier.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(TypeIdentifier, OnlyTheAudiovisualIdentifiersMakeVideoPages) {
    for (const char* id :
         {"public.audiovisual-content", "public.movie", "public.video", "public.audio",
          "com.apple.quicktime-movie", "public.mpeg", "public.mpeg-2-video",
          "public.mpeg-2-transport-stream", "public.mp3", "public.mpeg-4", "public.mpeg-4-audio",
          "com.apple.protected-mpeg-4-audio", "com.apple.protected-mpeg-4-video", "public.avi",
          "public.aiff-audio", "com.microsoft.waveform-audio", "public.midi-audio"})
        EXPECT_TRUE(TypeIdentifier::isVideo(QString::fromLatin1(id))) << id;
    // Exact, case-sensitive whole-text comparison; conforming types do not count.
    for (const char* id : {"public.jpeg", "public.heic", "PUBLIC.MOVIE", "public.movie ",
                           "org.matroska.mkv", "public.data", ""})
        EXPECT_FALSE(TypeIdentifier::isVideo(QString::fromLatin1(id))) << id;
}

TEST(TypeIdentifier, MimeTypes) {
    // Types without an identifier of their own fall back by family: video/x-matroska becomes
    // public.movie, audio/flac public.audio and image/x-sony-arw public.image, while text/plain
    // ends at public.data. The first two are identifiers that isVideo accepts, which keeps such
    // files on a video page.
    const std::pair<const char*, const char*> cases[] = {
        {"image/jpeg", "public.jpeg"},        {"video/mp4", "public.mpeg-4"},
        {"audio/mp4", "public.mpeg-4-audio"}, {"video/x-matroska", "public.movie"},
        {"audio/flac", "public.audio"},       {"image/x-sony-arw", "public.image"},
        {"text/plain", "public.data"},
    };
    for (const auto& [mime, id] : cases)
        EXPECT_EQ(TypeIdentifier::forMimeType(QString::fromLatin1(mime)), QString::fromLatin1(id));
}

// Every video and audio file ends up on a video page, whatever the MIME database calls it.
TEST(TypeIdentifier, FilesByName) {
    QTemporaryDir dir;
    const std::pair<const char*, bool> cases[] = {
        {"clip.mp4", true},   {"clip.mov", true},    {"song.m4a", true},  {"song.mp3", true},
        {"movie.mkv", true},  {"movie.webm", true},  {"sound.ogg", true}, {"sound.wav", true},
        {"sound.aiff", true}, {"clip.avi", true},    {"clip.ts", true},   {"clip.3gp", true},
        {"photo.jpg", false}, {"photo.heic", false}, {"raw.cr2", false},  {"notes.txt", false},
    };
    for (const auto& [name, video] : cases) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        if (QByteArray(name).endsWith(".ts")) {
            // ".ts" is also a translation source; a transport stream's sync bytes decide.
            QByteArray packets(188 * 6, '\0');
            for (int i = 0; i < packets.size(); i += 188)
                packets[i] = 0x47;
            file.write(packets);
        } else {
            // The content matches no media format, so the answer has to come from the file name.
            file.write("not really media");
        }
        // Closing writes out the buffered bytes before forFile looks at the file.
        file.close();
        EXPECT_EQ(TypeIdentifier::isVideo(TypeIdentifier::forFile(path)), video)
            << name << " -> " << TypeIdentifier::forFile(path).toStdString();
    }
}
