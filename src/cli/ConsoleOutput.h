#pragma once

#include "platform/ReadError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Everything the console modes write to the terminal goes through here. Messages are in the
// user's language and start with "lumivant: "; whatever comes from outside (a file name, a
// metadata text, an option the user typed, a reason another library gives) reaches the
// terminal with its controls escaped (see ControlEscape), so no file can drive the terminal
// or disguise what is shown. Every mode ends with one of the exit statuses below.
//
// Threading: the functions that make texts are pure and run on any thread. Each write puts
// whole lines or records out in one call, so writers on several threads do not cut each
// other's lines; their order is the caller's.
namespace ConsoleOutput {

// The exit statuses of every console mode.
constexpr int Success = 0;
constexpr int Failed = 1;     // a file could not be read or written
constexpr int UsageError = 2; // the arguments are wrong
// --privacy: every file was read, and one gives away a place, a serial number or a person.
constexpr int GivesAway = 3;
constexpr int Interrupted = 130; // Ctrl+C or SIGTERM ended a batch

// The messages of the console modes. Each has a localization key and an English text; its
// placeholders (%1, %2) take texts from outside, which are escaped.
enum class Message {
    CannotRead,           // %1 file, %2 reason
    CannotWrite,          // %1 file
    CannotStrip,          // %1 file, %2 reason
    CannotStart,          // %1 program, %2 reason
    CannotMakeFolder,     // %1 folder
    NoTextToCopy,         // %1 file
    NoLocation,           // %1 file
    NoMap,                // %1 file, %2 reason
    WrittenJustNow,       // %1 file
    ForceReplaces,        // %1 reason
    HoldsFormat,          // %1 file, %2 format
    SuffixMismatch,       // %1 file, %2 format, %3 name
    Reason,               // %1 a reason another part gives in full
    ReaderStopped,        // %1 signal
    ReaderStoppedLost,    // %1 signal
    LinkLoop,             // %1 folder
    LinkAgain,            // %1 folder
    SkippedOne,           // %1 count
    SkippedMany,          // %1 count
    NoFilesGiven,         //
    UnknownOption,        // %1 option
    UnknownModeOption,    // %1 option, %2 mode
    OptionGoesWith,       // %1 option, %2 mode
    OptionGoesWithEither, // %1 option, %2 mode, %3 mode
    BatchOption,          // %1 option
    WritingOption,        // %1 option
    NeedsValue,           // %1 option
    NeedsFile,            // %1 mode
    NeedsFileOrFolder,    // %1 mode
    TakesOneFile,         // %1 mode
    NeedsApplication,     // %1 mode
    JobsRange,            // %1 value
    FieldsEmpty,          //
    FieldsMode,           //
    UnknownColumn,        // %1 field, %2 columns
    UnknownField,         // %1 field, %2 columns
    ThumbnailSize,        // %1 value
    ThumbnailArguments,   //
    MapArguments,         //
    MapSize,              // %1 value
    MapScale,             // %1 value
    MapTooLarge,          // %1 size, %2 scale, %3 pixels
    StripArguments,       //
    StripFolderNeeded,    //
    StripFilesNeeded,     //
    CopyCheck,            // %1 file, %2 what the copy read back says
    ServiceMode,          //
    ServiceFiles,         //
    NoDisplay,            //
    Count
};

// The localization key of a message ("ConsoleCannotRead").
QString key(Message message);

// The message in the user's language, its placeholders filled with `arguments` escaped.
QString text(Message message, const QStringList& arguments = {});

// One line for standard error: "lumivant: " and the message.
QString line(Message message, const QStringList& arguments = {});

// "lumivant: cannot read FILE: REASON" as one line; the file as the user named it.
QString cannotReadLine(const QString& path, ReadError reason);
QString cannotReadLine(const QString& path, const QString& reason);

// Standard output, unchanged: a format that escapes what it holds (JSON by JsonWriter, CSV).
// Straight to the descriptor, so a run that is killed leaves no record cut in two behind a
// buffer.
void write(const QByteArray& bytes);
// A page's text: controls escaped, the layout's line feeds kept.
void writeText(const QString& text);
// A JSON text made by QJsonDocument: C1 and bidi controls written as \u escapes, and a lone
// surrogate as U+FFFD, as JsonWriter writes them. Lossless for a JSON reader.
void writeJson(const QByteArray& json);
// One name from outside on a line of its own (every control escaped, line feeds too).
void writeLine(const QString& text);
// Our own text (the usage, the version), as it is.
void writeOwn(const QString& text);

// Standard error: lines made by line(), or our own text (a progress line).
void writeError(const QString& lines);
// line(message, arguments) on standard error.
void error(Message message, const QStringList& arguments = {});
// cannotReadLine() on standard error.
void cannotRead(const QString& path, ReadError reason);
void cannotRead(const QString& path, const QString& reason);

// A usage error: the message, then `usage` (our own text; empty for none). Returns UsageError.
int usageError(const QString& message, const QString& usage);

// The JSON text with the escapes writeJson() adds (for tests and for writers that keep it).
QByteArray terminalSafeJson(const QByteArray& json);

} // namespace ConsoleOutput
