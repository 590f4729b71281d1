#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <string>

namespace Exiv2 {
class Value;
}

// Exiv2 values as property values: numbers, texts, lists and data, in the kinds the property
// dictionary promises (rationals as reals, degrees as decimal degrees, ...).
class ExivValue {
public:
    // A value with the forms of ExivKeyMap::Flag applied; invalid when nothing usable is in it.
    static QVariant convert(const Exiv2::Value& value, unsigned flags);
    // An XMP value: the default language of an alternative, the items of a list, else text.
    static QVariant xmp(const Exiv2::Value& value);
    // The stored bytes of a value.
    static QByteArray rawBytes(const Exiv2::Value& value);
    // Text up to the first NUL, as UTF-8 or (when that fails) Latin-1, trimmed.
    static QString cleanText(const std::string& text);
    // "3/2" or "1.5" as a number; ok false for neither or a zero denominator.
    static double parseRational(const QString& text, bool* ok);
};
