#pragma once

#include <QByteArray>

// The smallest EXIF block there is: a TIFF structure whose only field is the orientation. A
// copy without metadata carries it when the picture is stored turned, so that it is still
// shown upright.
namespace OrientationExif {

// The TIFF structure (big-endian header, one IFD with Orientation), or empty for 1 (upright)
// and values outside 1...8.
QByteArray tiff(int orientation);

} // namespace OrientationExif
