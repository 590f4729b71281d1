#include "share/DictionaryMerge.h"

#include "format/ControlEscape.h"
#include "format/Localizer.h"
#include "format/TextNumber.h"
#include "format/ValueManager.h"
#include "metadata/PropertyGroups.h"

#include <QStringList>

namespace DictionaryMerge {

namespace {

void flattenInto(QVariantMap& result, const QVariantMap& dictionary) {
    for (auto it = dictionary.constBegin(); it != dictionary.constEnd(); ++it) {
        if (it.key() == PropertyGroups::kMakerApple)
            continue;
        if (it->typeId() == QMetaType::QVariantMap)
            flattenInto(result, it->toMap());
        else
            result.insert(it.key(), it.value());
    }
}

} // namespace

QVariantMap listWithDictionary(const QVariantMap& dictionary) {
    QVariantMap result;
    flattenInto(result, dictionary);
    return result;
}

QString textWithDictionary(const QVariantMap& dictionary) {
    const QVariantMap flat = listWithDictionary(dictionary);
    // QMap iterates its keys in UTF-16 code-unit order, which is the order we want.
    // Keys and values come from the file: their controls are escaped, so the CR LF before
    // each line is the only line break and nothing in the text drives a terminal.
    QString text;
    for (auto it = flat.constBegin(); it != flat.constEnd(); ++it) {
        text += QStringLiteral("\r\n");
        text += ControlEscape::escaped(Localizer::text(it.key()));
        text += QLatin1Char(':');
        text += ControlEscape::escaped(textForKey(flat, it.key()));
    }
    return text;
}

QVariant saveObjectForKey(const QVariant& container, const QString& key) {
    if (container.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariantMap map = container.toMap();
    return map.value(key);
}

QString textForKey(const QVariantMap& dictionary, const QString& key) {
    const QVariant value = saveObjectForKey(dictionary, key);
    if (TextNumber::isNumber(value) || value.typeId() == QMetaType::QString)
        return ValueManager::plainText(value);
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList)
        return ValueManager::joinedText(value, QStringLiteral(", "));
    return {};
}

} // namespace DictionaryMerge
