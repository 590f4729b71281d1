#include "DecodedColorProfile.h"

#include "HeifReader.h"

#include <QFile>

namespace DecodedColorProfile {

QByteArray iccProfileOfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 12)
        return {};
    const QByteArray head = file.peek(12);
    if (head.mid(4, 4) != "ftyp")
        return {};
    const uchar* bytes = file.map(0, file.size());
    if (!bytes)
        return {};
    return HeifReader::read(bytes, file.size()).iccProfile;
}

} // namespace DecodedColorProfile
