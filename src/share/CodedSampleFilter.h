#pragma once

#include "platform/AVAssetSampleFilter.h"
#include "share/PrivacySummary.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class SeiUserData;

// What the coded pictures of a movie carry beside the picture, which no container tag shows:
// user-data SEI messages in H.264 and HEVC pictures (an encoder's settings, a camcorder's
// date, make and position, free text), the metadata segments of each motion-JPEG frame (its
// own EXIF block, as a photo has) and the recording date in the packs of DV frames. As a
// sample filter it leaves all of it out of a copy, the rest of every sample byte for byte;
// find() tells what a track's first samples carry, read the same way, for the privacy
// summary.
//
// A filter serves one track on one thread at a time.
class CodedSampleFilter : public AVAssetSampleFilter {
public:
    ~CodedSampleFilter() override;

    // The filter of a track of this codec (FFmpeg's short name); none for codecs whose
    // samples carry nothing of the kind.
    static std::unique_ptr<CodedSampleFilter> forTrack(const QString& codecName,
                                                       const QByteArray& configuration);
    // Makes these filters for an export.
    static AVAssetSampleFilterFactory factory();

    QByteArray configuration(const QByteArray& original) override;
    std::optional<QByteArray> sample(const QByteArray& original, QString* error) override;

    struct Found {
        // Metadata items with keys of their own ("sei:MDPM:Make", "dv:DateTimeOriginal") and
        // the common keys of what they name.
        QList<PrivacySummary::MovieItem> items;
        // Pictures with metadata, as JPEG files (the first frame of a motion-JPEG track).
        QList<QByteArray> pictures;
    };
    Found find(const AVAssetTrackSamples& track) const;

private:
    enum class Kind { Sei, Mjpeg, Dv };
    explicit CodedSampleFilter(Kind kind);

    Kind m_kind;
    std::unique_ptr<SeiUserData> m_sei;
};
