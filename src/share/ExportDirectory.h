#pragma once

#include <QString>

#include <chrono>

// Private folders for the copies a share hands to other programs. Each copy gets a folder of
// its own with an unpredictable name (mkdtemp, mode 0700) in a folder of the user's cache
// that only the user may enter, so that no other local user can plant a file or a link where
// a copy is about to be written, or read a copy. The copies stay there for the programs that
// receive them and are removed after a day.
//
// Pure functions of the file system; any thread.
namespace ExportDirectory {

// $XDG_CACHE_HOME/Lumivant/shared-copies (not created here).
QString baseFolder();

// A new private folder below `base` (made, with its parents, when missing); empty with
// `error` when `base` cannot be made or is not a folder of this user's alone.
QString create(QString* error, const QString& base = baseFolder());

// Removes the folders create() made below `base` that are older than `maxAge`; the number
// removed.
int removeStale(std::chrono::seconds maxAge = std::chrono::hours(24),
                const QString& base = baseFolder());

} // namespace ExportDirectory
