#pragma once

#include <QMap>
#include <QString>

// Reading desktop entry files (the .desktop files of the XDG specification): the keys of
// their [Desktop Entry] group, their escapes, and a key in the user's language. Pure
// functions of the files; any thread.
namespace DesktopEntry {

// The keys of the file's [Desktop Entry] group, as written; localized keys as "Name[de]".
// Empty for a file that cannot be read or is over 1 MiB.
QMap<QString, QString> read(const QString& path);

// The string escapes of desktop entries undone (\s \n \t \r \\); any other escape is kept
// as written, for the quoting of Exec lines.
QString unescape(const QString& value);

// The key in the user's language ("Name[de_DE]", then "Name[de]", then "Name"), unescaped;
// empty when none is there.
QString localized(const QMap<QString, QString>& keys, const QString& key);

} // namespace DesktopEntry
