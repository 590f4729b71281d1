#include "platform/DecodedColorProfile.h"

#include "platform/image/FileBytes.h"
#include "platform/image/HeifReader.h"

namespace DecodedColorProfile {

QByteArray iccProfileOfFile(const QString& path) {
    FileBytes bytes;
    if (bytes.open(path) != ReadError::None || !bytes.readPrefix(12) ||
        memcmp(bytes.data() + 4, "ftyp", 4) != 0)
        return {};
    // The profile is a property in the 'meta' box: libheif reads what it needs, in bounded
    // reads (never a mapping, never the whole file).
    return HeifReader::colorProfile(bytes);
}

} // namespace DecodedColorProfile
