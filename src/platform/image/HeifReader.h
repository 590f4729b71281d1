#pragma once

#include "platform/ReadError.h"
#include "platform/image/FileBytes.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// HEIF, HEIC and AVIF through libheif: the primary image's layout and its decoded pixels.
class HeifReader {
public:
    struct Info {
        bool valid = false;
        ReadError error = ReadError::None;
        int width = 0; // as stored, before rotation
        int height = 0;
        int bitDepth = 0;
        bool hasAlpha = false;
        int primaryIndex = 0;
        QByteArray iccProfile;
        QByteArray exif; // TIFF structure of the Exif block
        QByteArray xmp;
        // Whether the primary image has a rotation or mirroring property (irot, imir): then
        // those turn it, and its EXIF orientation does not.
        bool hasTransform = false;
    };

    static Info read(const uchar* data, qint64 size);

    // The primary image, turned upright by the file's own transformations when asked; null
    // on failure and for a picture of more than `maxPixels`.
    static QImage decode(const uchar* data, qint64 size, bool applyTransform, qint64 maxPixels);
    // The same, read from the file where libheif asks: for a file not held whole.
    static QImage decode(const FileBytes& file, bool applyTransform, qint64 maxPixels);
    // The primary image's ICC profile, read from the file where libheif asks; empty when
    // there is none.
    static QByteArray colorProfile(const FileBytes& file);
};
