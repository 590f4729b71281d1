#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// PNG without metadata, losslessly: the image chunks are copied byte for byte.
//
// Kept: the critical chunks, colour and rendering information (iCCP, sRGB, gAMA, cHRM, cICP,
// mDCv, cLLi, sBIT, bKGD, pHYs, tRNS) and animation (acTL, fcTL, fdAT). Dropped: text (tEXt,
// zTXt, iTXt), eXIf, tIME and every other ancillary chunk, and whatever follows IEND. Pure
// functions; any thread.
namespace PngStripper {

// The stripped file; a turned picture (orientation 2...8) gets an eXIf chunk holding only
// its orientation. None, with `error`, for bytes that are not a whole PNG file.
std::optional<QByteArray> strip(const QByteArray& png, int orientation, QString* error);

// The PNG with `icc` as its iCCP chunk (after IHDR), any sRGB or iCCP chunk it had replaced.
QByteArray withIccProfile(const QByteArray& png, const QByteArray& icc);

} // namespace PngStripper
