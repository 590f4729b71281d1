/*
 * Walks a DV frame as 80-byte DIF blocks and blanks or reads the packs that tell when it was
 * recorded. One walker hands out pack offsets, and the two public functions differ in what their
 * callback does with them. Data the walker turns down comes back unchanged from one and gives an
 * empty string from the other.
 */
#include "share/private/DvFramePacks.h"

#include <functional>

namespace DvFramePacks {

namespace {

constexpr qsizetype kBlock = 80;
constexpr uchar kNoInfo = 0xFF;

enum Section { Header = 0, Subcode = 1, Vaux = 2, Audio = 3 };

bool isDateOrTime(uchar pack) {
    return pack == 0x62 || pack == 0x63    // VAUX recording date, time
           || pack == 0x52 || pack == 0x53 // AAUX recording date, time
           || pack == 0x14;                // binary group
}

// Calls `visit` with the start of every pack of the frame (5 bytes: the pack's ID and its
// four bytes of data). Nothing for data that is not DIF blocks.
void forEachPack(const uchar* p, qsizetype n, const std::function<void(qsizetype)>& visit) {
    // The size test comes first, so an empty frame never has its first byte read.
    if (n < kBlock || n % kBlock != 0 || (p[0] >> 5) != Header)
        return;
    for (qsizetype block = 0; block < n; block += kBlock) {
        switch (p[block] >> 5) {
        case Subcode:
            // Six 8-byte units follow the 3-byte block ID, each with 3 bytes ahead of its pack:
            // offsets 6, 14 ... 46.
            for (qsizetype i = 0; i < 6; ++i)
                visit(block + 3 + i * 8 + 3);
            break;
        case Vaux:
            for (qsizetype i = 0; i < 15; ++i)
                visit(block + 3 + i * 5);
            break;
        case Audio:
            visit(block + 3);
            break;
        default:
            break;
        }
    }
}

int bcd(uchar value) {
    return (value >> 4) * 10 + (value & 0x0F);
}

bool isBcd(uchar value) {
    return (value >> 4) <= 9 && (value & 0x0F) <= 9;
}

} // namespace

QByteArray withoutDates(const QByteArray& frame) {
    const auto* p = reinterpret_cast<const uchar*>(frame.constData());
    QByteArray out;
    forEachPack(p, frame.size(), [&](qsizetype pack) {
        if (!isDateOrTime(p[pack]))
            return;
        // Copied at the first hit only, so a frame without such packs costs no copy; `p` still
        // reads the source.
        if (out.isEmpty())
            out = QByteArray(frame.constData(), frame.size());
        // The ID is overwritten too, so recordingDate() no longer matches the pack.
        std::fill_n(out.data() + pack, 5, char(kNoInfo));
    });
    return out.isEmpty() ? frame : out;
}

QString recordingDate(const QByteArray& frame) {
    const auto* p = reinterpret_cast<const uchar*>(frame.constData());
    QString date;
    QString time;
    forEachPack(p, frame.size(), [&](qsizetype at) {
        const uchar* pack = p + at;
        if ((pack[0] == 0x62 || pack[0] == 0x52) && date.isEmpty()) {
            const uchar day = pack[2] & 0x3F, month = pack[3] & 0x1F, year = pack[4];
            // A pack filled with 0xFF fails here (day 0x3F has a low digit of 15) and leaves
            // `date` empty, so a later pack can supply it. Two-digit years split at 70: 0x10 gives
            // 2010, 0x70 gives 1970.
            if (isBcd(day) && isBcd(month) && isBcd(year) && bcd(month) >= 1 && bcd(day) >= 1)
                date = QStringLiteral("%1-%2-%3")
                           .arg(bcd(year) + (bcd(year) < 70 ? 2000 : 1900))
                           .arg(bcd(month), 2, 10, QLatin1Char('0'))
                           .arg(bcd(day), 2, 10, QLatin1Char('0'));
        } else if ((pack[0] == 0x63 || pack[0] == 0x53) && time.isEmpty()) {
            const uchar second = pack[2] & 0x7F, minute = pack[3] & 0x7F, hour = pack[4] & 0x3F;
            if (isBcd(second) && isBcd(minute) && isBcd(hour))
                time = QStringLiteral("%1:%2:%3")
                           .arg(bcd(hour), 2, 10, QLatin1Char('0'))
                           .arg(bcd(minute), 2, 10, QLatin1Char('0'))
                           .arg(bcd(second), 2, 10, QLatin1Char('0'));
        }
    });
    // A time without a date is dropped.
    if (date.isEmpty())
        return {};
    return time.isEmpty() ? date : date + QLatin1Char('T') + time;
}

} // namespace DvFramePacks
