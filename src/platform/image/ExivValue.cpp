/*
 * Turns Exiv2 values into QVariants holding text, numbers, lists or raw bytes. An invalid QVariant
 * is the common answer for "nothing usable", so callers can test isValid() instead of handling
 * errors. convert() first applies the ExivKeyMap flags passed with the value, and only then falls
 * back on the value's own type. xmp() handles XMP's language alternatives and arrays, and both
 * pass decoded text through cleanText(). parseRational() works apart from these, on text alone.
 */
#include "platform/image/ExivValue.h"

#include "platform/image/ExivCompat.h"
#include "platform/image/ExivKeyMap.h"

#include <QVariantList>

#include <algorithm>
#include <cmath>

namespace {

// Types that numberAt() reads through toInteger(). The flag branches of convert() also use this to
// reject values of the wrong type. An IFD offset counts as a plain integer.
bool isIntegerType(Exiv2::TypeId t) {
    switch (t) {
    case Exiv2::unsignedByte:
    case Exiv2::unsignedShort:
    case Exiv2::unsignedLong:
    case Exiv2::signedByte:
    case Exiv2::signedShort:
    case Exiv2::signedLong:
    case Exiv2::tiffIfd:
        return true;
    default:
        return false;
    }
}

bool isRationalType(Exiv2::TypeId t) {
    return t == Exiv2::unsignedRational || t == Exiv2::signedRational;
}

// A rational element as a real; Exiv2's toRational() would read unsigned values above 2^31
// as negative. Invalid for a zero denominator.
QVariant rationalAt(const Exiv2::Value& v, long i) {
    if (v.typeId() == Exiv2::unsignedRational) {
        if (const auto* u = dynamic_cast<const Exiv2::URationalValue*>(&v)) {
            if (i < 0 || size_t(i) >= u->value_.size() || u->value_[size_t(i)].second == 0)
                return {};
            return double(u->value_[size_t(i)].first) / double(u->value_[size_t(i)].second);
        }
    }
    // Signed rationals come this way, since their numerators and denominators fit what
    // toRational() returns.
    const Exiv2::Rational r = v.toRational(i);
    if (r.second == 0)
        return {};
    return double(r.first) / double(r.second);
}

// One element as a number; invalid for a rational with a zero denominator.
QVariant numberAt(const Exiv2::Value& v, long i) {
    const Exiv2::TypeId t = v.typeId();
    if (isIntegerType(t))
        return QVariant(qlonglong(ExivCompat::toInteger(v, i)));
    if (isRationalType(t))
        return rationalAt(v, i);
    if (t == Exiv2::tiffFloat || t == Exiv2::tiffDouble) {
        const double d = v.toFloat(i);
        // Infinity and NaN become invalid, which makes convert() drop a whole list that contains
        // one.
        return std::isfinite(d) ? QVariant(d) : QVariant();
    }
    return {};
}

} // namespace

// Cuts the text at the first NUL, so padding or leftovers behind a terminator are not shown. Bytes
// that are not valid UTF-8 decode to replacement characters, and then the same bytes are read
// again as Latin-1, which cannot fail: a lone 0xE9 becomes "é".
QString ExivValue::cleanText(const std::string& s) {
    const auto nul = s.find('\0');
    const std::string_view view(s.data(), nul == std::string::npos ? s.size() : nul);
    QString text = QString::fromUtf8(view.data(), qsizetype(view.size()));
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(view.data(), qsizetype(view.size()));
    return text.trimmed();
}

// The buffer starts uninitialized and copy() fills it, so its length must be the value's size in
// bytes. Multi-byte elements come out big-endian.
QByteArray ExivValue::rawBytes(const Exiv2::Value& v) {
    QByteArray bytes(qsizetype(v.size()), Qt::Uninitialized);
    if (!bytes.isEmpty())
        v.copy(reinterpret_cast<Exiv2::byte*>(bytes.data()), Exiv2::bigEndian);
    return bytes;
}

// The order of the checks matters. Unset codes are dropped first, then flags that give a special
// shape return early, and the rest is converted by type. ByteNumber, ByteList and PrefixedText act
// only on undefined values, AlwaysList only on numbers.
QVariant ExivValue::convert(const Exiv2::Value& v, unsigned flags) {
    const Exiv2::TypeId t = v.typeId();
    const long count = long(ExivCompat::count(v));
    if (count <= 0)
        return {};
    // Only a single integer can mean "unset"; lists pass through even if they hold these codes.
    // All ones reads as -1 from a signed type and as 65535 from an unsigned short.
    if ((flags & (ExivKeyMap::UnsetWhenAllOnes | ExivKeyMap::UnsetWhenZero)) && count == 1 &&
        isIntegerType(t)) {
        const qint64 code = ExivCompat::toInteger(v, 0);
        if (((flags & ExivKeyMap::UnsetWhenAllOnes) && (code == -1 || code == 0xffff)) ||
            ((flags & ExivKeyMap::UnsetWhenZero) && code == 0))
            return {};
    }

    if (flags & ExivKeyMap::VersionDigits) {
        const QByteArray raw = t == Exiv2::undefined ? ExivValue::rawBytes(v) : QByteArray();
        // Four ASCII digits become a version list with a trailing zero dropped: "0232" gives [2,
        // 3, 2] and "0230" gives [2, 3]. Anything else falls through to the conversion by type.
        if (raw.size() == 4 &&
            std::all_of(raw.begin(), raw.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            QVariantList list{(raw[0] - '0') * 10 + (raw[1] - '0'), raw[2] - '0'};
            if (raw[3] != '0')
                list.append(raw[3] - '0');
            return list;
        }
    }
    if (flags & ExivKeyMap::Degrees) {
        if (!isRationalType(t))
            return {};
        double total = 0;
        // Degrees, minutes and seconds are divided by 1, 60 and 3600, so 51, 30, 36 gives 51.51. A
        // part with a zero denominator adds nothing, and missing parts are allowed. The result
        // carries no sign.
        for (long i = 0; i < count && i < 3; ++i)
            total += rationalAt(v, i).toDouble() / std::pow(60.0, double(i));
        return std::fabs(total);
    }
    if (flags & ExivKeyMap::TimeText) {
        if (!isRationalType(t) || count < 3)
            return {};
        double parts[3];
        for (long i = 0; i < 3; ++i) {
            parts[i] = rationalAt(v, i).toDouble();
            // The upper bound also keeps the casts to int below in range.
            if (!std::isfinite(parts[i]) || parts[i] < 0 || parts[i] > 1e6)
                return {};
        }
        const double seconds = parts[2];
        QString text =
            QString::asprintf("%02d:%02d:%02d", int(parts[0]), int(parts[1]), int(seconds));
        const double fraction = seconds - std::floor(seconds);
        // Milliseconds appear only when there is a fraction to show: 12, 5, 30 gives "12:05:30",
        // while 12, 5, 30.7 gives "12:05:30.700".
        if (fraction > 0.0005)
            text = QString::asprintf("%02d:%02d:%06.3f", int(parts[0]), int(parts[1]), seconds);
        return text;
    }
    if (flags & ExivKeyMap::LensRange) {
        // Canon: long end, short end, focal units per mm
        if (count < 3 || !isIntegerType(t))
            return {};
        // A missing unit count is taken as 1 to avoid dividing by zero. The result puts the short
        // end first: 70, 24, 1 gives [24, 70, 0, 0], the zeros filling the two remaining places.
        const double units =
            ExivCompat::toInteger(v, 2) > 0 ? double(ExivCompat::toInteger(v, 2)) : 1.0;
        if (ExivCompat::toInteger(v, 0) <= 0)
            return {};
        return QVariantList{double(ExivCompat::toInteger(v, 1)) / units,
                            double(ExivCompat::toInteger(v, 0)) / units, 0.0, 0.0};
    }

    switch (t) {
    case Exiv2::asciiString:
    case Exiv2::string:
    case Exiv2::date:
    case Exiv2::time:
    case Exiv2::xmpText: {
        const QString text = ExivValue::cleanText(v.toString());
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Exiv2::comment: {
        const auto* comment = dynamic_cast<const Exiv2::CommentValue*>(&v);
        const QString text = ExivValue::cleanText(comment ? comment->comment() : v.toString());
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Exiv2::undefined: {
        const QByteArray raw = ExivValue::rawBytes(v);
        // The cast to uchar keeps bytes above 127 positive, so 0xC8 gives 200 and not -56.
        if (flags & ExivKeyMap::ByteNumber)
            return raw.isEmpty() ? QVariant() : QVariant(qlonglong(uchar(raw[0])));
        if (flags & ExivKeyMap::ByteList) {
            QVariantList list;
            for (char c : raw)
                list.append(qlonglong(uchar(c)));
            return list;
        }
        if (flags & ExivKeyMap::PrefixedText) {
            // The first 8 bytes name the character set and are not part of the text. A value
            // shorter than that has no body and ends up invalid.
            const QByteArray body = raw.size() >= 8 ? raw.mid(8) : QByteArray();
            const QString text =
                raw.startsWith("UNICODE")
                    ? QString::fromUtf16(reinterpret_cast<const char16_t*>(body.constData()),
                                         body.size() / 2)
                    : ExivValue::cleanText(body.toStdString());
            return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed());
        }
        return raw;
    }
    default:
        break;
    }

    // A lone number is returned bare unless the key asks for a list, so readers of an AlwaysList
    // key need not handle two shapes.
    if (count == 1 && !(flags & ExivKeyMap::AlwaysList))
        return numberAt(v, 0);
    QVariantList list;
    list.reserve(count);
    for (long i = 0; i < count; ++i) {
        QVariant n = numberAt(v, i);
        if (!n.isValid()) {
            // A rational with a zero denominator becomes 0.0 so that later elements keep their
            // positions. For other types an unreadable element invalidates the whole value.
            if (!isRationalType(t))
                return {};
            n = 0.0;
        }
        list.append(n);
    }
    return list;
}

// Language alternatives give one string: the "x-default" entry, or else the first in the map's
// order. Arrays give a list even for one item.
QVariant ExivValue::xmp(const Exiv2::Value& v) {
    if (v.typeId() == Exiv2::langAlt) {
        const auto& alt = static_cast<const Exiv2::LangAltValue&>(v);
        auto it = alt.value_.find("x-default");
        if (it == alt.value_.end())
            it = alt.value_.begin();
        if (it == alt.value_.end())
            return {};
        const QString text = ExivValue::cleanText(it->second);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    if (v.typeId() == Exiv2::xmpBag || v.typeId() == Exiv2::xmpSeq || v.typeId() == Exiv2::xmpAlt) {
        QVariantList items;
        for (size_t i = 0; i < ExivCompat::count(v); ++i) {
            const QString item = ExivValue::cleanText(v.toString(i));
            // Empty items are skipped, so list positions may differ from those in the XMP array.
            if (!item.isEmpty())
                items.append(item);
        }
        return items.isEmpty() ? QVariant() : QVariant(items);
    }
    const QString text = ExivValue::cleanText(v.toString());
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Accepts "1/250" (0.004) as well as plain "0.5". With a slash, `ok` is written unconditionally
// and must not be null. Unparsable parts or a zero denominator set it to false and return 0.0.
double ExivValue::parseRational(const QString& text, bool* ok) {
    const int slash = text.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return text.toDouble(ok);
    bool okA = false, okB = false;
    const double a = text.left(slash).toDouble(&okA);
    const double b = text.mid(slash + 1).toDouble(&okB);
    *ok = okA && okB && b != 0;
    return *ok ? a / b : 0.0;
}
