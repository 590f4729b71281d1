#pragma once

#include "page/PageRequest.h"

// The page of a video or audio file: reads the container (tracks, duration, creation date
// and metadata) into the video model and its rows and, when asked, decodes the poster frame.
// Blocks the calling thread; safe to run on several threads at once.
class VideoPageBuilder {
public:
    static PageResult build(const PageRequest& request);

    // The largest poster frame a request takes: one that covers its picture area (device
    // pixels), at least the size level; the level alone without an area.
    static QSizeF posterSize(const PageRequest& request);
};
