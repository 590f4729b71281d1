// The files a desktop reads (desktop entry, AppStream metadata, icons, man page) and an
// install into a prefix, checked with the tools a distribution checks them with.
#include "TestApp.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "CommandRun.h"

#include <glib.h>

#include <gtest/gtest.h>

namespace {

const QString kSource = QStringLiteral(LUMIVANT_SOURCE_DIR);
const QString kBuild = QStringLiteral(LUMIVANT_BUILD_DIR);
const QString kVersion = QStringLiteral(LUMIVANT_VERSION);
const QList<int> kIconSizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The MimeType list of a desktop entry, the scheme handlers left out.
QSet<QString> desktopMimeTypes(const QString& desktopFile) {
    QSet<QString> types;
    for (const QString& line : readText(desktopFile).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("MimeType=")))
            continue;
        for (const QString& type : line.mid(9).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!type.startsWith(QLatin1String("x-scheme-handler/")))
                types.insert(type);
    }
    return types;
}

struct Metainfo {
    QSet<QString> mediaTypes;
    QStringList screenshots;
    QStringList releases;
};

Metainfo readMetainfo(const QString& path) {
    Metainfo info;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return info;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("mediatype"))
            info.mediaTypes.insert(xml.readElementText());
        else if (xml.name() == QLatin1String("image"))
            info.screenshots.append(xml.readElementText());
        else if (xml.name() == QLatin1String("release"))
            info.releases.append(xml.attributes().value(QLatin1String("version")).toString());
    }
    return info;
}

} // namespace

TEST(DesktopFiles, MetainfoAgreesWithTheDesktopEntryTheScreenshotsAndTheVersion) {
    const QSet<QString> desktop = desktopMimeTypes(kSource + "/dist/lumivant.desktop");
    const Metainfo metainfo = readMetainfo(kSource + "/dist/io.lumivant.Lumivant.metainfo.xml");
    ASSERT_FALSE(desktop.isEmpty());
    EXPECT_EQ(metainfo.mediaTypes, desktop)
        << "only in the desktop entry: "
        << QStringList((desktop - metainfo.mediaTypes).values()).join(' ').toStdString()
        << "; only in the metainfo: "
        << QStringList((metainfo.mediaTypes - desktop).values()).join(' ').toStdString();

    // Every screenshot is one of ours, published under its name in docs/screenshots.
    ASSERT_FALSE(metainfo.screenshots.isEmpty());
    for (const QString& url : metainfo.screenshots)
        EXPECT_TRUE(QFileInfo::exists(kSource + "/docs/screenshots/" + QUrl(url).fileName()))
            << url.toStdString();

    // One version everywhere: the project, the newest release, the changelog, the man page.
    ASSERT_FALSE(metainfo.releases.isEmpty());
    EXPECT_EQ(metainfo.releases.first(), kVersion);
    EXPECT_TRUE(readText(kSource + "/dist/changelog").startsWith("lumivant (" + kVersion + ")"));
    EXPECT_TRUE(readText(kSource + "/dist/lumivant.1").contains("\"Lumivant " + kVersion + "\""));
}

// `lumivant --help` and the man page name the same options.
TEST(DesktopFiles, HelpAndManPageListTheSameOptions) {
    const auto options = [](const QString& text) {
        QSet<QString> found;
        const QRegularExpression option(QStringLiteral("--[a-z][a-z-]*[a-z]"));
        for (auto it = option.globalMatch(text); it.hasNext();)
            found.insert(it.next().captured());
        return found;
    };
    const Outcome help = run(QStringLiteral(LUMIVANT_BINARY), {"--help"});
    ASSERT_EQ(help.exitCode, 0);
    const QSet<QString> listed = options(QString::fromUtf8(help.out));
    // The man page writes each dash as "\-".
    QString manual = readText(kSource + "/dist/lumivant.1");
    manual.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    const QSet<QString> documented = options(manual);
    EXPECT_GE(listed.size(), 15);
    const QSet<QString> undocumented = listed - documented;
    const QSet<QString> unlisted = documented - listed;
    EXPECT_TRUE(unlisted.isEmpty()) << "in the man page, not in --help: "
                                    << QStringList(unlisted.values()).join(' ').toStdString();
    EXPECT_TRUE(undocumented.isEmpty())
        << "in --help, not in the man page: "
        << QStringList(undocumented.values()).join(' ').toStdString();
}

// The desktop offers Lumivant for a file exactly when the file's type is in the desktop entry:
// every file of the shared corpus that the reader opens must be covered.
TEST(DesktopFiles, MimeTypesCoverEveryFormatTheReaderOpens) {
    ensureTestApp();
    const QString corpus = QStringLiteral(LUMIVANT_SHARED_CORPUS);
    if (!QFileInfo(corpus).isDir())
        GTEST_SKIP() << "no corpus at " << corpus.toStdString();
    QStringList files;
    QDirIterator it(corpus, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();

    const Outcome printed = run(QStringLiteral(LUMIVANT_BINARY), QStringList{"--json"} << files);
    const QJsonArray pages = QJsonDocument::fromJson(printed.out).array();
    ASSERT_EQ(pages.size(), files.size()) << printed.err.toStdString();

    const QSet<QString> desktop = desktopMimeTypes(kSource + "/dist/lumivant.desktop");
    const QMimeDatabase database;
    QSet<QString> opened;
    QStringList missing;
    for (const QJsonValue& page : pages) {
        const QJsonObject object = page.toObject();
        if (object.contains(QLatin1String("error")))
            continue;
        const QMimeType type = database.mimeTypeForFile(object.value("file").toString());
        opened.insert(type.name());
        const QStringList names = QStringList{type.name()} + type.aliases();
        if (!std::any_of(names.begin(), names.end(),
                         [&](const QString& name) { return desktop.contains(name); }))
            missing.append(type.name() + " (" + object.value("name").toString() + ")");
    }
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty())
        << "opened but not offered: " << missing.join(", ").toStdString();
    // The corpus holds photos, RAW files, videos and audio: a run that opened few of them
    // says more about the reader than about the desktop entry.
    EXPECT_GE(opened.size(), 20);
}

// What `cmake --install` puts into a user's ~/.local: the validators accept the installed
// files, the icon is there in every size, the installed commands run, and no default
// application is chosen for the user.
TEST(DesktopFiles, InstallIntoAUsersDataHome) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString prefix = home.path() + "/.local";
    const Outcome install = run(QStringLiteral("cmake"), {"--install", kBuild, "--prefix", prefix});
    ASSERT_EQ(install.exitCode, 0) << install.err.toStdString();

    const QString share = prefix + "/share";
    for (const QString& file :
         {prefix + "/bin/lumivant", prefix + "/bin/lumivant-app",
          share + "/icons/hicolor/scalable/apps/lumivant.svg", share + "/man/man1/lumivant.1.gz",
          share + "/man/man1/lumivant-app.1.gz", share + "/doc/lumivant/copyright",
          share + "/doc/lumivant/changelog.gz", share + "/kio/servicemenus/lumivant.desktop",
          share + "/nemo/actions/lumivant-show.nemo_action",
          share + "/nautilus-python/extensions/lumivant.py"})
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    for (int size : kIconSizes) {
        const QImage icon(
            QStringLiteral("%1/icons/hicolor/%2x%2/apps/lumivant.png").arg(share).arg(size));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
        EXPECT_TRUE(icon.hasAlphaChannel());
    }

    const QString desktopFile = share + "/applications/lumivant.desktop";
    const Outcome entry = run(QStringLiteral("desktop-file-validate"), {desktopFile});
    EXPECT_EQ(entry.exitCode, 0) << entry.out.toStdString() << entry.err.toStdString();
    EXPECT_TRUE(entry.out.trimmed().isEmpty()) << entry.out.toStdString();
    const Outcome metainfo =
        run(QStringLiteral("appstreamcli"),
            {"validate", "--no-net", share + "/metainfo/io.lumivant.Lumivant.metainfo.xml"});
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.out.toStdString() << metainfo.err.toStdString();
    const Outcome manual = run(QStringLiteral("man"),
                               {"--warnings", "-l", "-Tutf8", share + "/man/man1/lumivant.1.gz"});
    EXPECT_EQ(manual.exitCode, 0);
    EXPECT_TRUE(manual.err.isEmpty()) << manual.err.toStdString();

    // The installed pair works from its new place: the command, and the application it hands
    // video files to.
    const Outcome version = run(prefix + "/bin/lumivant", {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, ("lumivant " + kVersion + "\n").toUtf8());
    const Outcome video = run(prefix + "/bin/lumivant",
                              {"--print", QStringLiteral(LUMIVANT_SAMPLES) + "/lake-evening.mov"});
    EXPECT_EQ(video.exitCode, 0) << video.err.toStdString();
    EXPECT_TRUE(video.out.contains("lake-evening.mov"));

    // The installed entry is offered for its types, but the default stays the user's choice.
    QProcessEnvironment user;
    // ~/.local/bin is on the user's PATH, as desktops set it up.
    user.insert("PATH", prefix + "/bin:" + qEnvironmentVariable("PATH"));
    user.insert("HOME", home.path());
    user.insert("XDG_DATA_HOME", share);
    user.insert("XDG_CONFIG_HOME", home.path() + "/.config");
    user.insert("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    const QString jpeg = QStringLiteral("image/jpeg");
    const Outcome before = run(QStringLiteral("xdg-mime"), {"query", "default", jpeg}, user);
    EXPECT_FALSE(before.out.contains("lumivant")) << before.out.toStdString();
    const QStringList choiceFiles = {home.path() + "/.config/mimeapps.list",
                                     share + "/applications/mimeapps.list",
                                     share + "/applications/defaults.list"};
    for (const QString& file : choiceFiles)
        EXPECT_FALSE(QFileInfo::exists(file))
            << "the install chose for the user: " << file.toStdString();

    ASSERT_EQ(run(QStringLiteral("xdg-mime"), {"default", "lumivant.desktop", jpeg}, user).exitCode,
              0);
    EXPECT_EQ(run(QStringLiteral("xdg-mime"), {"query", "default", jpeg}, user).out.trimmed(),
              "lumivant.desktop");
    EXPECT_FALSE(run(QStringLiteral("xdg-mime"), {"query", "default", "image/png"}, user)
                     .out.contains("lumivant"));
}

// The file managers' context menu entries: what each runs for files named to trip a command
// line up (spaces, quotes, a backslash, names that look like options), expanded as each file
// manager expands them. Every name must reach Lumivant whole, after "--".
class FileManagerActions : public ::testing::Test {
protected:
    const QString dir = kSource + "/dist/filemanager";
    const QStringList names = {"/photos/a b.jpg",         "/photos/it's \"x\".jpg",
                               "/photos/back\\slash.jpg", "/photos/-rf.jpg",
                               "/photos/--new-window",    "/photos/$(touch x).jpg"};
    // The three entries by the options they pass.
    const QList<QStringList> entries = {
        {}, {"--share-without-metadata"}, {"--share-without-location"}};

    QStringList expected(const QStringList& options) const {
        return QStringList{"lumivant"} + options + QStringList{"--"} + names;
    }

    // The Exec lines of a key file's groups that start with `groupPrefix`.
    QStringList execLines(const QString& path) const {
        QStringList lines;
        for (const QString& line : readText(path).split('\n'))
            if (line.startsWith("Exec="))
                lines.append(line.mid(5));
        return lines;
    }
};

TEST_F(FileManagerActions, DolphinServiceMenu) {
    const QString path = dir + "/lumivant-servicemenu.desktop";
    // The validator knows applications only: what it says of a service menu's own keys is
    // all it may say.
    const Outcome check = run(QStringLiteral("desktop-file-validate"), {path});
    for (const QString& line : QString::fromUtf8(check.out).split('\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(line.contains("but the type is \"Service\"")) << line.toStdString();
    // KIO hands each selected file to %F as an argument of its own.
    const QStringList execs = execLines(path);
    ASSERT_EQ(execs.size(), entries.size());
    for (qsizetype i = 0; i < execs.size(); ++i) {
        QStringList argv;
        for (const QString& word : execs.at(i).split(' '))
            word == "%F" ? argv.append(names) : argv.append(word);
        EXPECT_EQ(argv, expected(entries.at(i))) << execs.at(i).toStdString();
    }
}

TEST_F(FileManagerActions, NemoActions) {
    const QStringList files = {"lumivant-show.nemo_action",
                               "lumivant-share-without-metadata.nemo_action",
                               "lumivant-share-without-location.nemo_action"};
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString text = readText(dir + "/" + files.at(i));
        EXPECT_TRUE(text.contains("\nEscapeSpaces=true\n"));
        EXPECT_FALSE(text.contains("\nQuote=")) << "quotes would end at a quote in a name";
        // Nemo escapes quotes, tabs and backslashes and (with EscapeSpaces) spaces, puts the
        // paths in for %F and splits the line as GLib's shell parser does, without a shell.
        QStringList escaped;
        for (QString name : names) {
            name.replace("\\", "\\\\").replace("'", "\\'").replace("\"", "\\\"");
            escaped.append(name.replace(" ", "\\ "));
        }
        const QStringList execs = execLines(dir + "/" + files.at(i));
        ASSERT_EQ(execs.size(), 1);
        const QByteArray line = QString(execs.first()).replace("%F", escaped.join(' ')).toUtf8();
        int argc = 0;
        char** argv = nullptr;
        GError* error = nullptr;
        ASSERT_TRUE(g_shell_parse_argv(line.constData(), &argc, &argv, &error)) << line.data();
        QStringList parsed;
        for (int a = 0; a < argc; ++a)
            parsed.append(QString::fromUtf8(argv[a]));
        g_strfreev(argv);
        EXPECT_EQ(parsed, expected(entries.at(i))) << line.data();
    }
}

TEST_F(FileManagerActions, NautilusExtension) {
    // The extension's own command builder, read by Python as Nautilus reads the file.
    const QString script =
        "import importlib.util, json, sys\n"
        "spec = importlib.util.spec_from_file_location('lumivant', sys.argv[1])\n"
        "m = importlib.util.module_from_spec(spec); spec.loader.exec_module(m)\n"
        "names = json.loads(sys.stdin.read())\n"
        "print(json.dumps([m.command(a[1], names) for a in m.ACTIONS]))\n";
    QProcess python;
    python.start("python3", {"-c", script, dir + "/lumivant-nautilus.py"});
    python.write(QJsonDocument(QJsonArray::fromStringList(names)).toJson());
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished(60000));
    const QJsonArray commands = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    ASSERT_EQ(commands.size(), entries.size()) << python.readAllStandardError().toStdString();
    for (qsizetype i = 0; i < commands.size(); ++i) {
        QStringList argv;
        for (const QJsonValue& word : commands.at(i).toArray())
            argv.append(word.toString());
        EXPECT_EQ(argv, expected(entries.at(i)));
    }
    // It starts the program with those arguments, never through a shell.
    const QString source = readText(dir + "/lumivant-nautilus.py");
    EXPECT_TRUE(source.contains("subprocess.Popen(argv,"));
    EXPECT_FALSE(source.contains("shell=True"));
}
