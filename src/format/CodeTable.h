#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The code table: for each coded property key ("WhiteBalance", "Flash", ...) a map from the
// decimal text of a code to the text shown for it. Stored as an XML property list.
class CodeTable {
public:
    // Parses a property list whose root is a dictionary. Unreadable or malformed input gives
    // an empty table, never an error.
    static CodeTable fromPropertyList(const QByteArray& xml);

    // The table shipped with the application (":/lumivant/valueItem.plist").
    static CodeTable bundled();

    bool isEmpty() const { return m_root.isEmpty(); }
    bool hasTable(const QString& key) const { return m_root.contains(key); }
    // The entry for a code of a key, or an invalid QVariant when there is none.
    QVariant entry(const QString& key, const QString& code) const;
    const QVariantMap& root() const { return m_root; }

private:
    QVariantMap m_root;
};
