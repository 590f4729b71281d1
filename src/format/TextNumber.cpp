#include "format/TextNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace TextNumber {

namespace {

int skipSpace(const QString& text) {
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return i;
}

// ASCII digits only. `QChar::isDigit` also accepts digits of other scripts, which the arithmetic
// in `leadingInt` could not convert.
bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The limits are tested before the cast because converting an out-of-range double to int is
// undefined in C++.
int clampToInt(double v) {
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v); // truncates toward zero
}

} // namespace

double leadingDouble(const QString& text) {
    int i = skipSpace(text);
    const int start = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    int digits = 0;
    while (i < text.size() && isDigit(text.at(i))) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && isDigit(text.at(i))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    // An exponent only counts when digits follow it.
    if (i < text.size() && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        int j = i + 1;
        if (j < text.size() && (text.at(j) == QLatin1Char('+') || text.at(j) == QLatin1Char('-')))
            ++j;
        if (j < text.size() && isDigit(text.at(j))) {
            while (j < text.size() && isDigit(text.at(j)))
                ++j;
            i = j;
        }
    }
    // Only the scanned part reaches `strtod`, which would otherwise accept forms such as "inf" or
    // "0x1F" too. "12e3 m" passes on "12e3" and gives 12000, while "12em" passes on "12".
    const QByteArray number = text.mid(start, i - start).toLatin1();
    return std::strtod(number.constData(), nullptr);
}

int leadingInt(const QString& text) {
    int i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    bool any = false;
    while (i < text.size() && isDigit(text.at(i))) {
        any = true;
        // Digits are ignored once the value reaches 2^40. That is already far beyond the int
        // range, so the clamp still gives the right limit, and the multiplication cannot overflow
        // however long the text is.
        if (value < (1LL << 40))
            value = value * 10 + (text.at(i).unicode() - '0');
        ++i;
    }
    if (!any)
        return 0;
    return clampToInt(static_cast<double>(negative ? -value : value));
}

bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

double toDouble(const QVariant& value) {
    if (isNumber(value))
        return value.toDouble();
    if (value.typeId() == QMetaType::QString)
        return leadingDouble(value.toString());
    return 0;
}

int toInt32(const QVariant& value) {
    if (isNumber(value))
        return clampToInt(value.toDouble());
    if (value.typeId() == QMetaType::QString)
        return leadingInt(value.toString());
    return 0;
}

QString format(const char* pattern, ...) {
    // The application object adopts the user's C locale, which may use "," for decimals.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    // `uselocale` changes the calling thread only, and the previous locale has to be put back
    // before any return.
    const locale_t previous = uselocale(cLocale);
    char buffer[256];
    va_list args;
    va_start(args, pattern);
    const int n = std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    uselocale(previous);
    if (n < 0)
        return {};
    // `n` is the length the full text would have had, so it is capped at the 255 bytes the buffer
    // can hold.
    return QString::fromUtf8(buffer, std::min<int>(n, sizeof buffer - 1));
}

} // namespace TextNumber
