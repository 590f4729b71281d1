#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Rewrites the coded samples of one track while an export copies them: for what the coded
// data carries beside the picture itself (user data in H.264 pictures, the metadata segments
// of motion-JPEG frames, the recording date of DV frames). One filter serves one track of one
// export and is used on the export's thread only.
class AVAssetSampleFilter {
public:
    virtual ~AVAssetSampleFilter() = default;

    // The track's decoder configuration (avcC, hvcC, ...) as the copy stores it.
    virtual QByteArray configuration(const QByteArray& original) { return original; }
    // One sample as the copy stores it: `original` itself when it stays as it is; none, with
    // `error` in the user's words, when the sample cannot be copied without what it carries.
    virtual std::optional<QByteArray> sample(const QByteArray& original, QString* error) = 0;
};

// The filter of a track, made from its codec's short name ("h264", "mjpeg", ...) and its
// decoder configuration; none for a track whose samples are copied as they are.
using AVAssetSampleFilterFactory = std::function<std::unique_ptr<AVAssetSampleFilter>(
    const QString& codecName, const QByteArray& configuration)>;

// The first coded samples of a video track as stored, with what decodes them.
struct AVAssetTrackSamples {
    int trackID = 0;
    QString codecName;
    QByteArray configuration;
    QList<QByteArray> samples;
};
