/*
 * Builds the two kinds of table node, each a title with a value, and gets a section's rows back
 * out of its value.
 */
#include "metadata/SectionValue.h"

SectionValue SectionValue::row(const QString& title, const QVariant& value) {
    SectionValue node;
    node.m_title = title;
    node.m_value = value;
    return node;
}

SectionValue SectionValue::section(const QString& title, const QList<SectionValue>& rows) {
    SectionValue node;
    node.m_title = title;
    node.m_value = QVariant::fromValue(rows);
    return node;
}

QList<SectionValue> SectionValue::getList() const {
    // The stored type tells a section from a row: a row's text, number or plain variant list
    // yields an empty list here.
    if (m_value.metaType() == QMetaType::fromType<QList<SectionValue>>())
        return m_value.value<QList<SectionValue>>();
    return {};
}
