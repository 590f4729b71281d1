#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The installed applications that open a kind of file, read from their desktop entries
// ($XDG_DATA_HOME and $XDG_DATA_DIRS, "applications" folders), and the command line that
// opens a file with one of them. Files are passed as separate arguments, never through a
// shell. Pure functions of the files; any thread.
namespace DesktopApplications {

struct Application {
    QString id;   // "org.example.Viewer.desktop"
    QString name; // the entry's Name in the user's language
    QString icon;
    QString exec; // the Exec line as written
    QString workingDirectory;
};

struct Command {
    QString program;
    QStringList arguments;
    QString workingDirectory;
};

// Which entries count: those a menu lists, or also those marked not to be listed, which
// still handle their types (a mail application's entry for mailto: links made when it was
// chosen as the default).
enum class Entries { Listed, Handlers };

// The applications whose entries list `mimeType` (or a type it belongs to), by name; hidden
// entries and entries without a command are left out, and an entry in an earlier folder
// hides one of the same id in a later folder.
QList<Application> applicationsFor(const QString& mimeType, Entries entries = Entries::Listed);

// The command that opens `path` with `application`; the program is empty when its Exec line
// cannot be read.
Command commandFor(const Application& application, const QString& path);

// The Exec line split into its arguments, with the quoting and escapes of desktop entries
// undone; empty for a line that breaks those rules.
QStringList splitExec(const QString& exec);

} // namespace DesktopApplications
