#pragma once

#include <QString>

// The XMP sidecar that photo managers keep beside a photo: "IMG_1234.CR2.xmp" (the photo's
// whole name) or "IMG_1234.xmp" (its name without the suffix), the ".xmp" in any case.
//
// The whole-name form wins when both are there: it names this photo alone, while
// "IMG_1234.xmp" may have been written for the JPEG beside a RAW file of the same name.
//
// Only a regular file is taken, never a symbolic link (which could put another file's
// metadata on this page), a FIFO or a device, and none larger than `maxBytes`: a sidecar is
// one XMP packet, and a larger packet would not be parsed anyway. Blocking file-system calls;
// callable from any thread.
namespace XmpSidecar {

// The sidecar of the photo at `photo`, or empty when it has none that may be read. An XMP
// file itself has no sidecar.
QString pathFor(const QString& photo, qint64 maxBytes);

} // namespace XmpSidecar
