/*
 * Fills one in-memory window with bytes of an opened regular file, using pread at explicit offsets
 * so that no file position is involved. open() comes first, because the reads depend on the
 * descriptor and size it sets. readPrefix() and readRanges() then set up the window and keep
 * m_data, m_size, m_whole and m_loaded in step, while readAt() leaves the window alone.
 */
#include "platform/image/FileBytes.h"

#include <QFile>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One prefix buffer per thread is kept for the next file: reading thousands of files in a
// row then costs no allocation (and no page faults) per file.
thread_local QByteArray t_sparePrefix;

} // namespace

FileBytes::~FileBytes() {
    releaseWindow();
    // The larger of the two buffers survives as the thread's spare. resize(0) drops the bytes but
    // keeps the capacity, which is what the next file reuses.
    if (m_prefix.capacity() > t_sparePrefix.capacity()) {
        m_prefix.resize(0);
        t_sparePrefix.swap(m_prefix);
    }
    if (m_fd >= 0)
        ::close(m_fd);
}

ReadError FileBytes::open(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so that a FIFO put in a file's place is refused below instead of
    // waiting for a writer; reads of a regular file ignore the flag.
    m_fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (m_fd < 0)
        return errno == EACCES ? ReadError::PermissionDenied : ReadError::CannotOpen;
    struct stat info {};
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode))
        return ReadError::CannotOpen;
    m_fileSize = info.st_size;
    if (m_fileSize <= 0)
        return ReadError::EmptyFile;
    m_prefix.swap(t_sparePrefix);
    m_prefix.resize(0);
    return ReadError::None;
}

bool FileBytes::readAt(qint64 offset, void* out, qint64 length) const {
    char* target = static_cast<char*>(out);
    while (length > 0) {
        const ssize_t got = ::pread(m_fd, target, size_t(length), off_t(offset));
        // An interrupted call is repeated at the same place. Zero means the file ended before
        // `length` bytes were read, which counts as failure just like an error.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        target += got;
        offset += got;
        length -= got;
    }
    return true;
}

void FileBytes::releaseWindow() {
    // Unmaps with m_size as the mapping's length, so this has to run before m_size changes. m_data
    // is not reset here; the callers that go on using the object set it anew.
    if (m_mapped)
        ::munmap(m_mapped, size_t(m_size));
    m_mapped = nullptr;
}

bool FileBytes::readPrefix(qint64 length) {
    length = std::min(length, m_fileSize);
    if (m_mapped) {
        releaseWindow();
        m_prefix.resize(0);
    }
    // Only the part beyond the present prefix is read. After a prefix of 4096 bytes, a request for
    // 1024 reads nothing and the window stays at 4096.
    const qint64 old = m_prefix.size();
    bool complete = true;
    if (length > old) {
        m_prefix.resize(qsizetype(length));
        qint64 have = old;
        while (have < length) {
            const ssize_t got =
                ::pread(m_fd, m_prefix.data() + have, size_t(length - have), off_t(have));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            have += got;
        }
        complete = have == length;
        m_prefix.resize(qsizetype(have));
    }
    // Growing may have moved the buffer, so pointers taken from data() earlier are no longer
    // valid.
    m_data = reinterpret_cast<uchar*>(m_prefix.data());
    m_size = m_prefix.size();
    m_whole = complete && m_size == m_fileSize;
    m_loaded.clear();
    if (m_size > 0)
        m_loaded.emplace_back(0, m_size);
    return complete;
}

bool FileBytes::readRanges(qint64 length, const std::vector<std::pair<qint64, qint64>>& ranges) {
    releaseWindow();
    m_prefix.resize(0);
    m_loaded.clear();
    length = std::min(length, m_fileSize);
    // Anonymous memory: pages that no range touches read as zeros and are never allocated.
    void* window = ::mmap(nullptr, size_t(length), PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (window == MAP_FAILED) {
        m_data = nullptr;
        m_size = 0;
        return false;
    }
    m_mapped = window;
    m_data = static_cast<uchar*>(window);
    m_size = length;
    m_whole = false;
    std::vector<std::pair<qint64, qint64>> wanted;
    for (const auto& [offset, count] : ranges)
        if (offset >= 0 && offset < length && count > 0)
            wanted.emplace_back(offset, std::min(count, length - offset));
    std::sort(wanted.begin(), wanted.end());
    for (const auto& [offset, count] : wanted) {
        // Sorted ranges that overlap or touch become one: (0,100), (50,100) and (300,20) give
        // (0,150) and (300,20). No byte is read twice, and loaded() keeps its order.
        if (!m_loaded.empty() && offset <= m_loaded.back().first + m_loaded.back().second) {
            auto& last = m_loaded.back();
            last.second = std::max(last.second, offset + count - last.first);
        } else {
            m_loaded.emplace_back(offset, count);
        }
    }
    for (const auto& [offset, count] : m_loaded)
        if (!readAt(offset, m_data + offset, count))
            return false;
    return true;
}
