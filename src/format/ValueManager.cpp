/*
 * Turns stored metadata values into the texts of a row. `parseValue` swaps a known code for its
 * entry in the code table and writes other numbers as short decimals, while `formatForKey` adds
 * what the key calls for, such as a unit, a fraction of a second or a localized word. `plainText`
 * is the common fallback and works through nested lists together with `joinedText`. The shared
 * instance is const, and the number formatter and its cache belong to one thread each, so they
 * need no locks. The remaining functions convert dates, sizes and coordinates.
 */
#include "format/ValueManager.h"

#include "format/Localizer.h"
#include "format/TextNumber.h"

#include "format/DebugLog.h"
#include <QHash>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

namespace {

// Both sides hold UTF-16, so the units are copied as they are. The length is passed because an ICU
// buffer need not end in a zero.
QString fromIcu(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

icu::UnicodeString toIcu(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
}

// The shortest decimal text that reads back as the same double, without an exponent for
// everyday magnitudes (what "%@" prints for a real number).
QString shortestReal(double value) {
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    char buffer[64];
    auto sci = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string scientific(buffer, sci.ptr);
    const auto e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    // The exponent is taken from the scientific form first, since it decides which form is used:
    // 0.0001 has -4 and prints in full, 0.00001 has -5 and prints as "1e-05". The limits also keep
    // the fixed form well within the 64-byte buffer.
    if (exponent < -4 || exponent >= 17)
        return QString::fromStdString(scientific);
    auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, static_cast<int>(fixed.ptr - buffer));
}

// The pattern is filled in with ICU's default locale and time zone; an invalid date gives an empty
// text.
QString formatDate(const QDateTime& date, const char* pattern) {
    if (!date.isValid())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString(pattern), status);
    if (U_FAILURE(status))
        return {};
    icu::UnicodeString out;
    format.format(static_cast<UDate>(date.toMSecsSinceEpoch()), out);
    return fromIcu(out);
}

} // namespace

const ValueManager& ValueManager::shareInstance() {
    // Built on first use; C++ makes this initialisation happen once even when several threads
    // arrive together.
    static const ValueManager instance(CodeTable::bundled());
    return instance;
}

ValueManager::ValueManager(CodeTable table) : m_table(std::move(table)) {}

QVariant ValueManager::parseValue(const QVariantMap& dict, const QString& key) const {
    return parseValue(key, dict.value(key));
}

QVariant ValueManager::parseValue(const QString& key, const QVariant& value) const {
    if (m_table.hasTable(key)) {
        if (TextNumber::isNumber(value) || value.typeId() == QMetaType::QString) {
            // The table is keyed by the integer as text, so the number 2, the number 2.0 and the
            // text "2" all find the same entry.
            const QString code = QString::number(TextNumber::toInt32(value));
            const QVariant entry = m_table.entry(key, code);
            if (entry.isValid())
                return entry;
        }
        // A code without an entry is passed on as stored, not through `numberText`.
        // `ReadableValue::text` compares the row with the plain number to recognise it as unknown.
        return value;
    }
    if (key == QLatin1String("LensID"))
        return value.isValid() ? QVariant(plainText(value)) : value;
    if (TextNumber::isNumber(value))
        return numberText(value.toDouble());
    return value;
}

QString ValueManager::formatForKey(const QString& key, const QVariant& value) const {
    // Lists are handled before any key is looked at, so a list gets no unit even under a key that
    // has one.
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
        const QString separator =
            key.contains(QLatin1String("ver")) ? QStringLiteral(".") : QStringLiteral(", ");
        return joinedText(value, separator);
    }
    if (key == QLatin1String("FocalLenIn35mmFilm") || key == QLatin1String("FocalLength"))
        return plainText(value) + QStringLiteral(" mm");
    if (key == QLatin1String("ExposureTime")) {
        qCDebug(lumivantDebug).noquote() << "ExposureTime----value-------:" << plainText(value);
        return exposureTime(value);
    }
    // For these three the plain text serves as a localizer key, not as words ready to show.
    if (key == QLatin1String("WhiteBalance") || key == QLatin1String("ExposureMode") ||
        key == QLatin1String("ExposureProgram"))
        return Localizer::text(plainText(value));
    if (key == QLatin1String("FNumber"))
        return value.isValid() ? QStringLiteral("f/") + plainText(value) : QStringLiteral("-");
    if (key == QLatin1String("ExposureBiasValue"))
        return plainText(value) + QStringLiteral(" ev");
    if (key == QLatin1String("LensID"))
        return plainText(value);
    if (TextNumber::isNumber(value))
        return TextNumber::format("%g", value.toDouble());
    return plainText(value);
}

QString ValueManager::exposureTime(const QVariant& value) {
    if (TextNumber::isNumber(value) || value.typeId() == QMetaType::QString) {
        const double x = TextNumber::toDouble(value);
        // Written this way round so that NaN is caught along with 0, negative numbers and texts
        // that hold no number.
        if (!(x > 0))
            return QStringLiteral("-");
        if (x > 1)
            return TextNumber::format("%.0fs", x);
        // 0.004 gives "1/250s", and exactly 1 also takes this path and gives "1/1s". Narrowing to
        // float drops noise in the far digits before the rounding to a whole number.
        const float reciprocal = static_cast<float>(1.0 / x);
        return TextNumber::format("1/%.0fs", static_cast<double>(reciprocal));
    }
    if (value.isValid())
        return plainText(value);
    return QStringLiteral("-");
}

QString ValueManager::getName(const QString& text) {
    QString name = text;
    name.remove(QLatin1Char('{'));
    name.remove(QLatin1Char('}'));
    return name;
}

QString ValueManager::sizeStringWithBytes(qint64 n) {
    if (n <= 1023)
        return QStringLiteral("%1 B").arg(n);
    // Kilobytes are cut to whole numbers, so 2047 bytes show as "1 KB"; the larger units keep one
    // decimal.
    if (n <= 1048575)
        return QStringLiteral("%1 KB").arg(n / 1024);
    if (n <= 1073741823)
        return TextNumber::format("%.1f MB", static_cast<double>(n) / 1048576.0);
    return TextNumber::format("%.1f GB", static_cast<double>(n) / 1073741824.0);
}

QString ValueManager::stringWithCoordinateString(const QString& text) {
    double x = TextNumber::leadingDouble(text);
    if (!std::isfinite(x))
        x = 0;
    // Degrees stay a real number: a damaged file may claim more than an int holds. Adding
    // zero turns the -0 of a small negative value into 0.
    const double d = std::trunc(x) + 0.0;
    const double f = x - d;
    const int m = static_cast<int>(f * 60);
    // `fma` multiplies and subtracts with a single rounding, so the small remainder left for the
    // seconds loses less precision.
    double s = std::fma(f, 60.0, -static_cast<double>(m)) * 60.0;
    // Binary fractions land just below a whole minute (58.4 gives 23′ 59.99999…″), which
    // would print as 60.000″: carry into the minutes, and the minutes into the degrees.
    double degrees = d;
    int minutes = m;
    // 59.9995 is where three decimals would round up to 60.000. "12.99999999" first gives 12, 59
    // and about 59.99996; the seconds become 0, the minutes reach 60 and become 0, and the degrees
    // become 13. Below zero all parts are negative, so the carry follows the sign of the seconds.
    if (std::fabs(s) >= 59.9995) {
        const int sign = (s < 0) ? -1 : 1;
        s = 0;
        minutes += sign;
        if (std::abs(minutes) == 60) {
            minutes = 0;
            degrees += sign;
        }
    }
    return TextNumber::format("%.0f\u00B0 %d\u2032 %.3f\u2033", degrees, minutes, s);
}

QString ValueManager::numberText(double value) {
    // The same few numbers come back on every photo of a batch (resolutions, flags, counts):
    // each thread keeps the texts it has made, up to a bound.
    constexpr qsizetype kCached = 4096;
    thread_local QHash<quint64, QString> cache;
    quint64 bits = 0;
    // The bits serve as the key, so that NaN, which is not equal to itself, can still be found
    // again.
    std::memcpy(&bits, &value, sizeof bits);
    if (const auto it = cache.constFind(bits); it != cache.constEnd())
        return *it;
    QString text = formattedNumber(value);
    // Nothing is evicted: once the cache is full, new numbers are formatted on every call and the
    // texts already kept stay.
    if (cache.size() < kCached)
        cache.insert(bits, text);
    return text;
}

QString ValueManager::formattedNumber(double value) {
    // Building a DecimalFormat parses its pattern; one per thread keeps formatters unshared
    // without paying that on every row.
    thread_local std::unique_ptr<icu::DecimalFormat> format = [] {
        UErrorCode status = U_ZERO_ERROR;
        // The root locale gives a decimal point whatever the user's settings are. The
        // DecimalFormat adopts `symbols`, so they must not be deleted here.
        auto* symbols = new icu::DecimalFormatSymbols(icu::Locale::getRoot(), status);
        auto result =
            std::make_unique<icu::DecimalFormat>(icu::UnicodeString("##.######"), symbols, status);
        if (U_FAILURE(status))
            return std::unique_ptr<icu::DecimalFormat>();
        result->setMaximumIntegerDigits(6);
        // With no integer digit required, 0.5 is written ".5".
        result->setMinimumIntegerDigits(0);
        return result;
    }();
    if (!format)
        return shortestReal(value);
    icu::UnicodeString out;
    format->format(value, out);
    return fromIcu(out);
}

QString ValueManager::dateTextWithDate(const QDateTime& date) {
    return formatDate(date, "yyyy:MM:dd HH:mm:ss");
}

// The pattern matches the one `dateWithString2` parses, so the two convert back and forth to the
// second, offset included.
QString ValueManager::dateTextWithDate3(const QDateTime& date) {
    return formatDate(date, "yyyy-MM-dd'T'HH:mm:ssZ");
}

QDateTime ValueManager::dateWithString2(const QString& text) {
    if (text.isEmpty())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString("yyyy-MM-dd'T'HH:mm:ssZ"), status);
    if (U_FAILURE(status))
        return {};
    format.setLenient(false);
    const icu::UnicodeString input = toIcu(text);
    icu::ParsePosition position(0);
    const UDate date = format.parse(input, position);
    // ICU stops at the first character it cannot use and still reports success, so the end
    // position must equal the length; otherwise a date with trailing text would be accepted.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length())
        return {};
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(date));
}

QString ValueManager::plainText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return {};
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        return shortestReal(value.toDouble());
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        // Nested lists come back here through `joinedText`, so each level gets its own
        // parentheses: 1 and a list of 2, 3 give "(1, (2, 3))".
        return QStringLiteral("(") + joinedText(value, QStringLiteral(", ")) + QStringLiteral(")");
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        QStringList parts;
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            parts << it.key() + QStringLiteral(" = ") + plainText(it.value());
        return QStringLiteral("{") + parts.join(QStringLiteral("; ")) + QStringLiteral("}");
    }
    case QMetaType::QByteArray:
        // A block of bytes (a maker note, a pattern) by its size: its bytes mean nothing to a
        // reader, and the reader's own form of it, where there is one, is shown beside it.
        return QStringLiteral("%1 bytes").arg(value.toByteArray().size());
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Qt::ISODate);
    default:
        if (TextNumber::isNumber(value))
            return value.toString();
        return value.toString();
    }
}

QString ValueManager::joinedText(const QVariant& list, const QString& separator) {
    // Lists of integers are common and can be long: their digits go straight into the text.
    QString text;
    // A flag rather than a test for empty `text`: if the first element is itself empty, the
    // separator after it must still be written.
    bool first = true;
    for (const QVariant& element : list.toList()) {
        if (!first)
            text += separator;
        first = false;
        const int type = element.typeId();
        if (type == QMetaType::LongLong || type == QMetaType::Int) {
            // A signed 64-bit number needs at most 20 characters, so the conversion cannot run out
            // of room.
            char digits[24];
            const auto end =
                std::to_chars(digits, digits + sizeof digits, element.toLongLong()).ptr;
            text += QLatin1StringView(digits, end - digits);
        } else {
            text += plainText(element);
        }
    }
    return text;
}
