#include "platform/image/ExivIptcReader.h"

#include "metadata/PropertyGroups.h"
#include "platform/image/ExivKeyMap.h"
#include "platform/image/ExivValue.h"

#include <exiv2/exiv2.hpp>

#include <QVariantList>

void ExivIptcReader::read(const Exiv2::IptcData& iptc, QHash<QString, QVariantMap>& groups) {
    QVariantMap fields;
    // Repeated datasets are gathered first and stored once: a file may hold tens of thousands
    // of keywords, and growing a list inside the map would copy it for every one.
    QHash<QString, QVariantList> lists;
    QStringList listOrder;
    for (const Exiv2::Iptcdatum& datum : iptc) {
        if (datum.record() != Exiv2::IptcDataSets::application2)
            continue;
        const std::string tag = datum.tagName();
        const QString key =
            ExivKeyMap::iimKeys().value(QString::fromLatin1(tag.data(), qsizetype(tag.size())));
        if (key.isEmpty())
            continue;
        // Dates and times as stored (CCYYMMDD, HHMMSS±HHMM), not reformatted.
        const Exiv2::Value& v = datum.value();
        const QString text = (v.typeId() == Exiv2::date || v.typeId() == Exiv2::time)
                                 ? ExivValue::cleanText(ExivValue::rawBytes(v).toStdString())
                                 : ExivValue::cleanText(v.toString());
        if (text.isEmpty())
            continue;
        if (Exiv2::IptcDataSets::dataSetRepeatable(datum.tag(), datum.record())) {
            auto it = lists.find(key);
            if (it == lists.end()) {
                it = lists.insert(key, {});
                listOrder.append(key);
            }
            it->append(text);
        } else {
            fields.insert(key, text);
        }
    }
    if (fields.isEmpty() && lists.isEmpty())
        return;
    QVariantMap& group = groups[PropertyGroups::kIptc];
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        group.insert(it.key(), it.value());
    for (const QString& key : std::as_const(listOrder))
        group.insert(key, lists.value(key));
}
