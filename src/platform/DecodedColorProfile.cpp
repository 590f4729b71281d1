#include "platform/DecodedColorProfile.h"

#include "platform/image/FileBytes.h"
#include "platform/image/HeifReader.h"

namespace DecodedColorProfile {

QByteArray iccProfileOfFile(const QString& path) {
    FileBytes bytes;
    if (bytes.open(path) != ReadError::None || !bytes.readPrefix(12) ||
        memcmp(bytes.data() + 4, "ftyp", 4) != 0)
        return {};
    // The profile is a property in the 'meta' box; reading is bounded, never a mapping.
    bytes.readPrefix(std::min<qint64>(bytes.fileSize(), 256 * 1024 * 1024));
    return HeifReader::read(bytes.data(), bytes.size()).iccProfile;
}

} // namespace DecodedColorProfile
