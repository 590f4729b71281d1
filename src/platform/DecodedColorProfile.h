#pragma once

#include <QByteArray>
#include <QString>

// The ICC profile that belongs to the decoded pixels of an image file, for writing them
// again with the same colours. Formats Qt decodes carry it on the QImage already; this
// covers the ones decoded here (HEIF, HEIC and AVIF). Any thread.
namespace DecodedColorProfile {

// The raw profile of the primary image, or empty when the file has none (or is not HEIF).
QByteArray iccProfileOfFile(const QString& path);

} // namespace DecodedColorProfile
