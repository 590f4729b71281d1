#include "format/MessageCatalog.h"

#include "format/ByteReader.h"

#include <QFile>

MessageCatalog MessageCatalog::load(const QString& path) {
    QFile file(path);
    // Catalogs are a few hundred kilobytes; anything far larger is not one.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024 * 1024)
        return {};
    return parse(file.readAll());
}

MessageCatalog MessageCatalog::parse(const QByteArray& data) {
    MessageCatalog catalog;
    const ByteReader bytes(data);
    // Every number is 32 bits in the byte order its magic number is written in.
    constexpr quint32 kMagic = 0x950412de;
    const bool little = bytes.le32(0) == kMagic;
    if (!bytes.has(0, 28) || (!little && bytes.be32(0) != kMagic))
        return catalog;
    const auto u32 = [&](qint64 at) { return little ? bytes.le32(at) : bytes.be32(at); };
    const quint32 count = u32(8);
    const quint32 originals = u32(12);
    const quint32 translations = u32(16);
    if (count > quint32(data.size() / 8))
        return catalog;
    const auto textAt = [&](quint32 table, quint32 i, QString* out) {
        const qint64 entry = qint64(table) + qint64(i) * 8;
        const quint32 length = u32(entry);
        const quint32 offset = u32(entry + 4);
        if (bytes.overran() || !bytes.has(offset, length))
            return false;
        *out = QString::fromUtf8(data.constData() + offset, qsizetype(length));
        return true;
    };
    catalog.m_texts.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        QString original, translation;
        if (!textAt(originals, i, &original) || !textAt(translations, i, &translation))
            return MessageCatalog();
        // The header (empty original), plural forms (an original holding a NUL) and
        // contexts are no readable forms.
        if (original.isEmpty() || original.contains(QChar(0)) || original.contains(QChar(0x04)) ||
            translation.isEmpty())
            continue;
        catalog.m_texts.insert(original, translation);
    }
    return catalog;
}
