#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// Map operations behind the "copy metadata" action and the header's single-value reads.
namespace DictionaryMerge {

// Every field of every group lifted to one level; "{MakerApple}" and all under it are left
// out. A key present in several groups keeps the value met last (groups in key order).
QVariantMap listWithDictionary(const QVariantMap& dictionary);

// The metadata text: for each flattened key in code-unit order, CR LF, the localized key,
// ":", the value text, with the controls of keys and values escaped (ControlEscape). Starts
// with CR LF, no line break at the end; empty for an empty map.
QString textWithDictionary(const QVariantMap& dictionary);

// The value under a key, or an invalid QVariant when the key is absent or `container` is
// not a map.
QVariant saveObjectForKey(const QVariant& container, const QString& key);

// The value text of a key: numbers and texts as themselves, lists joined by ", ", anything
// else (absent, data, dates, maps) empty.
QString textForKey(const QVariantMap& dictionary, const QString& key);

} // namespace DictionaryMerge
