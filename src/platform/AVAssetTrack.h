#pragma once

#include "platform/CMTimeRange.h"

#include <QSizeF>
#include <QString>
#include <QTransform>

// One track (stream) of a movie or audio file, as read when the asset loaded. A plain value
// type.
class AVAssetTrack {
public:
    AVAssetTrack() = default;

    int trackID() const { return m_trackID; }
    void setTrackID(int id) { m_trackID = id; }
    // AVMediaTypeVideo, AVMediaTypeAudio, ... (see AVFoundationKeys.h).
    const QString& mediaType() const { return m_mediaType; }
    void setMediaType(const QString& type) { m_mediaType = type; }
    // The codec's short name ("h264", "aac", ...).
    const QString& codecName() const { return m_codecName; }
    void setCodecName(const QString& name) { m_codecName = name; }
    // Frames per second the track declares; 0 for tracks without pictures.
    float nominalFrameRate() const { return m_nominalFrameRate; }
    void setNominalFrameRate(float rate) { m_nominalFrameRate = rate; }
    // Stored frame size in pixels; 0 x 0 for tracks without pictures.
    QSizeF naturalSize() const { return m_naturalSize; }
    void setNaturalSize(const QSizeF& size) { m_naturalSize = size; }
    // How the stored frame is turned for display (QTransform in the row-vector convention
    // of the container's display matrix: x' = m11 x + m21 y + dx). Identity when the file
    // says nothing.
    const QTransform& preferredTransform() const { return m_preferredTransform; }
    void setPreferredTransform(const QTransform& transform) { m_preferredTransform = transform; }
    // Bits per second of the track's media data; 0 when unknown.
    float estimatedDataRate() const { return m_estimatedDataRate; }
    void setEstimatedDataRate(float rate) { m_estimatedDataRate = rate; }
    CMTimeRange timeRange() const { return m_timeRange; }
    void setTimeRange(const CMTimeRange& range) { m_timeRange = range; }
    // The codec as people name it ("AAC", "MP3", "PCM 16-bit"); the short name when the
    // library has no better one.
    const QString& codecTitle() const { return m_codecTitle; }
    void setCodecTitle(const QString& title) { m_codecTitle = title; }
    // Sound: samples per second and channels; 0 for tracks without sound.
    int sampleRate() const { return m_sampleRate; }
    void setSampleRate(int rate) { m_sampleRate = rate; }
    int channelCount() const { return m_channelCount; }
    void setChannelCount(int count) { m_channelCount = count; }
    // The speaker layout as the media library names it ("mono", "stereo", "5.1(side)",
    // "6 channels"); empty for tracks without sound.
    const QString& channelLayout() const { return m_channelLayout; }
    void setChannelLayout(const QString& layout) { m_channelLayout = layout; }

    friend bool operator==(const AVAssetTrack&, const AVAssetTrack&) = default;

private:
    int m_trackID = 0;
    QString m_mediaType;
    QString m_codecName;
    float m_nominalFrameRate = 0;
    QSizeF m_naturalSize{0, 0};
    QTransform m_preferredTransform;
    float m_estimatedDataRate = 0;
    CMTimeRange m_timeRange;
    QString m_codecTitle;
    int m_sampleRate = 0;
    int m_channelCount = 0;
    QString m_channelLayout;
};
