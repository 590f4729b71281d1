#pragma once

#include <QImage>

class QIODevice;

// A JPEG decoded by libjpeg straight into a small picture, for comparing pictures rather than
// showing them: at the smallest of libjpeg's scales (1/8 to 1/1, applied while the data is
// decoded) whose longer side still reaches `minSide`, as Format_RGB32 with no colour profile
// attached. What costs the time is libjpeg's pass over the coded data; this path feeds it
// from memory or in large reads, so that its fast decoding loop runs for nearly all of it.
//
// Null for what libjpeg does not turn into RGB (CMYK and YCCK pictures) or cannot decode at
// all; a picture whose data is damaged or cut short decodes as far as it goes, as with the
// Qt image reader. The callers check the picture's cost first (pixels, scans).
namespace JpegReduced {
// The JPEG at `data`, `size` bytes.
QImage decode(const uchar* data, qint64 size, int minSide);
// The JPEG read from `device`, from its current position to its end.
QImage decode(QIODevice& device, int minSide);
} // namespace JpegReduced
