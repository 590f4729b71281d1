#pragma once

#include "platform/ReadError.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// The bytes of one file that the readers look at, held in memory: a prefix of the file, the
// whole file, or a window as long as the file in which only some ranges were read (the rest
// reads as zeros and costs no memory). Every read is a bounded read; the file is never
// mapped, because a file that another program cuts short while it is read (a sync client, a
// camera import) would end the process with SIGBUS. A short read is a read error instead.
//
// One instance is used by one thread at a time.
class FileBytes {
public:
    FileBytes() = default;
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    ReadError open(const QString& path);
    qint64 fileSize() const { return m_fileSize; }

    // The window: bytes [0, size()) of the file as read. Writable, so that a reader can
    // disable a part before a library parses it.
    uchar* data() { return m_data; }
    const uchar* data() const { return m_data; }
    qint64 size() const { return m_size; }
    // Whether every byte of the file is in the window.
    bool isWhole() const { return m_whole; }
    // The parts of the window that were read (offset, length), in order and apart from each
    // other; the rest reads as zeros. Whatever scans the window scans these.
    const std::vector<std::pair<qint64, qint64>>& loaded() const { return m_loaded; }

    // Makes the window the first `length` bytes of the file (a prefix only ever grows).
    // False when the file ended sooner; what was read stays.
    bool readPrefix(qint64 length);
    // Makes the window the first `length` bytes of the file, in which only `ranges` (offset,
    // length) are read. False when the file ended within a range.
    bool readRanges(qint64 length, const std::vector<std::pair<qint64, qint64>>& ranges);
    // Reads `length` bytes at `offset` outside the window; false on a short read.
    bool readAt(qint64 offset, void* out, qint64 length) const;

private:
    void releaseWindow();

    int m_fd = -1;
    qint64 m_fileSize = 0;
    QByteArray m_prefix;      // the prefix window
    void* m_mapped = nullptr; // the ranged window (anonymous memory), or null
    uchar* m_data = nullptr;
    qint64 m_size = 0;
    bool m_whole = false;
    std::vector<std::pair<qint64, qint64>> m_loaded;
};
