#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// JPEG without metadata, losslessly: the tables and the entropy-coded data are copied byte
// for byte, so the picture decodes to the same pixels.
//
// Kept: the frame and scan segments and their tables, the ICC profile (every APP2 chunk),
// the JFIF segment (without its thumbnail) and Adobe's colour transform. Dropped: EXIF and XMP
// (extended XMP too), IPTC and Photoshop resources, comments, every other application segment
// (maker segments, MPF, FlashPix) and whatever follows the end of the image (embedded
// previews, further MPF pictures, camera trailers). Pure functions; any thread.
namespace JpegStripper {

// The stripped file. A turned picture (orientation 2...8) gets a minimal EXIF segment that
// holds only its orientation. None, with `error`, for bytes that are not a JPEG picture.
std::optional<QByteArray> strip(const QByteArray& jpeg, int orientation, QString* error);

// The JPEG with `icc` embedded as ICC_PROFILE segments after its JFIF segment.
QByteArray withIccProfile(const QByteArray& jpeg, const QByteArray& icc);

} // namespace JpegStripper
