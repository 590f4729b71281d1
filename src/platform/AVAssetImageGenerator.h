#pragma once

#include "platform/CMTime.h"
#include "platform/ReadError.h"

#include <QImage>
#include <QSizeF>

#include <memory>

class AVAsset;

// Decodes single frames of an asset's first video track. The frame is scaled down (never up)
// to fit `maximumSize` with its aspect kept, and turned upright by the track's display
// rotation when appliesPreferredTrackTransform is set. Blocks the calling thread; keeps no
// state between calls.
class AVAssetImageGenerator {
public:
    explicit AVAssetImageGenerator(std::shared_ptr<AVAsset> asset);

    // 0 x 0 (the default) means the stored frame size.
    QSizeF maximumSize() const { return m_maximumSize; }
    void setMaximumSize(const QSizeF& size) { m_maximumSize = size; }

    // Off by default: the frame as stored. On: turned and mirrored as the track's preferred
    // transform says (quarter turns and mirrors only; other matrices leave it as stored), and
    // the maximum size is that of the turned frame.
    bool appliesPreferredTrackTransform() const { return m_appliesPreferredTrackTransform; }
    void setAppliesPreferredTrackTransform(bool applies) {
        m_appliesPreferredTrackTransform = applies;
    }

    // Frames with more pixels than this are not decoded at all (a small file can claim a
    // frame of gigabytes). The "maxDecodePixels" setting by default.
    qint64 maximumPixelCount() const { return m_maximumPixelCount; }
    void setMaximumPixelCount(qint64 pixels) { m_maximumPixelCount = pixels; }

    // The frame shown at `time` (the first frame for time 0); a null image when the file has
    // no video track or nothing decodes. `error` gets the reason when given.
    QImage copyCGImageAtTime(const CMTime& time, CMTime* actualTime = nullptr,
                             ReadError* error = nullptr) const;

private:
    std::shared_ptr<AVAsset> m_asset;
    QSizeF m_maximumSize;
    qint64 m_maximumPixelCount;
    bool m_appliesPreferredTrackTransform = false;
};
