/*
 * Finds the applications that can open a type of file and builds the command line for one of them.
 * applicationsFor() walks the application folders in order of precedence, filters the desktop
 * entries and keeps the Exec line of each match. commandFor() later splits that line with
 * splitExec() and only then fills in the file, so blanks or quotes in a file name do not change
 * how the arguments are divided.
 */
#include "desktop/DesktopApplications.h"

#include "format/DesktopEntry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace DesktopApplications {

namespace {

// The user's own folder comes first, then the system's; applicationsFor() relies on this order to
// decide which entry of an id counts.
QStringList applicationFolders() {
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

} // namespace

// Scans once, with `quoted` for text inside double quotes and `inArgument` for an argument already
// begun. The second flag keeps an empty "" as an argument, while runs of blanks add none. For
// example, `view "my file" %f` gives view, my file and %f.
QStringList splitExec(const QString& exec) {
    QStringList arguments;
    QString current;
    bool quoted = false;
    bool inArgument = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size() &&
                       QStringLiteral("\"`$\\").contains(exec.at(i + 1))) {
                // Stepping over the backslash here keeps an escaped quote from ending the quoted
                // part: "a\"b" becomes a"b.
                current.append(exec.at(++i));
            } else {
                current.append(c);
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inArgument = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inArgument)
                arguments.append(current);
            current.clear();
            inArgument = false;
        } else {
            current.append(c);
            inArgument = true;
        }
    }
    if (quoted)
        return {};
    if (inArgument)
        arguments.append(current);
    return arguments;
}

QList<Application> applicationsFor(const QString& mimeType, Entries entries) {
    const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForName(mimeType);
    // An entry may name the type by an alias, or name only a parent such as text/plain for a kind
    // of source code, so these names count as matches too.
    QSet<QString> wanted = {mimeType};
    if (type.isValid()) {
        wanted.insert(type.name());
        for (const QString& name : type.allAncestors())
            wanted.insert(name);
        for (const QString& alias : type.aliases())
            wanted.insert(alias);
    }

    QSet<QString> seen;
    QList<Application> found;
    for (const QString& folder : applicationFolders()) {
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // An entry in a subfolder carries its path in its id: kde/viewer.desktop becomes
            // kde-viewer.desktop.
            const QString id =
                QDir(folder).relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seen.contains(id))
                continue; // an earlier folder's entry of this id wins, shown or hidden
            // Recorded before the checks below, so an entry that fails them still hides later
            // ones; that is how a Hidden entry in the user's folder removes a system one.
            seen.insert(id);
            const auto keys = DesktopEntry::read(path);
            const auto flag = [&keys](const char* key) {
                return keys.value(QLatin1String(key)) == QLatin1String("true");
            };
            if (keys.value(QStringLiteral("Type")) != QLatin1String("Application") ||
                flag("Hidden") || (entries == Entries::Listed && flag("NoDisplay")) ||
                !keys.contains(QStringLiteral("Exec")))
                continue;
            const QStringList types =
                keys.value(QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
            if (std::none_of(types.begin(), types.end(),
                             [&wanted](const QString& t) { return wanted.contains(t.trimmed()); }))
                continue;
            // A bare name is looked up in PATH; the entry is dropped only if the direct file test
            // fails as well.
            if (keys.contains(QStringLiteral("TryExec")) &&
                QStandardPaths::findExecutable(
                    DesktopEntry::unescape(keys.value(QStringLiteral("TryExec"))))
                    .isEmpty() &&
                !QFileInfo(DesktopEntry::unescape(keys.value(QStringLiteral("TryExec"))))
                     .isExecutable())
                continue;
            // The order follows the fields of Application; all are strings, so a swap would
            // compile unnoticed.
            found.append({id, DesktopEntry::localized(keys, QStringLiteral("Name")),
                          DesktopEntry::localized(keys, QStringLiteral("Icon")),
                          DesktopEntry::unescape(keys.value(QStringLiteral("Exec"))),
                          DesktopEntry::unescape(keys.value(QStringLiteral("Path")))});
        }
    }
    std::sort(found.begin(), found.end(), [](const Application& a, const Application& b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return found;
}

Command commandFor(const Application& application, const QString& path) {
    const QStringList parts = splitExec(application.exec);
    if (parts.isEmpty())
        return {};
    const QString url = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    QStringList expanded;
    bool fileGiven = false;
    for (const QString& part : parts) {
        // Codes that stand for whole arguments.
        if (part == QLatin1String("%f") || part == QLatin1String("%F")) {
            expanded.append(path);
            fileGiven = true;
            continue;
        }
        if (part == QLatin1String("%u") || part == QLatin1String("%U")) {
            expanded.append(url);
            fileGiven = true;
            continue;
        }
        if (part == QLatin1String("%i")) {
            if (!application.icon.isEmpty())
                expanded << QStringLiteral("--icon") << application.icon;
            continue;
        }
        // Codes inside an argument.
        QString text;
        for (qsizetype i = 0; i < part.size(); ++i) {
            if (part.at(i) != QLatin1Char('%') || i + 1 == part.size()) {
                text.append(part.at(i));
                continue;
            }
            // Inserted text is not scanned again, so a file named a%f.txt keeps its name. With the
            // name Viewer, `--title=%c` gives --title=Viewer.
            const QChar code = part.at(++i);
            if (code == QLatin1Char('%')) {
                text.append(QLatin1Char('%'));
            } else if (code == QLatin1Char('f') || code == QLatin1Char('F')) {
                text.append(path);
                fileGiven = true;
            } else if (code == QLatin1Char('u') || code == QLatin1Char('U')) {
                text.append(url);
                fileGiven = true;
            } else if (code == QLatin1Char('c')) {
                text.append(application.name);
            }
            // %k and the deprecated codes give nothing.
        }
        // An argument made only of codes without a value, such as %k, vanishes instead of being
        // passed empty.
        if (!text.isEmpty())
            expanded.append(text);
    }
    if (expanded.isEmpty())
        return {};
    if (!fileGiven)
        expanded.append(path); // an entry that lists file types but no code for them
    // Braced initialisers are evaluated from left to right, so takeFirst() has removed the program
    // before the rest is copied as its arguments.
    return {expanded.takeFirst(), expanded, application.workingDirectory};
}

} // namespace DesktopApplications
