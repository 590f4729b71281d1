#include "page/JsonWriter.h"

#include "format/ControlEscape.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

JsonWriter::JsonWriter(Layout layout, int margin) : m_layout(layout), m_margin(margin) {
    // Room for the record of a typical camera photo at once.
    expand(16384);
    if (m_layout == Layout::Indented)
        std::memset(grow(m_margin), ' ', size_t(m_margin));
}

// A record is written in thousands of small pieces: each goes straight into the buffer,
// which grows by doubling.
void JsonWriter::expand(qsizetype count) {
    m_text.resize(std::max(2 * m_text.size(), m_size + count));
    m_buffer = m_text.data();
    m_room = m_text.size();
}

const QByteArray& JsonWriter::text() const {
    m_text.resize(m_size);
    m_room = -1; // the next write makes room, and copies the text if a caller holds it
    return m_text;
}

void JsonWriter::append(const char* bytes, qsizetype count) {
    if (count > 0)
        std::memcpy(grow(count), bytes, size_t(count));
}

void JsonWriter::newLine(size_t depth) {
    if (m_layout == Layout::Compact)
        return;
    const qsizetype indent = qsizetype(m_margin + 4 * int(depth));
    char* out = grow(1 + indent);
    *out = '\n';
    std::memset(out + 1, ' ', size_t(indent));
}

// The separator and line break before a member or element; nothing after a key.
void JsonWriter::beforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_filled.empty())
        return;
    if (m_filled.back())
        append(',');
    m_filled.back() = true;
    newLine(m_filled.size());
}

JsonWriter& JsonWriter::beginObject() {
    beforeValue();
    append('{');
    m_filled.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    const bool filled = m_filled.back();
    m_filled.pop_back();
    if (filled)
        newLine(m_filled.size());
    append('}');
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    beforeValue();
    append('[');
    m_filled.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    const bool filled = m_filled.back();
    m_filled.pop_back();
    if (filled)
        newLine(m_filled.size());
    append(']');
    return *this;
}

JsonWriter& JsonWriter::key(QLatin1String name) {
    // Our own member names: nothing in them to escape.
    beforeValue();
    const bool indented = m_layout == Layout::Indented;
    char* out = grow(name.size() + (indented ? 4 : 3));
    *out++ = '"';
    std::memcpy(out, name.data(), size_t(name.size()));
    out += name.size();
    *out++ = '"';
    *out++ = ':';
    if (indented)
        *out = ' ';
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::key(const QString& name) {
    beforeValue();
    string(name);
    if (m_layout == Layout::Indented)
        append(": ", 2);
    else
        append(':');
    m_afterKey = true;
    return *this;
}

void JsonWriter::string(QStringView text) {
    // Most texts are printable ASCII with nothing to escape: those are copied as they are.
    const auto ascii = [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() < 0x80 && c != QLatin1Char('"') &&
               c != QLatin1Char('\\');
    };
    const qsizetype written = text.size() + 2;
    char* out = grow(written);
    *out++ = '"';
    for (const QChar c : text) {
        if (!ascii(c)) {
            m_size -= written; // taken back: the text goes the long way
            return escaped(text);
        }
        *out++ = char(c.unicode());
    }
    *out = '"';
}

void JsonWriter::escaped(QStringView text) {
    append('"');
    // Controls as JSON wants them, and C1 and bidi controls too: a JSON text that reaches a
    // terminal cannot drive it or disguise what it shows. A lone surrogate (from UTF-16 text
    // in a file) becomes U+FFFD, as in the printed pages.
    const auto plain = [&text](qsizetype i) {
        const QChar c = text[i];
        if (c.isHighSurrogate())
            return i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (c.isLowSurrogate())
            return i > 0 && text[i - 1].isHighSurrogate();
        return c != QLatin1Char('"') && c != QLatin1Char('\\') &&
               !ControlEscape::isControl(c.unicode());
    };
    static const char hex[] = "0123456789abcdef";
    qsizetype run = 0; // the characters from here on are copied as they are
    const auto copyRun = [&](qsizetype end) {
        if (end > run) {
            const QByteArray utf8 = text.mid(run, end - run).toUtf8();
            append(utf8.constData(), utf8.size());
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (plain(i))
            continue;
        copyRun(i);
        run = i + 1;
        if (QChar::isSurrogate(c)) {
            append("\xef\xbf\xbd", 3);
            continue;
        }
        append('\\');
        switch (c) {
        case u'"':
        case u'\\':
            append(char(c));
            break;
        case u'\b':
            append('b');
            break;
        case u'\f':
            append('f');
            break;
        case u'\n':
            append('n');
            break;
        case u'\r':
            append('r');
            break;
        case u'\t':
            append('t');
            break;
        default:
            append('u');
            for (int shift = 12; shift >= 0; shift -= 4)
                append(hex[(c >> shift) & 0xf]);
        }
    }
    copyRun(text.size());
    append('"');
}

JsonWriter& JsonWriter::value(const QString& text) {
    beforeValue();
    string(text);
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    beforeValue();
    // As QJsonDocument writes numbers: the shortest text that reads back the same; JSON has
    // no infinities or NaN.
    if (std::isfinite(number)) {
        const QByteArray digits = QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
        append(digits.constData(), digits.size());
    } else {
        append("null", 4);
    }
    return *this;
}

JsonWriter& JsonWriter::value(qint64 number) {
    beforeValue();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    append(digits, end - digits);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    beforeValue();
    if (flag)
        append("true", 4);
    else
        append("false", 5);
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    append("null", 4);
    return *this;
}

JsonWriter& JsonWriter::value(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Bool:
        return this->value(value.toBool());
    case QJsonValue::Double:
        return this->value(value.toDouble());
    case QJsonValue::String:
        return this->value(value.toString());
    case QJsonValue::Array: {
        beginArray();
        for (const QJsonValue& element : value.toArray())
            this->value(element);
        return endArray();
    }
    case QJsonValue::Object: {
        beginObject();
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            key(it.key()).value(it.value());
        return endObject();
    }
    default:
        return null();
    }
}
