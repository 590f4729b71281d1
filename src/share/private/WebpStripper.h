#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// WebP without metadata, losslessly: the EXIF and XMP chunks (and chunks of unknown kinds) are
// dropped, the image, alpha, animation and ICC chunks copied byte for byte, the VP8X flags
// and the RIFF size set to match. Pure function; any thread.
namespace WebpStripper {

// The stripped file; a turned picture (orientation 2...8) keeps an EXIF chunk that holds
// only its orientation. None, with `error`, for bytes that are not a WebP file.
std::optional<QByteArray> strip(const QByteArray& webp, int orientation, QString* error);

} // namespace WebpStripper
