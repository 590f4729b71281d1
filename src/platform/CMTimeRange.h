#pragma once

#include "platform/CMTime.h"

// A stretch of media time: where it starts and how long it lasts.
struct CMTimeRange {
    CMTime start;
    CMTime duration;

    friend bool operator==(const CMTimeRange&, const CMTimeRange&) = default;
};
