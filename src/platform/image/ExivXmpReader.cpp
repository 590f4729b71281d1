/*
 * Sorts the XMP properties of one image into the property groups the caller passes in. A single
 * pass sends each datum to the first branch whose key prefix fits: auxiliary camera fields,
 * creator contact details, IPTC Extension, and last a lookup table for other IPTC keys. Values
 * come from ExivValue::xmp, and an invalid one is not stored. Contact details gather in a local
 * map that is stored after the loop.
 */
#include "platform/image/ExivXmpReader.h"

#include "metadata/PropertyGroups.h"
#include "platform/image/ExivKeyMap.h"
#include "platform/image/ExivValue.h"

#include <exiv2/exiv2.hpp>

#include <QVariantList>

namespace {

// "Iptc4xmpExt:City" -> "City"; "Name[2]" -> "Name"
QString stripQualifier(QString part) {
    // The prefix goes first, then the index: "Iptc4xmpExt:Name[2]" becomes "Name[2]", then "Name".
    // A part with neither comes back unchanged.
    const int colon = part.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        part = part.mid(colon + 1);
    const int bracket = part.indexOf(QLatin1Char('['));
    return bracket >= 0 ? part.left(bracket) : part;
}

} // namespace

void ExivXmpReader::read(const Exiv2::XmpData& xmp, QHash<QString, QVariantMap>& groups) {
    QVariantMap contact;
    for (const Exiv2::Xmpdatum& datum : xmp) {
        const std::string stdKey = datum.key();
        const QString key = QString::fromUtf8(stdKey.data(), qsizetype(stdKey.size()));
        if (key.startsWith(QLatin1String("Xmp.aux."))) {
            const QString name = key.mid(8);
            const QVariant v = ExivValue::xmp(datum.value());
            if (!v.isValid())
                continue;
            // Indexing creates the group, so it waits for a valid value; otherwise an empty group
            // could appear.
            QVariantMap& aux = groups[PropertyGroups::kExifAux];
            if (name == QLatin1String("LensInfo")) {
                // "24/1 70/1 28/10 28/10" becomes 24, 70, 2.8, 2.8. The ok flag is not consulted,
                // so an unreadable part still takes its place and the later numbers do not shift.
                QVariantList list;
                for (const QString& part :
                     v.toString().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    bool ok = false;
                    list.append(ExivValue::parseRational(part, &ok));
                }
                aux.insert(name, list);
            } else if (name == QLatin1String("Lens")) {
                aux.insert(QStringLiteral("LensModel"), v);
            } else if (name == QLatin1String("LensID") || name == QLatin1String("ImageNumber")) {
                bool ok = false;
                // Stored as a number where the whole text is an integer; other text is kept as it
                // is.
                const qlonglong n = v.toString().toLongLong(&ok);
                aux.insert(name, ok ? QVariant(n) : v);
            } else if (name == QLatin1String("FlashCompensation")) {
                bool ok = false;
                const double d = ExivValue::parseRational(v.toString(), &ok);
                aux.insert(name, ok ? QVariant(d) : v);
            } else if (!name.contains(QLatin1Char('/'))) {
                aux.insert(name, v);
            }
            continue;
        }
        if (key.startsWith(QLatin1String("Xmp.iptc.CreatorContactInfo/"))) {
            const QVariant v = ExivValue::xmp(datum.value());
            if (v.isValid())
                contact.insert(stripQualifier(key.section(QLatin1Char('/'), 1)), v);
            continue;
        }
        if (key.startsWith(QLatin1String("Xmp.iptcExt."))) {
            // Top-level property name; structures nest as maps, arrays of them as lists.
            const QString path = key.mid(12);
            const QString top = stripQualifier(path.section(QLatin1Char('/'), 0, 0));
            const QVariant v = ExivValue::xmp(datum.value());
            if (top.isEmpty())
                continue;
            QVariantMap& iptc = groups[PropertyGroups::kIptc];
            // A key without a slash is a simple property or the node of a structure or array.
            // Nodes with an index, such as "LocationShown[1]", are skipped, so they cannot replace
            // the list built from their fields.
            if (!path.contains(QLatin1Char('/'))) {
                if (v.isValid() && !path.contains(QLatin1Char('[')))
                    iptc.insert(top, v);
                continue;
            }
            if (!v.isValid())
                continue;
            const QString first = path.section(QLatin1Char('/'), 0, 0);
            const QString field = stripQualifier(path.section(QLatin1Char('/'), -1));
            const int open = first.indexOf(QLatin1Char('['));
            if (open >= 0) {
                // XMP counts from 1: "LocationShown[2]" gives index 1. An index that is not a
                // number turns into -1 and is dropped, and the upper limit bounds how far the
                // padding below can grow the list.
                const int index = first.mid(open + 1, first.size() - open - 2).toInt() - 1;
                if (index < 0 || index > 1000)
                    continue;
                QVariantList list = iptc.value(top).toList();
                // Fills gaps with empty maps, so an item keeps its position even if it arrives
                // before its predecessors.
                while (list.size() <= index)
                    list.append(QVariantMap());
                QVariantMap entry = list[index].toMap();
                entry.insert(field, v);
                list[index] = entry;
                iptc.insert(top, list);
            } else {
                QVariantMap entry = iptc.value(top).toMap();
                entry.insert(field, v);
                iptc.insert(top, entry);
            }
            continue;
        }
        const auto it = ExivKeyMap::xmpIptcKeys().constFind(key);
        if (it == ExivKeyMap::xmpIptcKeys().constEnd())
            continue;
        QVariant v = ExivValue::xmp(datum.value());
        if (!v.isValid())
            continue;
        QVariantMap& iptc = groups[PropertyGroups::kIptc];
        // Relies on the caller having put the IIM fields into this group before.
        if (iptc.contains(it.value()))
            continue; // the IIM dataset wins
        // List fields keep one type for their users: a lone "a" is stored as ["a"].
        if (ExivKeyMap::iptcListKey(it.value()) && v.typeId() != QMetaType::QVariantList)
            v = QVariantList{v};
        if (it.value() == QLatin1String("StarRating")) {
            bool ok = false;
            const qlonglong n = v.toString().toLongLong(&ok);
            if (ok)
                v = n;
        }
        iptc.insert(it.value(), v);
    }
    if (!contact.isEmpty())
        groups[PropertyGroups::kIptc].insert(QStringLiteral("CreatorContactInfo"), contact);
}
