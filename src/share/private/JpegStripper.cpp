#include "share/private/JpegStripper.h"

#include "format/ByteReader.h"
#include "platform/ColorProfileText.h"
#include "share/private/OrientationExif.h"
#include "share/private/SourceReader.h"

#include <QIODevice>
#include <QMap>

#include <cstring>

namespace JpegStripper {

namespace {

constexpr uchar kSOI = 0xD8;
constexpr uchar kEOI = 0xD9;
constexpr uchar kSOS = 0xDA;
constexpr uchar kAPP0 = 0xE0;
constexpr uchar kAPP1 = 0xE1;
constexpr uchar kAPP2 = 0xE2;
constexpr uchar kAPP14 = 0xEE;
constexpr uchar kCOM = 0xFE;
constexpr qsizetype kMaxSegmentData = 65533;
const char kIccSignature[] = "ICC_PROFILE"; // with its NUL: 12 bytes
// The segments before the first scan are held until it starts (a real file has a few KB).
constexpr qsizetype kMaxHead = 64 * 1024 * 1024;

bool hasPrefix(const uchar* data, qsizetype size, const char* prefix, qsizetype length) {
    return size >= length && std::memcmp(data, prefix, size_t(length)) == 0;
}

void appendSegment(QByteArray& out, uchar marker, const void* data, qsizetype size) {
    const qsizetype length = size + 2;
    out.append(char(0xFF)).append(char(marker));
    out.append(char(length >> 8)).append(char(length & 0xFF));
    out.append(static_cast<const char*>(data), size);
}

bool isStartOfFrame(uchar marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isStandalone(uchar marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// A marker ends the entropy-coded data (stuffed zero bytes and restart markers belong to the
// data, and so do the invalid codes below 0xC0 that damaged files hold, which decoders read
// past).
bool endsData(uchar code) {
    return code >= 0xC0 && !(code >= 0xD0 && code <= 0xD7);
}

// The ICC segments as ColorProfileText leaves the profile; the chunks in their order.
QByteArray profileSegments(const QMap<int, QByteArray>& chunks) {
    QByteArray icc;
    for (const QByteArray& chunk : chunks)
        icc.append(chunk);
    return JpegStripper::withIccProfile(QByteArray("\xFF\xD8", 2),
                                        ColorProfileText::withoutText(icc))
        .mid(2);
}

class Stripper {
public:
    Stripper(QIODevice& in, QIODevice& out, QString* error)
        : m_in(in), m_out(out), m_error(error) {}

    bool run(int orientation);

private:
    bool fail(const char* what) {
        *m_error = QStringLiteral("corrupt JPEG file (%1)").arg(QLatin1String(what));
        return false;
    }
    bool write(const QByteArray& bytes) { return m_out.write(bytes) == bytes.size(); }
    bool write(const void* data, qsizetype size) {
        return m_out.write(static_cast<const char*>(data), size) == size;
    }
    // Reads the fill bytes and the code of the next marker; -1 at the end of the file, -2
    // where no marker is.
    int nextMarker();
    // Copies the coded data of a scan; the marker that ends it (-1 at the end of the file or
    // of what the frame can need).
    int copyScan();
    bool startBody(int orientation);

    SourceReader m_in;
    QIODevice& m_out;
    QString* m_error;
    QByteArray m_jfif;
    QByteArray m_head;
    QMap<int, QByteArray> m_icc;
    bool m_frame = false;
    bool m_scan = false;
    qint64 m_dataLeft = 64 * 1024 * 1024; // coded bytes still allowed, set by the frame
};

int Stripper::nextMarker() {
    if (m_in.want(1) == 0)
        return -1;
    if (*m_in.data() != 0xFF)
        return -2;
    while (m_in.want(1) > 0 && *m_in.data() == 0xFF)
        m_in.skip(1);
    if (m_in.want(1) == 0)
        return -1;
    const int marker = *m_in.data();
    m_in.skip(1);
    return marker;
}

int Stripper::copyScan() {
    qint64 pendingFill = 0; // 0xFF bytes seen, not yet known to be data
    const QByteArray fill(4096, char(0xFF));
    const auto writeFill = [&] {
        while (pendingFill > 0) {
            const qsizetype piece = qsizetype(std::min<qint64>(pendingFill, fill.size()));
            if (!write(fill.constData(), piece))
                return false;
            pendingFill -= piece;
        }
        return true;
    };
    while (m_in.want(1) > 0) {
        const uchar* p = m_in.data();
        const qsizetype n = std::min<qint64>(m_in.available(), m_dataLeft);
        if (n <= 0)
            return -1; // more than any picture of this frame holds: the rest is not picture
        qsizetype i = 0;
        while (i < n) {
            if (pendingFill == 0) {
                const void* ff = std::memchr(p + i, 0xFF, size_t(n - i));
                const qsizetype stop = ff ? static_cast<const uchar*>(ff) - p : n;
                if (!write(p + i, stop - i))
                    return -3;
                i = stop;
                if (ff) {
                    pendingFill = 1;
                    ++i;
                }
            } else if (p[i] == 0xFF) {
                ++pendingFill;
                ++i;
            } else if (endsData(p[i])) {
                const int marker = p[i];
                m_dataLeft -= i;
                m_in.skip(i + 1);
                return marker;
            } else {
                if (!writeFill() || !write(p + i, 1))
                    return -3;
                ++i;
            }
        }
        m_in.skip(n);
        m_dataLeft -= n;
    }
    return -1;
}

bool Stripper::startBody(int orientation) {
    QByteArray start("\xFF\xD8", 2);
    start.append(m_jfif);
    const QByteArray tiff = OrientationExif::tiff(orientation);
    if (!tiff.isEmpty())
        appendSegment(start, kAPP1, QByteArray("Exif\0\0", 6).append(tiff).constData(),
                      tiff.size() + 6);
    if (!m_icc.isEmpty())
        start.append(profileSegments(m_icc));
    start.append(m_head);
    m_head.clear();
    return write(start);
}

bool Stripper::run(int orientation) {
    if (m_in.want(4) < 4 || m_in.data()[0] != 0xFF || m_in.data()[1] != kSOI) {
        *m_error = QStringLiteral("not a JPEG file");
        return false;
    }
    m_in.skip(2);
    int marker = nextMarker();
    while (marker != -1) {
        if (marker == -2)
            return fail("no marker where one belongs");
        if (marker == kEOI)
            break; // what follows is not part of this picture
        if (isStandalone(uchar(marker))) {
            const char bytes[] = {char(0xFF), char(marker)};
            if (m_scan ? !write(bytes, 2) : (m_head.append(bytes, 2), false))
                return false;
            marker = nextMarker();
            continue;
        }
        if (marker == kSOI || marker == 0x00)
            return fail("misplaced marker");
        if (m_in.want(2) < 2)
            return fail("truncated segment");
        const qsizetype length = ByteReader(m_in.data(), 2).be16(0);
        if (length < 2 || m_in.want(length) < length)
            return fail("truncated segment");
        const uchar* data = m_in.data() + 2;
        const qsizetype size = length - 2;

        QByteArray kept;
        if ((marker >= kAPP0 && marker <= 0xEF) || marker == kCOM) {
            if (marker == kAPP0 && m_jfif.isEmpty() && !m_scan &&
                hasPrefix(data, size, "JFIF", 5) && size >= 14) {
                QByteArray header(reinterpret_cast<const char*>(data), 14);
                header[12] = 0; // no thumbnail
                header[13] = 0;
                appendSegment(m_jfif, kAPP0, header.constData(), header.size());
            } else if (marker == kAPP2 && !m_scan && hasPrefix(data, size, kIccSignature, 12) &&
                       size > 14) {
                m_icc.insert(data[12],
                             QByteArray(reinterpret_cast<const char*>(data) + 14, size - 14));
            } else if (marker == kAPP14 && hasPrefix(data, size, "Adobe", 5) && size >= 12) {
                appendSegment(kept, uchar(marker), data, 12); // version, flags, transform
            }
        } else {
            appendSegment(kept, uchar(marker), data, size);
            if (isStartOfFrame(uchar(marker)) && size >= 6) {
                m_frame = true;
                // The most coded bytes a frame can take: a block of 64 coefficients costs
                // at most about 240 bytes with byte stuffing, under 4 per pixel and component
                // (a height of 0 is given later: the largest there is).
                const ByteReader frame(data, size);
                const qint64 height = frame.be16(1);
                const qint64 width = frame.be16(3);
                const qint64 components = frame.u8(5);
                m_dataLeft = 8 * width * (height ? height : 65535) * components + (1 << 20);
            }
        }
        m_in.skip(length);
        if (!m_scan) {
            m_head.append(kept);
            if (m_head.size() > kMaxHead)
                return fail("too many segments");
        } else if (!write(kept)) {
            return false;
        }
        if (marker != kSOS) {
            marker = nextMarker();
            continue;
        }
        if (!m_scan && !startBody(orientation))
            return false;
        m_scan = true;
        marker = copyScan();
        if (marker == -3)
            return false;
    }
    if (m_in.failed()) {
        *m_error = QStringLiteral("cannot read the file");
        return false;
    }
    if (!m_frame || !m_scan) {
        *m_error = QStringLiteral("the JPEG file holds no picture");
        return false;
    }
    return write(QByteArray("\xFF\xD9", 2));
}

} // namespace

bool strip(QIODevice& in, int orientation, QIODevice& out, QString* error) {
    const QString before = *error;
    Stripper stripper(in, out, error);
    if (stripper.run(orientation))
        return true;
    if (*error == before)
        *error = QStringLiteral("cannot write the copy");
    return false;
}

QByteArray withIccProfile(const QByteArray& jpeg, const QByteArray& icc) {
    const qsizetype chunkSize = kMaxSegmentData - 14;
    const qsizetype chunks = (icc.size() + chunkSize - 1) / chunkSize;
    if (icc.isEmpty() || chunks > 255 || jpeg.size() < 2)
        return jpeg;
    const ByteReader bytes(jpeg);
    qsizetype insertAt = 2;
    if (jpeg.size() >= 6 && bytes.u8(2) == 0xFF && bytes.u8(3) == kAPP0)
        insertAt = std::min<qsizetype>(jpeg.size(), 4 + bytes.be16(4));
    QByteArray segments;
    for (qsizetype i = 0; i < chunks; ++i) {
        QByteArray data(kIccSignature, 12);
        data.append(char(i + 1)).append(char(chunks));
        data.append(icc.mid(i * chunkSize, chunkSize));
        appendSegment(segments, kAPP2, data.constData(), data.size());
    }
    return jpeg.left(insertAt) + segments + jpeg.mid(insertAt);
}

} // namespace JpegStripper
