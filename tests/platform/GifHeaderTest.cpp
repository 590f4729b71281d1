#include "platform/image/GifHeader.h"

#include <QByteArray>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include <gtest/gtest.h>

namespace {

// A GIF up to its first frame: logical screen without a colour table, then the given
// extension bytes and an image descriptor.
QByteArray gifWith(const QByteArray& extension) {
    QByteArray bytes("GIF89a");
    bytes += QByteArray::fromHex("1000080000"
                                 "0000");
    bytes += extension;
    bytes += QByteArray::fromHex("2c");
    return bytes;
}

// The bytes placed so that the last one ends a readable page and the next page is not
// readable: a read past the end faults instead of passing unnoticed.
class GuardedBytes {
public:
    explicit GuardedBytes(const QByteArray& bytes) : m_size(bytes.size()) {
        const long page = sysconf(_SC_PAGESIZE);
        m_length = size_t(2 * page);
        m_map = static_cast<uchar*>(
            mmap(nullptr, m_length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        EXPECT_NE(m_map, MAP_FAILED);
        mprotect(m_map + page, size_t(page), PROT_NONE);
        m_data = m_map + page - m_size;
        std::memcpy(m_data, bytes.constData(), size_t(m_size));
    }
    ~GuardedBytes() { munmap(m_map, m_length); }
    const uchar* data() const { return m_data; }
    qint64 size() const { return m_size; }

private:
    qint64 m_size;
    size_t m_length = 0;
    uchar* m_map = nullptr;
    uchar* m_data = nullptr;
};

} // namespace

TEST(GifHeaderTest, LoopCountIsReadOnlyWhenItsBytesAreInTheFile) {
    // NETSCAPE2.0 application extension: 11-byte name block, then a 3-byte data block of
    // sub-id 1 and the loop count (little-endian).
    const QByteArray netscape = QByteArray::fromHex("21ff0b") + "NETSCAPE2.0" +
                                QByteArray::fromHex("03010500"
                                                    "00");
    const GifHeader whole = GifHeader::parse(
        reinterpret_cast<const uchar*>(gifWith(netscape).constData()), gifWith(netscape).size());
    ASSERT_TRUE(whole.valid) << ReadErrors::text(whole.error).toStdString();
    EXPECT_EQ(whole.group.value(QStringLiteral("LoopCount")).toLongLong(), 5);

    // The file ends in the middle of the loop count: its high byte is past the end.
    const QByteArray cut = gifWith({}).left(13) + netscape.left(17);
    const GuardedBytes guarded(cut);
    const GifHeader header = GifHeader::parse(guarded.data(), guarded.size());
    EXPECT_EQ(header.error, ReadError::TruncatedData);
    EXPECT_FALSE(header.group.contains(QStringLiteral("LoopCount")));
}
