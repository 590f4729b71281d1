/*
 * Walks the chunks of a PNG to collect its header fields, properties, ICC profile and XMP packets,
 * and works out which byte ranges of a file are needed for that. `parse` goes through data in
 * memory, passing compressed bodies to `inflate`, which bounds how far they expand.
 * `rangesWithoutPixels` makes a similar walk on the file itself, reading just eight bytes per
 * chunk. Both rely on the same layout: four bytes of length, four of type, the body, then a
 * four-byte checksum, which neither verifies.
 */
#include "platform/image/PngChunks.h"

#include "format/ByteReader.h"

#include <QVariantList>

#include <zlib.h>

namespace {} // namespace

// Output is gathered in 16 KB pieces until the stream ends or the total passes the cap, so it
// overshoots by less than one piece. With a cap of 20000, a long stream stops at 32768 bytes, sets
// `overflow` and returns nothing.
QByteArray PngChunks::inflate(const uchar* data, qsizetype size, qsizetype cap, bool* overflow) {
    // Zeroed because `inflateInit` reads the allocator and input fields; null allocators select
    // zlib's defaults.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return {};
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = uInt(size);
    QByteArray out;
    char buffer[16384];
    int status = Z_OK;
    while (status == Z_OK && out.size() <= cap) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        // The leading `::` picks zlib's function; without it the name would mean this method. When
        // the input runs out early, zlib ends up reporting that it can make no progress, which
        // leaves the loop.
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
    }
    inflateEnd(&stream);
    if (overflow)
        *overflow = out.size() > cap;
    // Only a stream that reached its end within the cap is returned, so a truncated one yields
    // nothing rather than a part.
    return status == Z_STREAM_END && out.size() <= cap ? out : QByteArray();
}

namespace {

// ImageMagick's raw profiles: "\nxmp\n   LENGTH\n" and the bytes as hex lines.
QByteArray fromRawProfile(const QByteArray& text) {
    // Starting at -1 makes the first search begin at 0. For "\nxmp\n   12\n3C3F" the three line
    // breaks found are the leading one, the one after "xmp" and the one after the length, so the
    // hex starts at "3C3F". The stated length is not used.
    qsizetype pos = -1;
    for (int line = 0; line < 3; ++line) {
        pos = text.indexOf('\n', pos + 1);
        if (pos < 0)
            return {};
    }
    return QByteArray::fromHex(text.mid(pos + 1)); // skips the line breaks
}

bool isXmpKeyword(const QByteArray& keyword) {
    return keyword == "XML:com.adobe.xmp" || keyword == "Raw profile type xmp";
}

// Returns the property name for a text keyword, or an empty string for one that is not listed;
// `parse` drops such text unless it is XMP.
QString textKey(const QByteArray& keyword) {
    static const char* const keys[] = {"Title",     "Author",   "Description",
                                       "Copyright", "Software", "Disclaimer",
                                       "Warning",   "Source",   "Comment"};
    if (keyword == "Creation Time")
        return QStringLiteral("CreationTime");
    for (const char* key : keys)
        if (keyword == key)
            return QString::fromLatin1(key);
    return {};
}

} // namespace

PngChunks PngChunks::parse(const uchar* data, qint64 size, qint64 xmpCap) {
    static const uchar signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PngChunks png;
    // The size is tested first so that the comparison never reads past the data.
    if (size < 8 || memcmp(data, signature, 8) != 0) {
        png.error = size < 8 ? ReadError::TruncatedData : ReadError::UnknownFormat;
        return png;
    }
    const ByteReader bytes(data, size);
    bool header = false;
    bool firstFrame = true;
    qint64 pos = 8;
    while (true) {
        // Twelve bytes is the smallest chunk, one with an empty body. Data that stops without an
        // IEND chunk ends here, marked as truncated, with the properties gathered so far kept.
        if (pos + 12 > size) {
            png.error = ReadError::TruncatedData;
            break;
        }
        const quint32 length = bytes.be32(pos);
        const QByteArray type(reinterpret_cast<const char*>(data + pos + 4), 4);
        // PNG limits a length to 31 bits. The sum is done in 64 bits, so a huge length cannot wrap
        // round and pass.
        if (length > 0x7FFFFFFF || pos + 12 + qint64(length) > size) {
            png.error = ReadError::TruncatedData;
            break;
        }
        const ByteReader chunk = bytes.sub(pos + 8, length);
        const uchar* c = chunk.data();
        // IHDR must come first. One too short to read passes this test but leaves `header` unset,
        // so a different chunk after it ends the walk.
        if (!header && type != "IHDR") {
            png.error = ReadError::CorruptStructure;
            break;
        }
        if (type == "IHDR" && length >= 13) {
            header = true;
            // Masking the top bit keeps the value from turning negative as an `int`. A zero size
            // is refused after the loop.
            png.width = int(chunk.be32(0) & 0x7FFFFFFF);
            png.height = int(chunk.be32(4) & 0x7FFFFFFF);
            png.bitDepth = chunk.u8(8);
            png.colorType = chunk.u8(9);
            png.group.insert(QStringLiteral("InterlaceType"), qlonglong(chunk.u8(12)));
        } else if (type == "tRNS") {
            png.hasTransparency = true;
        } else if (type == "gAMA" && length >= 4) {
            // Stored as an integer scaled by 100000: 45455 means 0.45455. The chromaticities below
            // use the same scale.
            png.group.insert(QStringLiteral("Gamma"), chunk.be32(0) / 100000.0);
        } else if (type == "cHRM" && length >= 32) {
            QVariantList values;
            for (int i = 0; i < 8; ++i)
                values.append(chunk.be32(4 * i) / 100000.0);
            png.group.insert(QStringLiteral("Chromaticities"), values);
        } else if (type == "sRGB" && length >= 1) {
            png.group.insert(QStringLiteral("sRGBIntent"), qlonglong(chunk.u8(0)));
        } else if (type == "pHYs" && length >= 9) {
            png.xPixelsPerUnit = chunk.be32(0);
            png.yPixelsPerUnit = chunk.be32(4);
            png.physUnit = chunk.u8(8);
            if (png.physUnit == 1) {
                png.group.insert(QStringLiteral("XPixelsPerMeter"), qlonglong(png.xPixelsPerUnit));
                png.group.insert(QStringLiteral("YPixelsPerMeter"), qlonglong(png.yPixelsPerUnit));
            }
        } else if (type == "tIME" && length >= 7) {
            png.group.insert(QStringLiteral("ModificationTime"),
                             QString::asprintf("%04d:%02d:%02d %02d:%02d:%02d", chunk.be16(0),
                                               chunk.u8(2), chunk.u8(3), chunk.u8(4), chunk.u8(5),
                                               chunk.u8(6)));
        } else if (type == "iCCP" && png.iccProfile.isEmpty()) {
            // A name, its NUL and a compression method byte come before the zlib stream. Method 0
            // is the only one PNG defines. If a profile fails to inflate, the field stays empty
            // and a later iCCP chunk gets a try.
            const uchar* end = c + length;
            const uchar* nul = static_cast<const uchar*>(memchr(c, 0, length));
            if (nul && nul + 2 <= end && nul[1] == 0)
                png.iccProfile = inflate(nul + 2, end - nul - 2);
        } else if (type == "tEXt" || type == "zTXt" || type == "iTXt") {
            const uchar* end = c + length;
            const uchar* nul = static_cast<const uchar*>(memchr(c, 0, length));
            if (nul) {
                const QByteArray keyword(reinterpret_cast<const char*>(c), nul - c);
                const QString key = textKey(keyword);
                const bool xmp = isXmpKeyword(keyword);
                const uchar* body = nul + 1;
                // Hides the outer reader of the same name: inside this block `bytes` is the
                // chunk's text.
                QByteArray bytes;
                bool oversized = false;
                // Plain text under the same caps as compressed text: a chunk's length is
                // only a claim, which a sparse file makes for nothing.
                const qsizetype cap = xmp ? xmpCap : 16 << 20;
                // Uncompressed text is measured before it is copied, so an oversized one costs no
                // memory.
                const auto plain = [&](const uchar* from) {
                    oversized = end - from > cap;
                    return oversized ? QByteArray()
                                     : QByteArray(reinterpret_cast<const char*>(from), end - from);
                };
                if ((!key.isEmpty() || xmp) && type == "tEXt") {
                    bytes = plain(body);
                } else if ((!key.isEmpty() || xmp) && type == "zTXt" && body < end &&
                           body[0] == 0) {
                    // Raw profiles spell each byte as two hex digits after a short heading, so the
                    // inflated text may be about twice the packet's size. The packet itself is
                    // held to `xmpCap` further down.
                    bytes = inflate(body + 1, end - body - 1, xmp ? 2 * xmpCap + 64 : 16 << 20,
                                    &oversized);
                } else if ((!key.isEmpty() || xmp) && type == "iTXt" && body + 2 <= end) {
                    // The first byte after the keyword is the compression flag and the second is
                    // the method, which is skipped.
                    const bool compressed = body[0] == 1;
                    const uchar* p = body + 2;
                    // language tag and translated keyword, each NUL-terminated
                    for (int skip = 0; skip < 2 && p; ++skip) {
                        const uchar* n = static_cast<const uchar*>(memchr(p, 0, end - p));
                        // A missing terminator leaves `p` null, which ends the loop and leaves the
                        // text empty.
                        p = n ? n + 1 : nullptr;
                    }
                    if (p)
                        bytes = compressed ? inflate(p, end - p, cap, &oversized) : plain(p);
                }
                if (xmp) {
                    // Recorded even when the packet came out empty, so the caller learns that the
                    // chunk exists, where it is and whether size was the reason.
                    XmpChunk chunk;
                    chunk.keywordOffset = c - data;
                    chunk.packet = keyword.startsWith("Raw") ? fromRawProfile(bytes) : bytes;
                    chunk.oversized = oversized || chunk.packet.size() > xmpCap;
                    png.xmpChunks.append(chunk);
                } else if (!key.isEmpty()) {
                    // PNG defines iTXt as UTF-8 and the two older text chunks as Latin-1. A
                    // repeated keyword replaces the earlier text.
                    const QString text =
                        (type == "iTXt" ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes))
                            .trimmed();
                    if (!text.isEmpty())
                        png.group.insert(key, text);
                }
            }
        } else if (type == "acTL" && length >= 8) {
            // The second field of acTL is the play count; the first, the number of frames, is not
            // kept.
            png.group.insert(QStringLiteral("LoopCount"), qlonglong(chunk.be32(4)));
        } else if (type == "fcTL" && length >= 26 && firstFrame) {
            // Only the first frame's delay is reported, as a fraction of a second. A denominator
            // of 0 stands for 100, so 5 over 0 is 0.05 s.
            firstFrame = false;
            const int num = chunk.be16(20);
            const int den = chunk.be16(22);
            const double delay = double(num) / (den ? den : 100);
            png.group.insert(QStringLiteral("UnclampedDelayTime"), delay);
            // Frames shorter than 10 ms play at 100 ms, as browsers do.
            png.group.insert(QStringLiteral("DelayTime"), delay < 0.01 ? 0.1 : delay);
        } else if (type == "IEND") {
            // Leaves the loop with no error set; anything after IEND is ignored.
            break;
        }
        pos += 12 + qint64(length);
    }
    // An error that stopped the walk takes precedence over the size error, as it explains why the
    // header is missing.
    if (!header || png.width <= 0 || png.height <= 0) {
        if (png.error == ReadError::None)
            png.error = ReadError::InvalidImageSize;
        return png;
    }
    png.valid = true;
    return png;
}

std::vector<std::pair<qint64, qint64>> PngChunks::rangesWithoutPixels(const FileBytes& file,
                                                                      qint64 budget) {
    // Each range is a run of bytes between two pixel bodies. A run ends after a pixel chunk's
    // eight header bytes, and the next one begins at that chunk's checksum.
    std::vector<std::pair<qint64, qint64>> ranges;
    qint64 pos = 8;
    qint64 start = 0; // of the run of chunks read whole
    qint64 kept = 0;  // in the runs before it
    uchar head[8];
    // A chunk is at least 12 bytes, so the walk ends; the count bounds it for any file.
    for (int chunks = 0; chunks < 4'000'000 && pos + 12 <= file.fileSize(); ++chunks) {
        if (!file.readAt(pos, head, 8))
            break;
        const qint64 length = ByteReader(head, sizeof head).be32(0);
        const bool pixels = memcmp(head + 4, "IDAT", 4) == 0 || memcmp(head + 4, "fdAT", 4) == 0;
        // A chunk's length is only a claim: what is read stops at the budget.
        if (kept + pos + 12 + length - start > budget && !pixels)
            break;
        if (pixels) {
            // With an IHDR at 8 and an IDAT of 1000 bytes at 33, this adds (0, 41), and the next
            // run starts at 1041.
            ranges.emplace_back(start, pos + 8 - start);
            kept += pos + 8 - start;
            start = pos + 8 + length;
        }
        if (memcmp(head + 4, "IEND", 4) == 0 || length > 0x7FFFFFFF)
            break;
        pos += 12 + length;
    }
    // On IEND `pos` has not moved on, so the 12 bytes are that chunk. In the example above it sits
    // at 1045, which makes the last range (1041, 16): the IDAT checksum and IEND.
    ranges.emplace_back(start, std::min(pos + 12, file.fileSize()) - start);
    return ranges;
}
