/*
 * Turns a message and its arguments into text in the user's language, and puts bytes on the two
 * standard streams. A message is an index into one constant table; the key found there asks
 * Localizer for a pattern, which is then filled with the escaped arguments. The functions for
 * standard output differ in what they escape, and they all end in one loop over the descriptor,
 * while standard error goes through stdio and is flushed at once. JSON arrives already serialized,
 * so it gets a pass of its own over the bytes.
 */
#include "cli/ConsoleOutput.h"

#include "format/ControlEscape.h"
#include "format/Localizer.h"
#include "input/LocalPath.h"

#include <cerrno>
#include <cstdio>
#include <iterator>
#include <unistd.h>

namespace ConsoleOutput {

namespace {

// The key is spelled out because it does not always follow from the enumerator: LinkLoop has
// "BatchLinkLoop", not "ConsoleLinkLoop".
struct Entry {
    Message message;
    const char* key;
    const char* english; // shown when no translation table is installed
};

// A new message needs its entry at the same position here as in the enumeration, or one of the
// assertions below stops the build. The numbers in a pattern are positions in the caller's
// argument list, so changing them means changing the callers too.
constexpr Entry kEntries[] = {
    {Message::CannotRead, "ConsoleCannotRead", "cannot read %1: %2"},
    {Message::CannotWrite, "ConsoleCannotWrite", "cannot write %1"},
    {Message::CannotStrip, "ConsoleCannotStrip", "cannot strip %1: %2"},
    {Message::CannotStart, "ConsoleCannotStart", "cannot start %1: %2"},
    {Message::CannotMakeFolder, "ConsoleCannotMakeFolder", "cannot make the folder %1"},
    {Message::NoTextToCopy, "ConsoleNoTextToCopy", "%1 has no metadata to copy as text"},
    {Message::NoLocation, "ConsoleNoLocation", "%1 has no location"},
    {Message::NoMap, "ConsoleNoMap", "no map for %1: %2"},
    {Message::WrittenJustNow, "ConsoleWrittenJustNow", "%1 was written from another file just now"},
    {Message::ForceReplaces, "ConsoleForceReplaces", "%1 (--force replaces it)"},
    {Message::HoldsFormat, "ConsoleHoldsFormat", "note: %1 holds a %2 file"},
    {Message::SuffixMismatch, "ConsoleSuffixMismatch",
     "%1 would hold a %2 file; name it %3, or --force keeps the name"},
    {Message::Reason, "ConsoleReason", "%1"},
    {Message::ReaderStopped, "ConsoleReaderStopped", "the video reader stopped (signal %1)"},
    {Message::ReaderStoppedLost, "ConsoleReaderStoppedLost",
     "the video reader stopped (signal %1); the files it was reading are not read"},
    {Message::LinkLoop, "BatchLinkLoop", "%1 leads back into a folder being listed; not followed"},
    {Message::LinkAgain, "BatchLinkAgain", "%1 leads to a folder listed already; not followed"},
    {Message::SkippedOne, "BatchSkippedOne", "%1 file of unknown type skipped"},
    {Message::SkippedMany, "BatchSkippedMany", "%1 files of unknown type skipped"},
    {Message::NoFilesGiven, "ConsoleNoFilesGiven", "no files given"},
    {Message::UnknownOption, "ConsoleUnknownOption", "unknown option %1"},
    {Message::UnknownModeOption, "ConsoleUnknownModeOption", "unknown option %1 for %2"},
    {Message::OptionGoesWith, "ConsoleOptionGoesWith", "%1 goes with %2"},
    {Message::OptionGoesWithEither, "ConsoleOptionGoesWithEither", "%1 goes with %2 or %3"},
    {Message::BatchOption, "ConsoleBatchOption", "%1 goes with --print, --json, --jsonl or --csv"},
    {Message::WritingOption, "ConsoleWritingOption",
     "%1 goes with --strip, --thumbnail, --map or --screenshot"},
    {Message::NeedsValue, "ConsoleNeedsValue", "%1 needs a value"},
    {Message::NeedsFile, "ConsoleNeedsFile", "%1 needs a file"},
    {Message::NeedsFileOrFolder, "ConsoleNeedsFileOrFolder", "%1 needs a file or folder"},
    {Message::TakesOneFile, "ConsoleTakesOneFile", "%1 takes one file"},
    {Message::NeedsApplication, "ConsoleNeedsApplication", "%1 needs the full application"},
    {Message::JobsRange, "ConsoleJobsRange", "--jobs needs a number from 1 to 256, not %1"},
    {Message::FieldsEmpty, "ConsoleFieldsEmpty", "--fields needs field names"},
    {Message::FieldsMode, "ConsoleFieldsMode", "--fields goes with --json, --jsonl or --csv"},
    {Message::UnknownColumn, "ConsoleUnknownColumn", "unknown field %1 (fields: %2)"},
    {Message::UnknownField, "ConsoleUnknownField",
     "unknown field %1 (fields: %2, and the keys of --json's objects)"},
    {Message::ThumbnailSize, "ConsoleThumbnailSize", "--thumbnail needs a positive size, not %1"},
    {Message::ThumbnailArguments, "ConsoleThumbnailArguments", "--thumbnail takes N FILE OUT.png"},
    {Message::MapArguments, "ConsoleMapArguments",
     "--map takes OUT.png FILE [--size WxH] [--scale N] [--dark]"},
    {Message::MapSize, "ConsoleMapSize", "--size takes WxH, not %1"},
    {Message::MapScale, "ConsoleMapScale", "--scale takes 0.5 to 4, not %1"},
    {Message::MapTooLarge, "ConsoleMapTooLarge",
     "--size %1 at --scale %2 is too large: a map picture has at most %3 pixels"},
    {Message::StripArguments, "ConsoleStripArguments",
     "--strip takes FILE OUT, or --output-dir DIR FILE..."},
    {Message::StripFolderNeeded, "ConsoleStripFolderNeeded", "--output-dir needs a folder"},
    {Message::StripFilesNeeded, "ConsoleStripFilesNeeded", "--strip --output-dir needs files"},
    {Message::CopyCheck, "ConsoleCopyCheck", "%1: %2"},
    {Message::ServiceMode, "ConsoleServiceMode", "--video-service needs a batch mode"},
    {Message::ServiceFiles, "ConsoleServiceFiles", "--video-service takes no files"},
    {Message::NoDisplay, "ConsoleNoDisplay",
     "no display; use --print FILE... or --screenshot OUT.png FILE... (see lumivant --help)"},
};

// One entry per message, in the order of the enumeration, so that a message is its index.
static_assert(std::size(kEntries) == size_t(Message::Count), "every message has a text");
// Comparing sizes alone would miss two swapped entries: with LinkLoop and LinkAgain exchanged the
// count still fits, but the entry at LinkLoop's index would hold LinkAgain, and this gives false.
constexpr bool inOrder() {
    for (size_t i = 0; i < std::size(kEntries); ++i)
        if (kEntries[i].message != Message(i))
            return false;
    return true;
}
static_assert(inOrder(), "the message texts are in the order of the enumeration");

// There is no range check. Message::Count is the number of messages and not a message itself: as
// an index it lies one past the last entry.
const Entry& entryOf(Message message) {
    return kEntries[size_t(message)];
}

// Fills %1 to %9 in one pass, so that an argument holding "%2" stays as it is.
QString fill(const QString& pattern, const QStringList& arguments) {
    QString result;
    // The 64 is room for the arguments, not a limit; a longer result makes the string grow.
    result.reserve(pattern.size() + 64);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // A '%' at the very end has nothing after it and is copied as text.
        if (c == QLatin1Char('%') && i + 1 < pattern.size()) {
            // digitValue() is -1 for anything but a digit, so "%x" and "%0" stay as written, and
            // so does "%3" when only two arguments were given. Just one digit is read: "%12" is
            // the first argument followed by a "2".
            const int n = pattern.at(i + 1).digitValue();
            if (n >= 1 && n <= arguments.size()) {
                result += ControlEscape::escaped(arguments.at(n - 1));
                // This steps over the digit; the loop's own increment then moves on to the
                // character after it.
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

// write() may take fewer bytes than it is offered, as on a pipe. If 4 of 10 bytes were taken, the
// next call starts at byte 4 and offers the remaining 6.
void writeAll(int fd, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        // A signal came before anything was written, so the same bytes are offered again.
        if (n < 0 && errno == EINTR)
            continue;
        // Any other error, or a call that takes nothing, ends the loop, so that a closed output
        // cannot keep it spinning.
        if (n <= 0)
            return;
        written += n;
    }
}

void writeErrorBytes(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    // Sends the text on before the function returns, even when stderr has a buffer.
    std::fflush(stderr);
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The UTF-16 unit of a "\uXXXX" escape at `at` (pointing at the backslash), or -1.
int escapedUnit(const QByteArray& json, qsizetype at) {
    // The length is tested first, which keeps at() in range and lets terminalSafeJson() ask about
    // a position past the end without a test of its own.
    if (at + 6 > json.size() || json.at(at) != '\\' || json.at(at + 1) != 'u')
        return -1;
    // toInt() by itself would accept a sign, as in "+123", so all four characters are checked
    // before it is called.
    for (qsizetype i = at + 2; i < at + 6; ++i)
        if (!isHexDigit(json.at(i)))
            return -1;
    return json.mid(at + 2, 4).toInt(nullptr, 16);
}

bool isHighSurrogate(int unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// Either half of a pair. The -1 of escapedUnit() lies outside the range, so "no such escape" also
// counts as no surrogate, which terminalSafeJson() relies on.
bool isSurrogate(int unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

} // namespace

QString key(Message message) {
    return QString::fromLatin1(entryOf(message).key);
}

// The translation is looked up before the arguments go in, so a language may put %2 before %1.
QString text(Message message, const QStringList& arguments) {
    const Entry& entry = entryOf(message);
    return fill(Localizer::text(QString::fromLatin1(entry.key), entry.english), arguments);
}

// The closing line feed is added after the arguments were escaped, so it stays a real one, while a
// line feed inside an argument does not break the line.
QString line(Message message, const QStringList& arguments) {
    return QStringLiteral("lumivant: ") + text(message, arguments) + QLatin1Char('\n');
}

QString cannotReadLine(const QString& path, const QString& reason) {
    return line(Message::CannotRead, {LocalPath::displayPath(path), reason});
}

QString cannotReadLine(const QString& path, ReadError reason) {
    return cannotReadLine(path, ReadErrors::text(reason));
}

void write(const QByteArray& bytes) {
    writeAll(STDOUT_FILENO, bytes);
}

void writeText(const QString& text) {
    write(ControlEscape::escaped(text, ControlEscape::LineFeeds::Keep).toUtf8());
}

// The line feed is joined on after escaping, or it would be escaped with the rest.
void writeLine(const QString& text) {
    write((ControlEscape::escaped(text) + QLatin1Char('\n')).toUtf8());
}

void writeJson(const QByteArray& json) {
    write(terminalSafeJson(json));
}

void writeOwn(const QString& text) {
    write(text.toUtf8());
}

void writeError(const QString& lines) {
    writeErrorBytes(lines.toUtf8());
}

void error(Message message, const QStringList& arguments) {
    writeError(line(message, arguments));
}

void cannotRead(const QString& path, ReadError reason) {
    writeError(cannotReadLine(path, reason));
}

void cannotRead(const QString& path, const QString& reason) {
    writeError(cannotReadLine(path, reason));
}

// The message is not escaped here, so anything in it that comes from outside must already have
// passed through text().
int usageError(const QString& message, const QString& usage) {
    writeError(QStringLiteral("lumivant: ") + message + QLatin1Char('\n') + usage);
    return UsageError;
}

QByteArray terminalSafeJson(const QByteArray& json) {
    // Outside its strings a JSON text is ASCII, so any character found here is in a string.
    QByteArray out;
    out.reserve(json.size());
    const auto unicodeEscape = [&out](char32_t c) {
        static const char hex[] = "0123456789abcdef";
        out += "\\u";
        // Takes four bits at a time from the top: 0x202e gives 2, 0, 2 and e.
        for (int shift = 12; shift >= 0; shift -= 4)
            out += hex[(c >> shift) & 0xf];
    };
    qsizetype i = 0;
    while (i < json.size()) {
        const auto byte = static_cast<unsigned char>(json.at(i));
        if (byte == '\\') {
            const int unit = escapedUnit(json, i);
            if (!isSurrogate(unit)) {
                // Any other escape is copied whole, so "\\u…" is never taken for "\u…".
                const qsizetype length = unit >= 0 ? 6 : std::min<qsizetype>(2, json.size() - i);
                out += json.mid(i, length);
                i += length;
                continue;
            }
            const int next = escapedUnit(json, i + 6);
            if (isHighSurrogate(unit) && next >= 0xDC00 && next <= 0xDFFF) {
                out += json.mid(i, 12);
                i += 12;
            } else {
                out += "\xef\xbf\xbd"; // U+FFFD
                i += 6;
            }
            continue;
        }
        // DEL (0x7f) is ASCII but also a control, so it is left for the code below. The line feeds
        // and spaces of the layout pass here.
        if (byte < 0x7f) {
            out += char(byte);
            ++i;
            continue;
        }
        // One UTF-8 sequence: controls and bidi marks are all below U+10000.
        const qsizetype length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 1;
        // The lead byte gives the length: E2 80 AE is three bytes and one UTF-16 unit, U+202E. A
        // four-byte sequence becomes two units, so the size test below fails and it is copied
        // unchanged.
        const QString character = QString::fromUtf8(json.mid(i, length));
        if (byte == 0x7f ||
            (character.size() == 1 && ControlEscape::isControl(character.at(0).unicode())))
            unicodeEscape(byte == 0x7f ? 0x7f : character.at(0).unicode());
        else
            out += json.mid(i, length);
        i += byte == 0x7f ? 1 : length;
    }
    return out;
}

} // namespace ConsoleOutput
