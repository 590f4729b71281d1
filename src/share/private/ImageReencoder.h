#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class ImageSource;

// A copy of a picture that only its pixels survive: the full-size picture, turned upright,
// written anew as JPEG (quality 95) or, when it has transparency, as PNG. Its ICC profile is
// embedded when it fits the written pixels, so the colours stay as they were. For the formats
// whose metadata cannot be taken out losslessly here (HEIF, AVIF, TIFF, camera RAW, GIF, PSD).
// Pure function; any thread.
namespace ImageReencoder {

struct Encoded {
    QByteArray bytes;
    QString suffix; // "jpg" or "png"
};

// None, with `error`, when the picture cannot be decoded or written.
std::optional<Encoded> reencode(const ImageSource& source, const QString& path, QString* error);

} // namespace ImageReencoder
