#pragma once

#include <QString>

class QIODevice;

// WebP without metadata, losslessly: the EXIF and XMP chunks (and chunks of unknown kinds) are
// dropped, the image, alpha and animation chunks copied byte for byte, the ICC profile
// without its text (ColorProfileText), the VP8X flags and the RIFF size set to match. The
// file is read in bounded pieces. Pure function; any thread.
namespace WebpStripper {

// Writes the stripped file read from `in` to `out` (which must be able to seek back, to set
// the sizes); a turned picture (orientation 2...8) keeps an EXIF chunk that holds only its
// orientation. False, with `error`, for a file that is not a WebP file.
bool strip(QIODevice& in, int orientation, QIODevice& out, QString* error);

} // namespace WebpStripper
