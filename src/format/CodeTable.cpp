/*
 * Turns an XML property list into nested QVariants and answers lookups in two steps, first the
 * property key, then the code. fromPropertyList() runs a PlistReader over the bytes and keeps the
 * result only when the root is a dictionary; bundled() sends the embedded resource down the same
 * path. In the reader, readValue() picks the conversion by element name, and readDict() and
 * readArray() call it again for their children. Each value must be read through to its end tag,
 * because the container loops go on from there.
 */
#include "format/CodeTable.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

// A small reader for the XML property-list format: dict, array, string, integer, real,
// true, false, date and data. Anything it does not understand ends the parse.
class PlistReader {
public:
    explicit PlistReader(const QByteArray& xml) : m_xml(xml) {}

    QVariant read() {
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isStartElement()) {
                // The wrapper is stepped over, so the first element inside it becomes the root;
                // whatever follows that value is not read.
                if (m_xml.name() == QLatin1String("plist"))
                    continue;
                QVariant value = readValue();
                // Broken XML also ends the loops in readDict() and readArray(), which then return
                // what they have so far; this check drops such a partial tree.
                return m_xml.hasError() ? QVariant() : value;
            }
        }
        return {};
    }

private:
    QVariant readValue() {
        const auto name = m_xml.name();
        if (name == QLatin1String("dict"))
            return readDict();
        if (name == QLatin1String("array"))
            return readArray();
        if (name == QLatin1String("string"))
            return m_xml.readElementText();
        if (name == QLatin1String("integer"))
            return m_xml.readElementText().trimmed().toLongLong();
        if (name == QLatin1String("real"))
            return m_xml.readElementText().trimmed().toDouble();
        if (name == QLatin1String("true") || name == QLatin1String("false")) {
            const bool value = name == QLatin1String("true");
            // Moves past the end tag, as readElementText() does for the other scalars. Without it
            // the enclosing loop would take that tag for its own end and drop the remaining
            // entries.
            m_xml.skipCurrentElement();
            return value;
        }
        if (name == QLatin1String("data"))
            return QByteArray::fromBase64(m_xml.readElementText().toLatin1());
        // The raised error is what stops the enclosing containers: each checks hasError() after a
        // child and returns an invalid value.
        m_xml.raiseError(QStringLiteral("unsupported element"));
        return {};
    }

    QVariant readDict() {
        QVariantMap map;
        QString key;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("key")) {
                key = m_xml.readElementText();
            } else {
                // A repeated key replaces the earlier value.
                map.insert(key, readValue());
                if (m_xml.hasError())
                    return {};
            }
        }
        return map;
    }

    QVariant readArray() {
        QVariantList list;
        while (m_xml.readNextStartElement()) {
            list.append(readValue());
            if (m_xml.hasError())
                return {};
        }
        return list;
    }

    QXmlStreamReader m_xml;
};

} // namespace

CodeTable CodeTable::fromPropertyList(const QByteArray& xml) {
    CodeTable table;
    const QVariant root = PlistReader(xml).read();
    if (root.typeId() == QMetaType::QVariantMap)
        table.m_root = root.toMap();
    return table;
}

CodeTable CodeTable::bundled() {
    QFile file(QStringLiteral(":/lumivant/valueItem.plist"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromPropertyList(file.readAll());
}

QVariant CodeTable::entry(const QString& key, const QString& code) const {
    const auto table = m_root.constFind(key);
    // A key whose value is not a dictionary counts as having no codes.
    if (table == m_root.constEnd() || table->typeId() != QMetaType::QVariantMap)
        return {};
    const QVariantMap codes = table->toMap();
    return codes.value(code);
}
