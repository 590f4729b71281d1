#pragma once

// libtiff prints its warnings and errors on stderr by default, ahead of our own message for
// the same file (camera RAW files are TIFF enough for Qt's TIFF plugin to try them). Routes
// them to the debug log instead. Call before a picture that may be a TIFF is decoded; the
// first call loads libtiff (which Qt's plugin then shares), later ones cost nothing.
// Thread-safe.
namespace TiffMessages {
void quiet();
}
