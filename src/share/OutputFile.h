#pragma once

#include <QByteArray>
#include <QString>

// Writes copies the safe way: into a new file beside the target, renamed into place once it
// is complete, so nobody ever sees half a file and a failure leaves nothing behind. The
// source of a copy is never the file written: a target that is the source is refused.
//
// Pure functions of the file system; callable from any thread.
namespace OutputFile {

// Writes `bytes` to `target`. An existing target is replaced only when `replace` is set.
bool write(const QByteArray& bytes, const QString& target, bool replace, QString* error);

// Copies the file `source` to `target` the same way.
bool copy(const QString& source, const QString& target, bool replace, QString* error);

// A name for a temporary file beside `target` that does not exist yet (a hidden ".part" file).
QString temporaryPathFor(const QString& target);

// Moves a finished temporary file (beside `target`) onto `target`; removes it on failure.
bool commit(const QString& temporary, const QString& target, bool replace, QString* error);

// True when both paths name the same existing file (also through links).
bool sameFile(const QString& a, const QString& b);

// Refuses a target that is the source itself, or that exists when `replace` is not set.
bool checkTarget(const QString& source, const QString& target, bool replace, QString* error);

} // namespace OutputFile
