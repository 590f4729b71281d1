/*
 * Finds and strips the metadata that cameras and encoders write inside the coded video itself.
 * forTrack() picks a strategy from the codec name: SEI messages, MJPEG frames or DV packs. find()
 * reports what a track holds, while configuration() and sample() return the data to write in place
 * of the original. The kind and the SEI helper are set up in forTrack(), and the other methods
 * rely on them matching.
 */
#include "share/CodedSampleFilter.h"

#include "format/ByteReader.h"
#include "platform/AVFoundationKeys.h"
#include "share/private/DvFramePacks.h"
#include "share/private/MjpegFrame.h"
#include "share/private/SeiUserData.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

using Item = PrivacySummary::MovieItem;

// The UUID and tag of the camera data AVCHD camcorders write into every group of pictures.
const QByteArray kMdpmUuid = QByteArray::fromHex("17ee8c60f84d11d98cd60800200c9a66") + "MDPM";

// Each half of the byte is one decimal digit: 0x23 gives 2 * 10 + 3 = 23.
int bcd(uchar value) {
    return (value >> 4) * 10 + (value & 0x0F);
}

QString makerName(int code) {
    switch (code) {
    case 0x0103:
        return QStringLiteral("Panasonic");
    case 0x0108:
        return QStringLiteral("Sony");
    case 0x1011:
        return QStringLiteral("Canon");
    case 0x1104:
        return QStringLiteral("JVC");
    default:
        // An unlisted code is still shown, as four hex digits: 0x42 becomes "0x0042".
        return QStringLiteral("0x%1").arg(code, 4, 16, QLatin1Char('0'));
    }
}

// The camcorder data: entries of a tag byte and four bytes of value. The recording date
// (tags 0x18, 0x19, in BCD), the maker (0xE0) and the GPS position (0xB1 to 0xB8: each
// coordinate's reference letter, then degrees, minutes and seconds as 16-bit fractions).
QList<Item> camcorderItems(const QByteArray& payload) {
    // The caller has checked that the payload starts with the UUID and tag; past them, offset 0 is
    // the number of entries.
    const ByteReader bytes = ByteReader(payload).from(kMdpmUuid.size());
    // Each tag's value, by its offset.
    QHash<int, qint64> entries;
    // Entry 2 has its tag at offset 11 and its value at 12. The bounds test stops at a truncated
    // entry whatever the count says, and a repeated tag keeps its last value.
    for (int i = 0; i < bytes.u8(0) && bytes.has(1 + 5 * i, 5); ++i)
        entries.insert(bytes.u8(1 + 5 * i), 1 + 5 * i + 1);
    const auto value = [&](int tag, int index) {
        return entries.contains(tag) ? bytes.u8(entries.value(tag) + index) : 0;
    };
    QList<Item> items;
    if (entries.contains(0x18) && entries.contains(0x19)) {
        // Seven BCD bytes fill the pattern in order, skipping the first byte of tag 0x18: 20 23
        // 07, then 14 09 30 05, gives 2023-07-14T09:30:05.
        QString date = QStringLiteral("%1%2-%3-%4T%5:%6:%7");
        for (const auto& [tag, index] :
             {std::pair{0x18, 1}, {0x18, 2}, {0x18, 3}, {0x19, 0}, {0x19, 1}, {0x19, 2}, {0x19, 3}})
            date = date.arg(bcd(value(tag, index)), 2, 10, QLatin1Char('0'));
        items.append(
            {QStringLiteral("sei:MDPM:DateTimeOriginal"), AVMetadataCommonKeyCreationDate, date});
    }
    if (entries.contains(0xE0))
        items.append({QStringLiteral("sei:MDPM:Make"), AVMetadataCommonKeyMake,
                      makerName(bytes.be16(entries.value(0xE0)))});
    // The reference letter is in tag first, the three parts in the tags after it. Parts of 35/1,
    // 30/1 and 36/1 give 35 + 30/60 + 36/3600 = 35.51, negated when the letter equals negative.
    const auto coordinate = [&](int first, char negative, double* result) {
        double degrees = 0;
        double unit = 1;
        for (int tag = first + 1; tag <= first + 3; ++tag, unit *= 60) {
            const int den = entries.contains(tag) ? bytes.be16(entries.value(tag) + 2) : 0;
            // A missing part has been given denominator 0 too, so an incomplete position is
            // dropped instead of being reported wrongly.
            if (den == 0)
                return false;
            degrees += double(bytes.be16(entries.value(tag))) / den / unit;
        }
        *result = value(first, 0) == uchar(negative) ? -degrees : degrees;
        return entries.contains(first);
    };
    double latitude = 0;
    double longitude = 0;
    // Sign and zero padding give both numbers a fixed width, as ISO 6709 asks: 5.5 and 7.25 become
    // +05.5000+007.2500/.
    if (coordinate(0xB1, 'S', &latitude) && coordinate(0xB5, 'W', &longitude))
        items.append({QStringLiteral("sei:MDPM:GPS"), AVMetadataCommonKeyLocation,
                      QString::asprintf("%+08.4f%+09.4f/", latitude, longitude)});
    return items;
}

// Text an encoder or camera wrote, when the bytes are text.
QString textOf(const QByteArray& bytes) {
    QByteArray text = bytes;
    while (text.endsWith('\0'))
        text.chop(1);
    const qsizetype printable = std::count_if(text.begin(), text.end(), [](char c) {
        return (uchar(c) >= 0x20 && uchar(c) < 0x7F) || c == '\n' || c == '\t' || uchar(c) >= 0x80;
    });
    // About one byte in ten may be unprintable: 20 bytes need 18 printable ones. Bytes from 0x80
    // up count as printable because UTF-8 uses them for letters outside ASCII.
    if (text.isEmpty() || printable < text.size() * 9 / 10)
        return {};
    return QString::fromUtf8(text).simplified();
}

QList<Item> userDataItems(const SeiUserData::Message& message) {
    // Type 5 is the unregistered kind, which starts with a UUID. Other messages are reported by
    // their presence, with no value.
    if (message.payloadType != 5)
        return {{QStringLiteral("sei:userDataRegistered"), QString(), QString()}};
    if (message.payload.startsWith(kMdpmUuid)) {
        QList<Item> items = camcorderItems(message.payload);
        // A camcorder block without a known entry falls through, so the message is still listed in
        // its general form.
        if (!items.isEmpty())
            return items;
    }
    // The first 16 bytes are the UUID, not text.
    const QString text = textOf(message.payload.mid(16));
    // x264 and x265 sign their streams: "x264 - core 164 r3095 baee400 - H.264/MPEG-4 AVC
    // codec - Copyleft ... - options: ...".
    static const QRegularExpression encoder(
        QStringLiteral(R"(^(.*?) - H\.26[45](/MPEG-4 AVC|/HEVC) codec)"));
    // The capture stops before the codec name, so the example above is reported as "x264 - core
    // 164 r3095 baee400".
    if (const auto match = encoder.match(text); match.hasMatch())
        return {{QStringLiteral("sei:encoder"), AVMetadataCommonKeySoftware, match.captured(1)}};
    return {{QStringLiteral("sei:userDataUnregistered"), QString(), text}};
}

} // namespace

CodedSampleFilter::CodedSampleFilter(Kind kind) : m_kind(kind) {}

CodedSampleFilter::~CodedSampleFilter() = default;

std::unique_ptr<CodedSampleFilter> CodedSampleFilter::forTrack(const QString& codecName,
                                                               const QByteArray& configuration) {
    // Stays null for a codec that no branch below takes.
    std::unique_ptr<CodedSampleFilter> filter;
    if (const auto codec = SeiUserData::codecNamed(codecName)) {
        filter.reset(new CodedSampleFilter(Kind::Sei));
        // The Sei branches of the other methods use m_sei unchecked, so this kind must not be
        // created without it.
        filter->m_sei = std::make_unique<SeiUserData>(*codec, configuration);
    } else if (codecName == QLatin1String("mjpeg")) {
        filter.reset(new CodedSampleFilter(Kind::Mjpeg));
    } else if (codecName == QLatin1String("dvvideo")) {
        filter.reset(new CodedSampleFilter(Kind::Dv));
    }
    return filter;
}

AVAssetSampleFilterFactory CodedSampleFilter::factory() {
    return [](const QString& codecName, const QByteArray& configuration) {
        return std::unique_ptr<AVAssetSampleFilter>(forTrack(codecName, configuration));
    };
}

QByteArray CodedSampleFilter::configuration(const QByteArray& original) {
    // MJPEG and DV tracks keep their configuration as it is; their metadata is looked for in the
    // samples.
    return m_sei ? m_sei->strippedConfiguration(original) : original;
}

std::optional<QByteArray> CodedSampleFilter::sample(const QByteArray& original, QString* error) {
    switch (m_kind) {
    case Kind::Sei:
        return m_sei->stripped(original);
    case Kind::Mjpeg:
        // This is the one kind that is handed error to report a failure through.
        return MjpegFrame::strip(original, error);
    case Kind::Dv:
        return DvFramePacks::withoutDates(original);
    }
    return original;
}

CodedSampleFilter::Found CodedSampleFilter::find(const AVAssetTrackSamples& track) const {
    Found found;
    QSet<QString> seen;
    const auto add = [&](const QList<Item>& items) {
        for (const Item& item : items) {
            // Streams repeat the same message many times, so an item is listed once per key and
            // value. The newline keeps the two apart, so that "ab" with "c" differs from "a" with
            // "bc".
            const QString id = item.key + QLatin1Char('\n') + item.value;
            if (!seen.contains(id)) {
                seen.insert(id);
                found.items.append(item);
            }
        }
    };
    switch (m_kind) {
    case Kind::Sei:
        // The configuration is read before the samples, so its items come first in the list.
        for (const auto& message : m_sei->configurationMessages(track.configuration))
            add(userDataItems(message));
        for (const QByteArray& sample : track.samples)
            for (const auto& message : m_sei->messages(sample))
                add(userDataItems(message));
        break;
    case Kind::Mjpeg:
        // The frames of one camera carry the same: the first tells.
        if (!track.samples.isEmpty()) {
            const QByteArray picture = MjpegFrame::pictureWithMetadata(track.samples.first());
            if (!picture.isEmpty())
                found.pictures.append(picture);
        }
        break;
    case Kind::Dv:
        // Footage with several recording dates lists each different one, in the order they appear.
        for (const QByteArray& sample : track.samples) {
            const QString date = DvFramePacks::recordingDate(sample);
            if (!date.isEmpty())
                add({{QStringLiteral("dv:DateTimeOriginal"), AVMetadataCommonKeyCreationDate,
                      date}});
        }
        break;
    }
    return found;
}
