/*
 * Keeps one window of a device in memory and slides it forward: want() refills it, skip() moves
 * inside it, skipFar() seeks beyond it, and copyBytes() calls want() and skip() in turn to move
 * bytes to another device.
 */
#include "share/private/SourceReader.h"

#include <cstring>

SourceReader::SourceReader(QIODevice& device) : m_device(device) {
    m_buffer.resize(kCapacity);
    m_offset = device.pos();
}

qsizetype SourceReader::want(qsizetype count) {
    count = std::min(count, kCapacity);
    if (m_end - m_pos >= count || m_failed)
        return m_end - m_pos;
    // Moves what is left to the front and fills the rest.
    const qsizetype left = m_end - m_pos;
    // The offset moves with the bytes, so that m_offset + m_pos still names the same place: offset
    // 0 and m_pos 60 become 60 and 0. The two ranges may overlap, hence memmove.
    if (m_pos > 0) {
        std::memmove(m_buffer.data(), m_buffer.constData() + m_pos, size_t(left));
        m_offset += m_pos;
        m_pos = 0;
        m_end = left;
    }
    while (m_end < count) {
        const qint64 got = m_device.read(m_buffer.data() + m_end, kCapacity - m_end);
        if (got < 0)
            m_failed = true;
        if (got <= 0)
            break;
        m_end += qsizetype(got);
    }
    return m_end - m_pos;
}

void SourceReader::skip(qsizetype count) {
    m_pos += std::min(count, m_end - m_pos);
}

bool SourceReader::skipFar(qint64 count) {
    const qsizetype inWindow = qsizetype(std::min<qint64>(count, m_end - m_pos));
    m_pos += inWindow;
    count -= inWindow;
    if (count == 0)
        return true;
    // Nothing is buffered now: the next read starts at the new place.
    const qint64 target = m_offset + m_pos + count;
    // With 40 bytes left in a window that ends at 100, skipping 100 uses up those 40 and seeks to
    // 160.
    if (target > m_device.size() || !m_device.seek(target))
        return false;
    m_offset = target;
    m_pos = m_end = 0;
    return true;
}

bool copyBytes(SourceReader& in, qint64 count, QIODevice& out) {
    while (count > 0) {
        const qsizetype got = in.want(std::min<qint64>(count, SourceReader::capacity()));
        if (got == 0)
            return false;
        const qsizetype piece = qsizetype(std::min<qint64>(got, count));
        if (out.write(reinterpret_cast<const char*>(in.data()), piece) != piece)
            return false;
        in.skip(piece);
        count -= piece;
    }
    return true;
}
