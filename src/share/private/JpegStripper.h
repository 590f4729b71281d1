#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// JPEG without metadata, losslessly: the tables and the entropy-coded data are copied byte
// for byte, so the picture decodes to the same pixels.
//
// Kept: the frame and scan segments and their tables, the colour part of the ICC profile
// (ColorProfileText), the JFIF segment (without its thumbnail) and Adobe's colour transform.
// Dropped: EXIF and XMP (extended XMP too), IPTC and Photoshop resources, comments, every
// other application segment (maker segments, MPF, FlashPix) and whatever follows the end of
// the image (embedded previews, further MPF pictures, camera trailers). The file is read in
// bounded pieces, and no more of its coded data than its frame can need. Pure functions; any
// thread.
namespace JpegStripper {

// Writes the stripped file read from `in` to `out`. A turned picture (orientation 2...8)
// gets a minimal EXIF segment that holds only its orientation. False, with `error`, for a
// file that is not a JPEG picture.
bool strip(QIODevice& in, int orientation, QIODevice& out, QString* error);

// The JPEG with `icc` embedded as ICC_PROFILE segments after its JFIF segment.
QByteArray withIccProfile(const QByteArray& jpeg, const QByteArray& icc);

} // namespace JpegStripper
