#pragma once

#include <QByteArray>
#include <QIODevice>

// The bytes of a file that is being copied, read in bounded pieces: at most a fixed window
// is in memory whatever the file's length (a sparse file can claim terabytes). Reads through
// a QIODevice; one instance is used by one thread at a time.
class SourceReader {
public:
    explicit SourceReader(QIODevice& device);

    // Makes at least `count` bytes available (count <= capacity()), fewer at the end of
    // the file; returns how many are.
    qsizetype want(qsizetype count);
    const uchar* data() const {
        return reinterpret_cast<const uchar*>(m_buffer.constData()) + m_pos;
    }
    qsizetype available() const { return m_end - m_pos; }
    void skip(qsizetype count);
    // Skips `count` bytes, also past the window (seeks); false at the end of the file.
    bool skipFar(qint64 count);
    // Where data() is in the file.
    qint64 offset() const { return m_offset + m_pos; }
    bool failed() const { return m_failed; }
    static constexpr qsizetype capacity() { return kCapacity; }

private:
    static constexpr qsizetype kCapacity = 1 << 20;
    QIODevice& m_device;
    QByteArray m_buffer;
    qint64 m_offset = 0; // of the buffer's first byte
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
    bool m_failed = false;
};

// Copies `count` bytes from `in` to `out` in bounded pieces; false when the file ends first
// or a write fails.
bool copyBytes(SourceReader& in, qint64 count, QIODevice& out);
