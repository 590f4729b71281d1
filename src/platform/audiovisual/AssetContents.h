#pragma once

#include "AVAssetTrack.h"
#include "AVMetadataItem.h"
#include "CMTime.h"
#include "ReadError.h"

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
