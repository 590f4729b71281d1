#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QIODevice;

// PNG without metadata, losslessly: the image chunks are copied byte for byte.
//
// Kept: the critical chunks, colour and rendering information (the colour part of iCCP,
// sRGB, gAMA, cHRM, cICP, mDCv, cLLi, sBIT, bKGD, pHYs, tRNS) and animation (acTL, fcTL,
// fdAT). Dropped: text (tEXt, zTXt, iTXt), eXIf, tIME and every other ancillary chunk, and
// whatever follows IEND. The file is read in bounded pieces. Pure functions; any thread.
namespace PngStripper {

// Writes the stripped file read from `in` to `out`; a turned picture (orientation 2...8)
// gets an eXIf chunk holding only its orientation. False, with `error`, for a file that is
// not a whole PNG file.
bool strip(QIODevice& in, int orientation, QIODevice& out, QString* error);

// The PNG with `icc` as its iCCP chunk (after IHDR), any sRGB or iCCP chunk it had replaced.
QByteArray withIccProfile(const QByteArray& png, const QByteArray& icc);

} // namespace PngStripper
