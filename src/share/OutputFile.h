#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <sys/types.h>

class QIODevice;

// Writes copies the safe way: into a new file beside the target (PartialFile), renamed into
// place once it is complete, so nobody ever sees half a file and a failure leaves nothing
// behind. A copy gets at most the permission bits of its source. The source of a copy is
// never the file written: a target that is the source is refused.
//
// Pure functions of the file system; callable from any thread.
namespace OutputFile {

// Fills the new file; false with `error` when it cannot.
using Writer = std::function<bool(QIODevice& out, QString* error)>;

// Writes the file `writer` makes to `target`, with at most the permission bits `mode`. An
// existing target is replaced only when `replace` is set.
bool write(const QString& target, bool replace, mode_t mode, const Writer& writer, QString* error);

// Writes `bytes` to `target` the same way (mode 0666 less the umask, as a new file).
bool write(const QByteArray& bytes, const QString& target, bool replace, QString* error);

// Copies the file `source` to `target` the same way, with the source's permission bits.
bool copy(const QString& source, const QString& target, bool replace, QString* error);

// Makes `folder` and its missing parents, each new one for this user alone (0700).
bool makeFolders(const QString& folder, QString* error);

// True when both paths name the same existing file (also through links).
bool sameFile(const QString& a, const QString& b);

// Refuses a target that is the source itself, or that exists when `replace` is not set.
bool checkTarget(const QString& source, const QString& target, bool replace, QString* error);

} // namespace OutputFile
