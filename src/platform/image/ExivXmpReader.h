#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>

namespace Exiv2 {
class XmpData;
}

// The XMP properties we show: the auxiliary camera fields into "{ExifAux}", IPTC Core and
// Extension into "{IPTC}" (where an IIM dataset of the same field wins), the creator's
// contact details as a nested map.
class ExivXmpReader {
public:
    static void read(const Exiv2::XmpData& xmp, QHash<QString, QVariantMap>& groups);
};
