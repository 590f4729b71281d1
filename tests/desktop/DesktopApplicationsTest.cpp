/*
 * Checks how programs that open a file type are found, and how an entry's Exec line becomes a
 * program with arguments. The first test writes desktop entries into two temporary folders and
 * points the XDG variables at them, so the programs installed on the machine do not count. The
 * second builds its entry in memory and passes it to commandFor() with a path full of shell
 * characters.
 */
#include "desktop/DesktopApplications.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using DesktopApplications::Application;

// Writes the lines the entries share, so that the body holds just the keys that differ. A failed
// assertion here leaves this function only; the calling test goes on.
void writeEntry(const QString& path, const QByteArray& body) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\n" + body);
}

TEST(DesktopApplicationsTest, EntriesThatOpenTheTypeFromEveryDataFolder) {
    QTemporaryDir home;
    QTemporaryDir system;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    qputenv("XDG_DATA_DIRS", system.path().toUtf8());
    const QString user = home.filePath(QStringLiteral("applications/"));
    const QString shared = system.filePath(QStringLiteral("applications/"));
    writeEntry(user + "viewer.desktop",
               "Name=Viewer\nExec=viewer --new %F\nMimeType=image/png;image/jpeg;\n");
    // The id comes from the path below applications/ with "/" turned into "-": kde/painter.desktop
    // becomes kde-painter.desktop.
    writeEntry(user + "kde/painter.desktop",
               "Name=Painter\nExec=painter %u\nMimeType=image/jpeg;\nIcon=painter\n");
    writeEntry(user + "hidden.desktop", "Name=Hidden\nExec=hidden\nNoDisplay=true\n"
                                        "MimeType=image/jpeg;\n");
    // The user's own entry hides the system's one of the same id.
    writeEntry(user + "gallery.desktop", "Name=Gallery\nExec=gallery\nHidden=true\n");
    writeEntry(shared + "gallery.desktop", "Name=Gallery\nExec=gallery %f\nMimeType=image/jpeg;\n");
    writeEntry(shared + "player.desktop", "Name=Player\nExec=player %f\nMimeType=video/mp4;\n");
    // The type fits, but the program named by TryExec does not exist, so the entry is left out.
    writeEntry(shared + "missing.desktop",
               "Name=Missing\nExec=missing %f\nTryExec=/no/such/program\nMimeType=image/jpeg;\n");

    QStringList found;
    for (const Application& application :
         DesktopApplications::applicationsFor(QStringLiteral("image/jpeg")))
        found.append(application.id + QLatin1Char('=') + application.name);
    // The order counts too: Painter comes before Viewer, though viewer.desktop was written first.
    EXPECT_EQ(found, QStringList({QStringLiteral("kde-painter.desktop=Painter"),
                                  QStringLiteral("viewer.desktop=Viewer")}));
    // The variables hold for the whole process; left set, they would point later tests at folders
    // that are deleted when this one ends.
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DATA_DIRS");
}

TEST(DesktopApplicationsTest, CommandLinesPassTheFileAsOneArgument) {
    const QString path = QStringLiteral("/tmp/Holiday $HOME; rm -rf ~ 'x'.jpg");
    // Spaces become %20, while "$", ";", "~" and the quotes stay as they are.
    const QString url = QStringLiteral("file:///tmp/Holiday%20$HOME;%20rm%20-rf%20~%20'x'.jpg");
    struct Case {
        QString exec;
        QString program;
        QStringList arguments;
    };
    // %f and %F give the path, %u the URL, %c the name; %i becomes two arguments, --icon and the
    // icon, and %k leaves none here. %% is a plain percent sign, and an unclosed quote gives no
    // command at all.
    const QList<Case> cases = {
        {QStringLiteral("viewer --new %F"),
         QStringLiteral("viewer"),
         {QStringLiteral("--new"), path}},
        {QStringLiteral("painter %u"), QStringLiteral("painter"), {url}},
        {QStringLiteral("app --title=%c %f"),
         QStringLiteral("app"),
         {QStringLiteral("--title=Viewer"), path}},
        {QStringLiteral("app %i %f"),
         QStringLiteral("app"),
         {QStringLiteral("--icon"), QStringLiteral("viewer-icon"), path}},
        {QStringLiteral("\"/opt/My App/bin/app\" --ratio 100%% %f"),
         QStringLiteral("/opt/My App/bin/app"),
         {QStringLiteral("--ratio"), QStringLiteral("100%"), path}},
        {QStringLiteral("app \"say \\\"hi\\\"\" %k %f"),
         QStringLiteral("app"),
         {QStringLiteral("say \"hi\""), path}},
        {QStringLiteral("app"), QStringLiteral("app"), {path}}, // no code: the file goes last
        {QStringLiteral("app \"unterminated %f"), QString(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exec.toStdString());
        const Application application{QStringLiteral("viewer.desktop"),
                                      QStringLiteral("Viewer"),
                                      QStringLiteral("viewer-icon"),
                                      c.exec,
                                      {}};
        const auto command = DesktopApplications::commandFor(application, path);
        EXPECT_EQ(command.program, c.program);
        EXPECT_EQ(command.arguments, c.arguments);
    }
}

} // namespace
