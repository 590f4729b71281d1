#pragma once

#include <QtGlobal>

#include <cmath>
#include <limits>

// A media time as a rational number of seconds: value / timescale. A time whose timescale is
// 0 or that lacks the valid flag gives no number of seconds.
struct CMTime {
    enum Flags : quint32 {
        Valid = 1u << 0,
        HasBeenRounded = 1u << 1,
        PositiveInfinity = 1u << 2,
        NegativeInfinity = 1u << 3,
        Indefinite = 1u << 4
    };

    qint64 value = 0;
    qint32 timescale = 0;
    quint32 flags = 0;
    qint64 epoch = 0;

    static CMTime make(qint64 value, qint32 timescale) {
        return timescale > 0 ? CMTime{value, timescale, Valid, 0} : CMTime{};
    }
    bool isValid() const { return (flags & Valid) != 0; }
    bool isNumeric() const {
        return isValid() && timescale > 0 &&
               (flags & (PositiveInfinity | NegativeInfinity | Indefinite)) == 0;
    }
    friend bool operator==(const CMTime&, const CMTime&) = default;
};

// Seconds of a time; NaN for a time that is not a number.
inline double CMTimeGetSeconds(const CMTime& time) {
    if (!time.isNumeric())
        return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(time.value) / static_cast<double>(time.timescale);
}
