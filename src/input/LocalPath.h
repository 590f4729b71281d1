#pragma once

#include <QByteArray>
#include <QString>

// File names arrive as bytes (arguments, file:// URLs, the hand-off between launches), but Qt
// keeps paths as text and writes them back as UTF-8: a name whose bytes are not valid UTF-8
// decodes with replacement characters and no longer reaches its file. Such a file is reached
// through a symbolic link that bears the decoded name (U+FFFD for each bad byte) in a private
// folder (mode 0700) that lives as long as the process. Every other name is used as decoded.
//
// Thread-safe.
namespace LocalPath {

// The path to use for the file named by these bytes (relative to the working directory when
// not absolute).
QString fromBytes(const QByteArray& path);

// The bytes of a path that fromBytes() gave: the original name for a link, else the encoded
// path. For handing paths to another process.
QByteArray toBytes(const QString& path);

// The path to show for a path that fromBytes() gave: the original with replacement characters
// for a link, else the path itself.
QString displayPath(const QString& path);

// Removes the links (before the process image is replaced, when no destructor runs).
void removeLinks();

} // namespace LocalPath
