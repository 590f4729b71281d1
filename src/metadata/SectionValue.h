#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

// One node of a metadata table: a section (its title and, as value, the list of its rows)
// or a row (a key as title and the value to show). Which one a node is follows from where
// it sits: a page's list holds sections, a section's value holds rows.
class SectionValue {
public:
    SectionValue() = default;

    static SectionValue row(const QString& title, const QVariant& value);
    static SectionValue section(const QString& title, const QList<SectionValue>& rows);

    bool expand() const { return m_expand; }
    void setExpand(bool expand) { m_expand = expand; }
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    const QVariant& value() const { return m_value; }
    void setValue(const QVariant& value) { m_value = value; }

    // The rows of a section node (empty for a row node).
    QList<SectionValue> getList() const;

    friend bool operator==(const SectionValue& a, const SectionValue& b) {
        return a.m_expand == b.m_expand && a.m_index == b.m_index && a.m_title == b.m_title &&
               a.m_value == b.m_value;
    }

private:
    bool m_expand = true;
    int m_index = 1000;
    QString m_title;
    QVariant m_value;
};

Q_DECLARE_METATYPE(SectionValue)
