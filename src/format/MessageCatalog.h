#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// A compiled gettext catalog (.mo): original texts and their translations. The metadata
// reader's own readable forms come in English from the library that makes them, and that
// library installs its translations as such a catalog.
//
// Threading: a loaded catalog is only read; share it freely.
class MessageCatalog {
public:
    MessageCatalog() = default;
    // Reads a catalog file; a missing or malformed file gives an empty catalog.
    static MessageCatalog load(const QString& path);
    // The same from the file's bytes.
    static MessageCatalog parse(const QByteArray& data);

    bool isEmpty() const { return m_texts.isEmpty(); }
    qsizetype size() const { return m_texts.size(); }
    // The translation of a text, or an empty text when the catalog has none.
    QString translate(const QString& text) const { return m_texts.value(text); }

private:
    QHash<QString, QString> m_texts;
};
