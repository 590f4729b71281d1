#include "format/ControlEscape.h"

#include <gtest/gtest.h>

using ControlEscape::LineFeeds;

TEST(ControlEscape, TerminalControlsBecomeVisibleEscapes) {
    struct Case {
        const char16_t* text;
        const char* escaped;
        const char* keepingLineFeeds;
    };
    const Case cases[] = {
        // Window title (OSC 0 ... BEL), clear screen (CSI 2 J), an OSC 8 hyperlink.
        {u"A\x1b]0;pwned\x07"
         u"B",
         "A\\x1b]0;pwned\\x07B", "A\\x1b]0;pwned\\x07B"},
        {u"\x1b[2J", "\\x1b[2J", "\\x1b[2J"},
        {u"\x1b]8;;http://x/\x1b\\link", "\\x1b]8;;http://x/\\x1b\\link",
         "\\x1b]8;;http://x/\\x1b\\link"},
        // A bare CR overwrites the line; the C1 CSI and DEL are controls too.
        {u"safe\rEVIL", "safe\\x0dEVIL", "safe\\x0dEVIL"},
        {u"a\u009b2Jb\x7f", "a\\u009b2Jb\\x7f", "a\\u009b2Jb\\x7f"},
        // Bidi overrides and isolates disguise the order of what is shown.
        {u"photo\u202egpj.exe", "photo\\u202egpj.exe", "photo\\u202egpj.exe"},
        {u"\u2066x\u2069\u200f", "\\u2066x\\u2069\\u200f", "\\u2066x\\u2069\\u200f"},
        // Tab always stays; line feed only where lines are the layout.
        {u"a\tb\nc", "a\tb\\x0ac", "a\tb\nc"},
        // Half a surrogate pair cannot be written as UTF-8; a whole pair stays.
        {u"a\xd800z\xdc00\U0001F600", "a\uFFFDz\uFFFD\U0001F600", "a\uFFFDz\uFFFD\U0001F600"},
        // Ordinary text is untouched.
        {u"Ærø 日本 f/1.8 \\x1b", "Ærø 日本 f/1.8 \\x1b", "Ærø 日本 f/1.8 \\x1b"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ControlEscape::escaped(text).toStdString(), c.escaped);
        EXPECT_EQ(ControlEscape::escaped(text, LineFeeds::Keep).toStdString(), c.keepingLineFeeds);
    }
}
