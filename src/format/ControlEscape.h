#pragma once

#include <QString>

// Text from files we did not make (metadata values, file names) on its way to a terminal or
// the clipboard. Escape sequences (ESC, CSI, OSC), a bare carriage return or a bidi override
// in it would rewrite the user's terminal or disguise the text, so such characters are
// written out as visible escapes instead. Pure functions, safe on any thread.
namespace ControlEscape {

enum class LineFeeds { Escape, Keep };

// C0 controls, DEL and C1 controls as \xHH (below U+0080) or \uHHHH, and the bidi controls
// (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069) as \uHHHH. Tab is kept; line
// feed only with LineFeeds::Keep, for texts whose lines are their layout. A lone surrogate
// (UTF-16 text cut or damaged in a file) becomes U+FFFD, which UTF-8 can write.
QString escaped(const QString& text, LineFeeds lineFeeds = LineFeeds::Escape);

// True for the characters escaped() rewrites (tab and line feed included, which it may keep):
// for writers with escapes of their own, such as JSON's.
bool isControl(char16_t c);

} // namespace ControlEscape
