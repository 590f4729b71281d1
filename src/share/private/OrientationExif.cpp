/*
 * Builds a 26-byte big-endian TIFF block: an 8-byte header whose last field points at offset 8,
 * then one IFD.
 */
#include "share/private/OrientationExif.h"

namespace OrientationExif {

QByteArray tiff(int orientation) {
    if (orientation < 2 || orientation > 8)
        return {};
    static const char header[] = {'M', 'M', 0, 42, 0, 0, 0, 8};
    QByteArray block(header, sizeof header);
    block.append("\x00\x01", 2);                                        // one entry
    block.append("\x01\x12\x00\x03", 4);                                // Orientation, SHORT
    block.append("\x00\x00\x00\x01", 4);                                // count 1
    // A SHORT fills the first two of the four value bytes: orientation 6 gives 00 06 00 00.
    block.append(char(0)).append(char(orientation)).append(2, char(0)); // value, padded
    block.append(4, char(0));                                           // no next IFD
    return block;
}

} // namespace OrientationExif
