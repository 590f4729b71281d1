#include "format/MessageCatalog.h"

#include <QFile>

#include <cstring>

namespace {

// Every number in the file is 32 bits in the byte order its magic number is written in.
quint32 readU32(const QByteArray& data, qint64 at, bool swap) {
    if (at < 0 || at + 4 > data.size())
        return 0;
    quint32 v;
    std::memcpy(&v, data.constData() + at, 4);
    return swap ? __builtin_bswap32(v) : v;
}

} // namespace

MessageCatalog MessageCatalog::load(const QString& path) {
    QFile file(path);
    // Catalogs are a few hundred kilobytes; anything far larger is not one.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024 * 1024)
        return {};
    return parse(file.readAll());
}

MessageCatalog MessageCatalog::parse(const QByteArray& data) {
    MessageCatalog catalog;
    if (data.size() < 28)
        return catalog;
    const quint32 magic = readU32(data, 0, false);
    bool swap;
    if (magic == 0x950412deu)
        swap = false;
    else if (magic == 0xde120495u)
        swap = true;
    else
        return catalog;
    const quint32 count = readU32(data, 8, swap);
    const quint32 originals = readU32(data, 12, swap);
    const quint32 translations = readU32(data, 16, swap);
    if (count > quint32(data.size() / 8))
        return catalog;
    const auto textAt = [&](quint32 table, quint32 i, QString* out) {
        const qint64 entry = qint64(table) + qint64(i) * 8;
        const quint32 length = readU32(data, entry, swap);
        const quint32 offset = readU32(data, entry + 4, swap);
        if (entry + 8 > data.size() || qint64(offset) + length > data.size())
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
