#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>

// The numbers in a file's bytes, for our own parsers of file formats. A file may be cut short
// or lie about its lengths, so every read is checked against the end of the bytes at hand: a
// read past it gives 0 and is remembered (overran()). A parser still checks each length as
// its format says; one it forgets costs a wrong value, never a read outside the buffer.
//
// Holds a pointer and a size, not the bytes, which must outlive it. Cheap to copy; one reader
// is not shared between threads (overran() is its own state).
class ByteReader {
public:
    ByteReader() = default;
    ByteReader(const uchar* data, qint64 size)
        : m_data(data), m_size(data ? std::max<qint64>(0, size) : 0) {}
    ByteReader(const char* data, qint64 size)
        : ByteReader(reinterpret_cast<const uchar*>(data), size) {}
    explicit ByteReader(const QByteArray& bytes) : ByteReader(bytes.constData(), bytes.size()) {}

    const uchar* data() const { return m_data; }
    qint64 size() const { return m_size; }

    // True when the `length` bytes from `at` are all here.
    bool has(qint64 at, qint64 length) const {
        return at >= 0 && length >= 0 && at <= m_size && length <= m_size - at;
    }
    // True when a read went past the end (or before the start).
    bool overran() const { return m_overran; }

    quint8 u8(qint64 at) const { return quint8(bigEndian(at, 1)); }
    quint16 be16(qint64 at) const { return quint16(bigEndian(at, 2)); }
    quint32 be24(qint64 at) const { return quint32(bigEndian(at, 3)); }
    quint32 be32(qint64 at) const { return quint32(bigEndian(at, 4)); }
    quint64 be64(qint64 at) const { return bigEndian(at, 8); }
    quint16 le16(qint64 at) const { return quint16(littleEndian(at, 2)); }
    quint32 le32(qint64 at) const { return quint32(littleEndian(at, 4)); }

    // The `length` bytes from `at` as a reader of their own; an empty one (and this one
    // overrun) when they are not all here.
    ByteReader sub(qint64 at, qint64 length) const {
        if (!has(at, length)) {
            m_overran = true;
            return {};
        }
        return {m_data + at, length};
    }
    // The bytes from `at` to the end (none when `at` is past it).
    ByteReader from(qint64 at) const { return sub(at, std::max<qint64>(0, m_size - at)); }
    // A copy of the `length` bytes from `at`; empty when they are not all here.
    QByteArray bytes(qint64 at, qint64 length) const {
        const ByteReader part = sub(at, length);
        return QByteArray(reinterpret_cast<const char*>(part.m_data), part.m_size);
    }

private:
    quint64 bigEndian(qint64 at, int width) const {
        if (!has(at, width)) {
            m_overran = true;
            return 0;
        }
        quint64 value = 0;
        for (int i = 0; i < width; ++i)
            value = (value << 8) | m_data[at + i];
        return value;
    }
    quint64 littleEndian(qint64 at, int width) const {
        if (!has(at, width)) {
            m_overran = true;
            return 0;
        }
        quint64 value = 0;
        for (int i = width - 1; i >= 0; --i)
            value = (value << 8) | m_data[at + i];
        return value;
    }

    const uchar* m_data = nullptr;
    qint64 m_size = 0;
    mutable bool m_overran = false;
};
