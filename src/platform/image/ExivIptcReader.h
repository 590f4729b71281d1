#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>

namespace Exiv2 {
class IptcData;
}

// The IPTC-IIM datasets of a file into the "{IPTC}" group; repeatable datasets as lists.
class ExivIptcReader {
public:
    static void read(const Exiv2::IptcData& iptc, QHash<QString, QVariantMap>& groups);
};
