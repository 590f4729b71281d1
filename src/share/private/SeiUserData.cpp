#include "share/private/SeiUserData.h"

#include "format/ByteReader.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kRegistered = 4;
constexpr int kUnregistered = 5;

// One NAL unit of a sample: its bytes with their prefix (length or start code) and where
// the unit itself starts. Bytes that are no unit (before a first start code, a length that
// runs past the end) form a unit of their own that is never an SEI unit.
struct Unit {
    qsizetype start;
    qsizetype body;
    qsizetype end;
    bool opaque = false;
};

std::vector<Unit> unitsWithLengths(const uchar* p, qsizetype n, int lengthSize) {
    const ByteReader bytes(p, n);
    std::vector<Unit> units;
    qsizetype pos = 0;
    while (pos < n) {
        const qsizetype body = pos + lengthSize;
        const qsizetype length = lengthSize == 1   ? bytes.u8(pos)
                                 : lengthSize == 2 ? bytes.be16(pos)
                                                   : bytes.be32(pos);
        if (!bytes.has(pos, lengthSize) || !bytes.has(body, length)) {
            units.push_back({pos, pos, n, true});
            break;
        }
        units.push_back({pos, body, body + length});
        pos = body + length;
    }
    return units;
}

// Start codes are 00 00 01; the zeros before one (a four-byte start code, trailing zeros of
// the unit before) go with the unit that follows.
std::vector<Unit> unitsWithStartCodes(const uchar* p, qsizetype n) {
    std::vector<std::pair<qsizetype, qsizetype>> codes; // prefix start, body start
    for (qsizetype i = 2; i < n; ++i) {
        const void* one = std::memchr(p + i, 1, size_t(n - i));
        if (!one)
            break;
        i = static_cast<const uchar*>(one) - p;
        if (p[i - 1] != 0 || p[i - 2] != 0)
            continue;
        qsizetype start = i - 2;
        while (start > 0 && p[start - 1] == 0 &&
               (codes.empty() || start - 1 >= codes.back().second))
            --start;
        codes.emplace_back(start, i + 1);
    }
    std::vector<Unit> units;
    if (codes.empty() || codes.front().first > 0)
        units.push_back({0, 0, codes.empty() ? n : codes.front().first, true});
    for (size_t k = 0; k < codes.size(); ++k)
        units.push_back(
            {codes[k].first, codes[k].second, k + 1 < codes.size() ? codes[k + 1].first : n});
    return units;
}

// The payload bytes of a unit without its emulation prevention bytes (00 00 03).
QByteArray unescaped(const uchar* p, qsizetype n) {
    QByteArray rbsp;
    rbsp.reserve(n);
    int zeros = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (zeros >= 2 && p[i] == 3) {
            zeros = 0;
            continue;
        }
        rbsp.append(char(p[i]));
        zeros = p[i] == 0 ? zeros + 1 : 0;
    }
    return rbsp;
}

void appendEscaped(QByteArray& out, const QByteArray& rbsp) {
    int zeros = 0;
    for (const char c : rbsp) {
        const auto b = uchar(c);
        if (zeros >= 2 && b <= 3) {
            out.append(char(3));
            zeros = 0;
        }
        out.append(c);
        zeros = b == 0 ? zeros + 1 : 0;
    }
}

// Whether a message is user data. Of the T.35 payloads, those that tell a display how to
// render the picture stay: HDR10+ (provider 0x003C) and Dolby Vision (0x003B), both under
// the USA's country code.
bool isUserData(int type, const QByteArray& payload) {
    if (type == kUnregistered)
        return true;
    if (type != kRegistered)
        return false;
    if (payload.size() >= 3 && uchar(payload[0]) == 0xB5 && uchar(payload[1]) == 0x00 &&
        (uchar(payload[2]) == 0x3C || uchar(payload[2]) == 0x3B))
        return false;
    return true;
}

// The messages of an SEI payload (the unit after its header, without emulation prevention),
// each by its range there; none when it does not parse.
struct Span {
    int type;
    qsizetype start;
    qsizetype payload;
    qsizetype end;
};

std::optional<std::vector<Span>> parseMessages(const QByteArray& rbsp) {
    const auto* p = reinterpret_cast<const uchar*>(rbsp.constData());
    const qsizetype n = rbsp.size();
    std::vector<Span> spans;
    qsizetype pos = 0;
    const auto number = [&](qsizetype* value) {
        *value = 0;
        while (pos < n && p[pos] == 0xFF) {
            *value += 255;
            ++pos;
        }
        if (pos >= n)
            return false;
        *value += p[pos++];
        return true;
    };
    for (;;) {
        // The end: the stop bit and the zeros after it.
        qsizetype rest = pos;
        if (rest < n && p[rest] == 0x80) {
            ++rest;
            while (rest < n && p[rest] == 0)
                ++rest;
            if (rest == n)
                return spans;
        }
        if (pos >= n)
            return std::nullopt; // no stop bit
        const qsizetype start = pos;
        qsizetype type = 0;
        qsizetype size = 0;
        if (!number(&type) || !number(&size) || size > n - pos)
            return std::nullopt;
        spans.push_back({int(type), start, pos, pos + size});
        pos += size;
    }
}

} // namespace

SeiUserData::SeiUserData(Codec codec, const QByteArray& configuration) : m_codec(codec) {
    const ByteReader bytes(configuration);
    if (codec == Codec::H264 && bytes.has(0, 7) && bytes.u8(0) == 1) {
        m_lengthSize = (bytes.u8(4) & 3) + 1;
    } else if (codec == Codec::Hevc && bytes.has(0, 23) &&
               (bytes.u8(0) || bytes.u8(1) || bytes.u8(2) > 1)) {
        m_lengthSize = (bytes.u8(21) & 3) + 1;
        m_hvcc = true;
    }
    if (m_lengthSize == 3)
        m_lengthSize = 0; // not a valid size: read as start codes, as FFmpeg does not either
}

std::optional<SeiUserData::Codec> SeiUserData::codecNamed(const QString& name) {
    if (name == QLatin1String("h264"))
        return Codec::H264;
    if (name == QLatin1String("hevc"))
        return Codec::Hevc;
    return std::nullopt;
}

namespace {

bool isSei(SeiUserData::Codec codec, const uchar* unit, qsizetype size) {
    if (codec == SeiUserData::Codec::H264)
        return size >= 1 && (unit[0] & 0x1F) == 6;
    const int type = size >= 2 ? (unit[0] >> 1) & 0x3F : -1;
    return type == 39 || type == 40;
}

int headerSize(SeiUserData::Codec codec) {
    return codec == SeiUserData::Codec::H264 ? 1 : 2;
}

// An SEI unit without its user-data messages: unchanged (none there), rewritten, or none
// at all (nothing else in it, or it does not parse).
enum class Outcome { Unchanged, Rewritten, Dropped };

Outcome withoutUserData(SeiUserData::Codec codec, const uchar* unit, qsizetype size,
                        QByteArray* rewritten, QList<SeiUserData::Message>* found) {
    const int header = headerSize(codec);
    const QByteArray rbsp = unescaped(unit + header, size - header);
    const auto spans = parseMessages(rbsp);
    if (!spans)
        return Outcome::Dropped;
    QByteArray kept;
    bool removed = false;
    for (const Span& span : *spans) {
        const QByteArray payload = rbsp.mid(span.payload, span.end - span.payload);
        if (isUserData(span.type, payload)) {
            removed = true;
            if (found)
                found->append({span.type, payload});
        } else {
            kept.append(rbsp.constData() + span.start, span.end - span.start);
        }
    }
    if (!removed)
        return Outcome::Unchanged;
    if (kept.isEmpty())
        return Outcome::Dropped;
    kept.append(char(0x80));
    rewritten->clear();
    rewritten->append(reinterpret_cast<const char*>(unit), header);
    appendEscaped(*rewritten, kept);
    return Outcome::Rewritten;
}

// The units of `data` with their SEI units rewritten; `data` itself when none changes.
QByteArray rewriteUnits(SeiUserData::Codec codec, const QByteArray& data, int lengthSize,
                        QList<SeiUserData::Message>* found) {
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype n = data.size();
    const std::vector<Unit> units =
        lengthSize > 0 ? unitsWithLengths(p, n, lengthSize) : unitsWithStartCodes(p, n);
    QByteArray out;
    bool changed = false;
    for (const Unit& unit : units) {
        QByteArray rewritten;
        Outcome outcome = Outcome::Unchanged;
        if (!unit.opaque && isSei(codec, p + unit.body, unit.end - unit.body))
            outcome =
                withoutUserData(codec, p + unit.body, unit.end - unit.body, &rewritten, found);
        if (outcome != Outcome::Unchanged && !changed) {
            changed = true;
            out.reserve(n);
            out.append(data.constData(), unit.start);
        }
        if (!changed)
            continue;
        if (outcome == Outcome::Unchanged) {
            out.append(data.constData() + unit.start, unit.end - unit.start);
        } else if (outcome == Outcome::Rewritten) {
            if (lengthSize > 0) {
                for (int i = lengthSize - 1; i >= 0; --i)
                    out.append(char((rewritten.size() >> (8 * i)) & 0xFF));
            } else {
                out.append(data.constData() + unit.start, unit.body - unit.start);
            }
            out.append(rewritten);
        }
    }
    return changed ? out : data;
}

// An hvcC record with its SEI units rewritten: the arrays of parameter sets follow a fixed
// head of 22 bytes and their count; an array left empty goes.
QByteArray rewriteHvcc(const QByteArray& hvcc, QList<SeiUserData::Message>* found) {
    const ByteReader bytes(hvcc);
    if (!bytes.has(0, 23))
        return hvcc;
    QByteArray arrays;
    int arrayCount = 0;
    bool changed = false;
    qsizetype pos = 23;
    for (int a = 0; a < bytes.u8(22); ++a) {
        if (!bytes.has(pos, 3))
            return hvcc;
        const uchar kind = bytes.u8(pos);
        const int count = bytes.be16(pos + 1);
        pos += 3;
        QByteArray units;
        int kept = 0;
        for (int u = 0; u < count; ++u) {
            const qsizetype size = bytes.be16(pos);
            if (!bytes.has(pos, 2 + size))
                return hvcc;
            const uchar* unit = bytes.data() + pos + 2;
            pos += 2 + size;
            QByteArray rewritten;
            const Outcome outcome =
                isSei(SeiUserData::Codec::Hevc, unit, size)
                    ? withoutUserData(SeiUserData::Codec::Hevc, unit, size, &rewritten, found)
                    : Outcome::Unchanged;
            if (outcome == Outcome::Dropped) {
                changed = true;
                continue;
            }
            if (outcome == Outcome::Unchanged)
                rewritten = QByteArray(reinterpret_cast<const char*>(unit), size);
            else
                changed = true;
            units.append(char(rewritten.size() >> 8)).append(char(rewritten.size() & 0xFF));
            units.append(rewritten);
            ++kept;
        }
        if (kept == 0)
            continue;
        arrays.append(char(kind)).append(char(kept >> 8)).append(char(kept & 0xFF));
        arrays.append(units);
        ++arrayCount;
    }
    if (!changed)
        return hvcc;
    QByteArray out = hvcc.left(22);
    out.append(char(arrayCount));
    out.append(arrays);
    out.append(hvcc.mid(pos)); // whatever follows the arrays
    return out;
}

} // namespace

QByteArray SeiUserData::strippedConfiguration(const QByteArray& configuration) const {
    if (m_hvcc)
        return rewriteHvcc(configuration, nullptr);
    if (m_lengthSize > 0)
        return configuration; // avcC holds parameter sets only
    return rewriteUnits(m_codec, configuration, 0, nullptr);
}

QByteArray SeiUserData::stripped(const QByteArray& sample) const {
    return rewriteUnits(m_codec, sample, m_lengthSize, nullptr);
}

QList<SeiUserData::Message> SeiUserData::messages(const QByteArray& sample) const {
    QList<Message> found;
    rewriteUnits(m_codec, sample, m_lengthSize, &found);
    return found;
}

QList<SeiUserData::Message>
SeiUserData::configurationMessages(const QByteArray& configuration) const {
    QList<Message> found;
    if (m_hvcc)
        rewriteHvcc(configuration, &found);
    else if (m_lengthSize == 0)
        rewriteUnits(m_codec, configuration, 0, &found);
    return found;
}
