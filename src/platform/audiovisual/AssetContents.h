#pragma once

#include "platform/AVAssetTrack.h"
#include "platform/AVMetadataItem.h"
#include "platform/CMTime.h"
#include "platform/ReadError.h"

#include <QList>
#include <QString>

#include <optional>

// Everything an asset knows about its file, read in one pass.
struct AssetContents {
    struct FormattedItem {
        QString format;
        AVMetadataItem item;
    };

    bool readable = false;
    ReadError error = ReadError::None;
    QString formatName;
    CMTime duration;
    std::optional<AVMetadataItem> creationDate;
    QList<AVAssetTrack> tracks;
    QList<FormattedItem> items; // file order
};
