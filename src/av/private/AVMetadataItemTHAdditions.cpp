/*
 * Turns a metadata item's key into text. A string key is returned at once, while an integer key is
 * unpacked into at most four bytes that are then decoded as UTF-8.
 */
#include "av/private/AVMetadataItemTHAdditions.h"

#include <QStringDecoder>

namespace THAdditions {

QString keyString(const AVMetadataItem& item) {
    const QVariant& key = item.key();
    if (key.typeId() == QMetaType::QString)
        return key.toString();
    bool isNumber = false;
    switch (key.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        isNumber = true;
        break;
    default:
        break;
    }
    if (!isNumber)
        return QStringLiteral("<<unknown>>");
    // Keeps the low 32 bits, so a key stored as a negative Int still gives its four bytes.
    const quint32 code = quint32(key.toULongLong());
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char byte = char((code >> shift) & 0xFF);
        if (bytes.isEmpty() && byte == 0)
            continue; // leading zero bytes
        bytes.append(byte);
    }
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    // Has to come before decoding: a leading 0xA9 is not valid UTF-8 and would make the result
    // empty.
    if (!bytes.isEmpty() && quint8(bytes[0]) == 0xA9)
        bytes[0] = '@';
    auto decoder = QStringDecoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return {};
    return text;
}

} // namespace THAdditions
