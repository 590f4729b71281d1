#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <vector>

// JSON text written straight from values, without building QJsonObject trees first (which
// costs more than reading a photo's metadata). Members keep the order they are written in.
// Indented text has four spaces a level, as QJsonDocument writes it; compact text has no
// white space at all.
//
// Threading: a writer is a plain value; use each on one thread.
class JsonWriter {
public:
    enum class Layout { Compact, Indented };

    // `margin`: spaces in front of every line of indented text (an element of an array that
    // is written around it).
    explicit JsonWriter(Layout layout, int margin = 0);
    JsonWriter(JsonWriter&&) = default;
    JsonWriter& operator=(JsonWriter&&) = default;
    JsonWriter(const JsonWriter&) = delete; // it writes into its buffer in place
    JsonWriter& operator=(const JsonWriter&) = delete;

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The name of the next member of the open object.
    JsonWriter& key(QLatin1String name);
    JsonWriter& key(const QString& name);

    JsonWriter& value(const QString& text);
    JsonWriter& value(double number);
    JsonWriter& value(qint64 number);
    JsonWriter& value(bool flag);
    JsonWriter& value(const char*) = delete; // would be taken for a bool
    JsonWriter& null();
    // Any value, objects and arrays included (their members in the order QJsonObject has).
    JsonWriter& value(const QJsonValue& value);

    const QByteArray& text() const;

private:
    void beforeValue();
    void newLine(size_t depth);
    void string(QStringView text);
    void escaped(QStringView text); // string() for a text with more than printable ASCII
    // Room for `count` more bytes at the end of the text, to be written in place.
    char* grow(qsizetype count) {
        if (m_size + count > m_room)
            expand(count);
        char* out = m_buffer + m_size;
        m_size += count;
        return out;
    }
    void expand(qsizetype count);
    void append(char c) { *grow(1) = c; }
    void append(const char* bytes, qsizetype count);

    Layout m_layout;
    int m_margin;
    // The buffer is longer than the text (`m_size` bytes) while it is written; text() cuts
    // it to the text, and the next write makes room again (copying it if it is shared).
    mutable QByteArray m_text;
    mutable qsizetype m_room = 0;
    char* m_buffer = nullptr;
    qsizetype m_size = 0;
    // Per open container: whether anything is in it yet.
    std::vector<char> m_filled; // bools, kept as bytes for speed
    bool m_afterKey = false;
};
