#pragma once

#include "av/THMetadata.h"
#include "metadata/SectionValue.h"

#include <QDateTime>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class AVAsset;
class AVAssetTrack;

// The model of one video (or audio) item: name, duration, creation date, frame rate, display
// size, estimated media size, the sound of an audio file, and once loaded its container
// metadata; it builds the rows of the video page.
class Video {
public:
    // What an audio file's page says of its sound.
    struct Sound {
        QString codec;      // "AAC", "MP3", "PCM 16-bit"
        int sampleRate = 0; // samples per second; 0 when unknown
        int channels = 0;
        QString layout;     // the speaker layout as the media library names it ("5.1(side)")
        double bitRate = 0; // bits per second; 0 when unknown
    };

    // The empty video: no URL, name, date or metadata, every number 0.
    Video() = default;
    // Reads duration, creation date and, with readTracks, the tracks (synchronously: the
    // asset reads the file first if it has not yet).
    Video(const AVAsset& asset, bool readTracks);

    QUrl fileURL() const { return m_fileURL; }
    QString fileName() const { return m_fileName; }
    double fileSize() const { return m_fileSize; }
    double fps() const { return m_fps; }
    qint64 duration() const { return m_duration; }
    std::optional<QDateTime> creationDate() const { return m_creationDate; }
    QSizeF naturalSize() const { return m_naturalSize; }
    // An audio file: its tracks were read and hold sound but no pictures (a cover picture is
    // not a track). Its page shows the sound in place of frame size and frame rate.
    bool isAudio() const { return m_sound.has_value(); }
    // The first sound track of an audio file; none for any other item.
    const std::optional<Sound>& sound() const { return m_sound; }
    std::shared_ptr<THMetadata> metaData() const { return m_metaData; }
    void setMetaData(std::shared_ptr<THMetadata> metaData) { m_metaData = std::move(metaData); }

    // "HH:mm:ss" of the duration.
    QString durationText() const { return getMMSSFromSS(m_duration); }
    // "yyyy:MM:dd HH:mm:ss" in the local time zone; empty without a creation date.
    QString creationDateText() const;
    // Location, latitude and longitude rows (for a located video), the frame-rate row (for
    // an audio file: sample rate, channels and bit rate, those that are known), then the
    // other metadata rows.
    QList<SectionValue> itemValueList() const;

    // "44.1 kHz", "48 kHz".
    static QString sampleRateText(int samplesPerSecond);
    // The channels as people say them: "Mono", "Stereo", "5.1", else "4 channels".
    static QString channelsText(int channels, const QString& layout);
    // "128 kb/s".
    static QString bitRateText(double bitsPerSecond);

    // Hours, minutes and seconds, each at least two digits: 3661 gives "01:01:01".
    static QString getMMSSFromSS(qint64 seconds);

    // The size and byte-count sum over tracks: the union of each track's frame turned by its
    // preferred transform (with the origin), and the single-precision sum of data rate / 8 x
    // seconds of each track's time range.
    static void sumTracks(const QList<AVAssetTrack>& tracks, QSizeF* naturalSize, double* fileSize);

private:
    std::shared_ptr<THMetadata> m_metaData;
    QUrl m_fileURL;
    QString m_fileName;
    double m_fileSize = 0;
    double m_fps = 0;
    qint64 m_duration = 0;
    std::optional<QDateTime> m_creationDate;
    QSizeF m_naturalSize{0, 0};
    std::optional<Sound> m_sound;
};
