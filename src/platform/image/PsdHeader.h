#pragma once

#include "platform/ReadError.h"

#include <QString>
#include <QStringList>

// The header and layer names of a Photoshop document (PSD, or PSB for large documents).
struct PsdHeader {
    bool valid = false;
    ReadError error = ReadError::None;
    int version = 0; // 1 PSD, 2 PSB
    int channels = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
    int colorMode = 0; // 1 gray, 2 indexed, 3 RGB, 4 CMYK, 9 Lab
    QStringList layerNames;

    static PsdHeader parse(const uchar* data, qint64 size);
};
