/*
 * Presents the first bytes of a file as a read-only, seekable device; open() shrinks the limit to
 * the file's size, and readData() measures what is left from m_file's own position.
 */
#include "platform/image/BoundedFileDevice.h"

#include <algorithm>

BoundedFileDevice::BoundedFileDevice(const QString& path, qint64 limit)
    : m_file(path), m_limit(std::max<qint64>(limit, 0)) {}

bool BoundedFileDevice::open(OpenMode mode) {
    if ((mode & WriteOnly) || !m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    m_limit = std::min(m_limit, m_file.size());
    // Unbuffered, so the base class reads nothing ahead and m_file.pos() keeps step with pos().
    return QIODevice::open(ReadOnly | Unbuffered);
}

void BoundedFileDevice::close() {
    m_file.close();
    QIODevice::close();
}

bool BoundedFileDevice::seek(qint64 pos) {
    if (pos < 0 || pos > m_limit || !m_file.seek(pos))
        return false;
    return QIODevice::seek(pos);
}

qint64 BoundedFileDevice::readData(char* data, qint64 maxSize) {
    const qint64 left = m_limit - m_file.pos();
    if (left <= 0)
        return -1;
    return m_file.read(data, std::min(maxSize, left));
}
