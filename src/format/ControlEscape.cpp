/*
 * Makes text printable by replacing control characters, bidi controls and unpaired surrogates.
 * escaped() first scans for a character that needs work and returns the text itself when there is
 * none; otherwise it copies the good start and rewrites from there on. needsEscape() applies the
 * tab and line feed exceptions on top of isControl().
 */
#include "format/ControlEscape.h"

namespace ControlEscape {

namespace {

bool isBidiControl(char16_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

bool needsEscape(char16_t c, LineFeeds lineFeeds) {
    if (c == u'\t' || (c == u'\n' && lineFeeds == LineFeeds::Keep))
        return false;
    return isControl(c);
}

// A surrogate without its other half (from UTF-16 text in a file) cannot be written as UTF-8.
bool loneSurrogate(const QString& text, qsizetype i) {
    // Each half of a pair looks for its partner on its own side, so both halves of a valid pair
    // pass; a half at the edge of the text is lone.
    const QChar c = text.at(i);
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text.at(i - 1).isHighSurrogate();
    return false;
}

} // namespace

bool isControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || isBidiControl(c);
}

QString escaped(const QString& text, LineFeeds lineFeeds) {
    qsizetype i = 0;
    while (i < text.size() && !needsEscape(text.at(i).unicode(), lineFeeds) &&
           !loneSurrogate(text, i))
        ++i;
    if (i == text.size())
        return text;
    QString result = text.left(i);
    result.reserve(text.size() + 16);
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (loneSurrogate(text, i))
            result += QChar::ReplacementCharacter;
        else if (!needsEscape(c, lineFeeds))
            result += QChar(c);
        else if (c < 0x80)
            result += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
        else
            result += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    }
    return result;
}

} // namespace ControlEscape
