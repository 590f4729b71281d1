/*
 * Runs the lumivant program as a child process and checks what its caller sees: standard output,
 * standard error and the exit status. Apart from the corpus run, the tests build their files in a
 * QTemporaryDir and start the program there, so that relative paths can be compared as they were
 * given. Most of them go through runIn; the progress and interrupt tests drive QProcess
 * themselves, as they need a terminal or a signal in mid-run. The CSV rules are also tried
 * directly on CsvWriter.
 */
#include "cli/private/CsvWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

const QString kSamples = QStringLiteral(LUMIVANT_SAMPLES);

struct Result {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Messages are compared as English text, so the language is set on top of the inherited
// environment.
QProcessEnvironment environment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LUMIVANT_LANG"), QStringLiteral("en"));
    return env;
}

Result runIn(const QString& folder, const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(LUMIVANT_BINARY), arguments);
    // QProcess gathers both streams while it waits, so a long output does not block the child.
    // Exit code and output are read only after this wait.
    process.waitForFinished(120000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// QFile::copy does not overwrite, so a file at the target is removed first. A failed assertion
// here or in write leaves only the helper; the calling test goes on.
void copy(const QString& from, const QString& to) {
    QFile::remove(to);
    ASSERT_TRUE(QFile::copy(from, to)) << to.toStdString();
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// The file column of a CSV run, one entry per row.
QStringList files(const QByteArray& csv) {
    // The empty part after the last CR LF is dropped. A row equals a bare file name only if the
    // run asked for --fields file alone.
    QStringList rows = QString::fromUtf8(csv).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (!rows.isEmpty())
        rows.removeFirst(); // the header
    return rows;
}

// Mixed files: pictures, a video (read by lumivant-app), a folder with readable and
// unreadable files, a file named that is no media file, a missing one.
TEST(Batch, OutputKeepsTheInputOrderUnderParallelReading) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    copy(kSamples + "/alpine-lake.jpg", dir.filePath("a.jpg"));
    copy(kSamples + "/city-dusk.jpg", dir.filePath("folder/10.jpg"));
    copy(kSamples + "/alpine-lake.jpg", dir.filePath("folder/2.jpg"));
    copy(kSamples + "/lake-evening.mov", dir.filePath("folder/clip.mov"));
    write(dir.filePath("folder/bad.jpg"), "not a picture");
    write(dir.filePath("folder/empty.jpg"), "");
    write(dir.filePath("notes.txt"), "not a picture either");
    // A text file named directly, like notes.txt, is read and reported as an error. Inside a
    // folder a file of unknown type is skipped with a notice instead.
    const QStringList inputs = {"a.jpg", "folder", "notes.txt", "missing.jpg",
                                kSamples + "/lake-evening.mov"};

    for (const char* mode : {"--print", "--json", "--jsonl", "--csv"}) {
        SCOPED_TRACE(mode);
        const Result one = runIn(dir.path(), QStringList{mode, "--jobs", "1"} + inputs);
        const Result four = runIn(dir.path(), QStringList{mode, "--jobs", "4"} + inputs);
        EXPECT_EQ(one.status, 1) << one.err.constData();
        EXPECT_EQ(four.status, 1);
        // The run with one job is the reference: output that depended on which job finished first
        // would differ from it.
        EXPECT_EQ(one.out, four.out);
        EXPECT_EQ(one.err, four.err);
        EXPECT_FALSE(four.out.isEmpty());
    }

    const Result json = runIn(dir.path(), QStringList{"--json", "--jobs", "4"} + inputs);
    const QJsonArray array = QJsonDocument::fromJson(json.out).array();
    QStringList order;
    QStringList failed;
    for (const QJsonValue& value : array) {
        order.append(value["file"].toString());
        if (value.toObject().contains("error"))
            failed.append(value["file"].toString());
    }
    // Inputs keep the order of the command line. The folder's files stand in its place, sorted by
    // number, so 2.jpg comes before 10.jpg, and unreadable files keep their positions.
    const QStringList expected = {
        "a.jpg",          "folder/2.jpg",    "folder/10.jpg",
        "folder/bad.jpg", "folder/clip.mov", "folder/empty.jpg",
        "notes.txt",      "missing.jpg",     kSamples + "/lake-evening.mov"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(failed,
              (QStringList{"folder/bad.jpg", "folder/empty.jpg", "notes.txt", "missing.jpg"}));
    EXPECT_EQ(array[4]["kind"].toString(), QStringLiteral("video"));
    EXPECT_EQ(array[4]["frameSizeText"].toString(), QStringLiteral("640 × 360"));
    // One line on standard error for each, in the same order.
    const QStringList lines = QString::fromUtf8(json.err).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << json.err.constData();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(lines[i].startsWith("lumivant: cannot read " + failed[i] + ": "))
            << lines[i].toStdString();
}

// The corpus's pictures with XMP packets, some with namespaces of their own: the XMP toolkit
// is not safe on several threads at once, so a run that reads them in parallel lost
// properties now and then. Each run is a new process, where the namespaces are new.
TEST(Batch, ManyThreadsReadWhatOneThreadReads) {
    QStringList files;
    QDirIterator it(QStringLiteral(LUMIVANT_SHARED_CORPUS), {"*.jpg", "*.JPG"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    // With an empty corpus the comparison below could pass without a picture having been read.
    ASSERT_GT(files.size(), 100);
    const Result alone = runIn(QDir::tempPath(), QStringList{"--jsonl", "--jobs", "1"} + files);
    // A loss may show in some runs only, so the parallel run is repeated against the same
    // single-job result.
    for (int run = 0; run < 4; ++run) {
        const Result four = runIn(QDir::tempPath(), QStringList{"--jsonl", "--jobs", "4"} + files);
        ASSERT_EQ(four.out, alone.out) << "run " << run;
    }
}

TEST(Batch, FoldersRecursionHiddenFilesAndALinkLoop) {
    QTemporaryDir dir;
    QDir top(dir.path());
    for (const char* folder : {"top/b", "top/a10", "top/a9", "top/.secret"})
        ASSERT_TRUE(top.mkpath(folder));
    for (const char* file : {"top/img10.jpg", "top/img2.jpg", "top/.hidden.jpg", "top/b/x.jpg",
                             "top/a10/y.jpg", "top/a9/z.jpg", "top/.secret/s.jpg"})
        copy(kSamples + "/alpine-lake.jpg", dir.filePath(file));
    write(dir.filePath("top/notes.txt"), "no picture");
    // The target is resolved from the link's own folder, so loop in top/a9 leads to top, which is
    // still being listed.
    ASSERT_TRUE(QFile::link("..", dir.filePath("top/a9/loop")));

    struct Case {
        QStringList options;
        QStringList files;
        QString notice;
    };
    // Without -r only files directly in the folder are taken. With it, subfolders come before
    // files and both are in number order, so a9 precedes a10. --all adds the dot names, which sort
    // first in their group: .secret before a9, .hidden.jpg before img2.jpg.
    const Case cases[] = {
        {{}, {"top/img2.jpg", "top/img10.jpg"}, "1 file of unknown type skipped"},
        {{"-r"},
         {"top/a9/z.jpg", "top/a10/y.jpg", "top/b/x.jpg", "top/img2.jpg", "top/img10.jpg"},
         "top/a9/loop leads back into a folder being listed; not followed"},
        {{"--recursive", "--all"},
         {"top/.secret/s.jpg", "top/a9/z.jpg", "top/a10/y.jpg", "top/b/x.jpg", "top/.hidden.jpg",
          "top/img2.jpg", "top/img10.jpg"},
         "1 file of unknown type skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        const Result r = runIn(dir.path(), QStringList{"--csv", "--fields", "file"} + c.options +
                                               QStringList{"top"});
        EXPECT_EQ(r.status, 0) << r.err.constData();
        EXPECT_EQ(files(r.out), c.files);
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(c.notice)) << r.err.constData();
    }
}

// Links that fan out (each level two links to the next, no loop) would stand for 2^levels
// paths: every folder is listed once. Links to the system's own folders are not entered.
TEST(Batch, EachFolderIsListedOnceAndSystemFoldersNever) {
    QTemporaryDir dir;
    QDir top(dir.path());
    // With 12 levels the last folder can be reached by 2^12 = 4096 paths, though there are just 13
    // folders to list.
    constexpr int kLevels = 12;
    for (int level = 0; level <= kLevels; ++level) {
        const QString folder = QStringLiteral("fan/l%1").arg(level);
        ASSERT_TRUE(top.mkpath(folder));
        copy(kSamples + "/alpine-lake.jpg", dir.filePath(folder + "/p.jpg"));
        if (level == 0)
            continue;
        for (const char* link : {"a", "b"})
            ASSERT_TRUE(QFile::link(
                QStringLiteral("../l%1").arg(level),
                dir.filePath(
                    QStringLiteral("fan/l%1/%2").arg(level - 1).arg(QLatin1String(link)))));
    }
    for (const char* system : {"/proc", "/sys", "/dev"})
        ASSERT_TRUE(QFile::link(QLatin1String(system),
                                dir.filePath("fan/l0/" + QLatin1String(system).mid(1))));

    const Result r = runIn(dir.path(), {"--csv", "--fields", "file", "-r", "fan/l0"});
    EXPECT_EQ(r.status, 0) << r.err.constData();
    const QStringList listed = files(r.out);
    EXPECT_EQ(listed.size(), kLevels + 1) << r.out.constData();
    // Folders come before files and a before b, so the walk follows the a links down to the last
    // level and lists that picture first. The one in the starting folder comes last.
    EXPECT_EQ(listed.first(), "fan/l0/a/a/a/a/a/a/a/a/a/a/a/a/p.jpg");
    EXPECT_EQ(listed.last(), "fan/l0/p.jpg");
    const QString err = QString::fromUtf8(r.err);
    // Levels 0 to 11 each have a b link to the folder that the a link beside it already opened,
    // which makes 12 notices.
    EXPECT_EQ(err.count(QLatin1String("leads to a folder listed already; not followed")), kLevels)
        << r.err.constData();
    // Nothing was listed below the system's folders: no file there was even passed over.
    EXPECT_FALSE(err.contains(QLatin1String("unknown type"))) << r.err.constData();
}

TEST(Batch, CsvQuotesCommasQuotesAndLineBreaks) {
    // A comma, quote, CR or LF puts the field in quotes, with inner quotes doubled. A leading =,
    // +, -, @, tab or CR gets an apostrophe in front unless the whole text is a number: -3.5
    // stays, -2+3 does not. The apostrophe is added before the quoting, so it stands inside the
    // quotes.
    const std::pair<QString, QString> cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        // What a spreadsheet would run as a formula is made text; numbers stay numbers.
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\t=1", "'\t=1"},
        {"\r=1", "\"'\r=1\""},
        {"-", "'-"},
        {"-3.5", "-3.5"},
        {"+12", "+12"},
        {"-1.5e-3", "-1.5e-3"},
        {"-.5", "-.5"},
        {"a=b", "a=b"},
    };
    for (const auto& [text, field] : cases)
        EXPECT_EQ(CsvWriter::field(text), field) << text.toStdString();
    EXPECT_EQ(CsvWriter::row({"a", "b,c", ""}), QByteArray("a,\"b,c\",\r\n"));

    // The same through a real file's camera model.
    QTemporaryDir dir;
    copy(kSamples + "/alpine-lake.jpg", dir.filePath("photo.jpg"));
    QProcess exiftool;
    // No shell is involved, so the quotes and the line break reach exiftool as written. The
    // overwrite option keeps it from leaving a backup copy beside the picture.
    exiftool.start("exiftool", {"-q", "-overwrite_original", "-Model=Cam, \"X\"\nY",
                                dir.filePath("photo.jpg")});
    ASSERT_TRUE(exiftool.waitForFinished(60000));
    ASSERT_EQ(exiftool.exitCode(), 0) << exiftool.readAllStandardError().constData();
    const Result r = runIn(dir.path(), {"--csv", "--fields", "file,model,iso", "photo.jpg"});
    EXPECT_EQ(r.status, 0) << r.err.constData();
    EXPECT_EQ(r.out, QByteArray("file,model,iso\r\nphoto.jpg,\"Cam, \"\"X\"\"\nY\",100\r\n"));

    // A name and a model that a spreadsheet would run; a longitude west stays a number.
    copy(kSamples + "/alpine-lake.jpg", dir.filePath("=1+2.jpg"));
    QProcess tag;
    // EXIF stores the longitude without a sign and its direction separately, so 3.5 with W comes
    // out as -3.5.
    tag.start("exiftool", {"-q", "-overwrite_original", "-Model=@SUM(A1)", "-GPSLongitude=3.5",
                           "-GPSLongitudeRef=W", dir.filePath("=1+2.jpg")});
    ASSERT_TRUE(tag.waitForFinished(60000));
    ASSERT_EQ(tag.exitCode(), 0) << tag.readAllStandardError().constData();
    // The name is given relative to the folder so that the file column starts with =. A full path
    // would start with a slash and need no apostrophe.
    const Result formulas =
        runIn(dir.path(), {"--csv", "--fields", "file,model,longitude", "=1+2.jpg"});
    EXPECT_EQ(formulas.status, 0) << formulas.err.constData();
    EXPECT_EQ(formulas.out, QByteArray("file,model,longitude\r\n'=1+2.jpg,'@SUM(A1),-3.5\r\n"));
}

// Runs lumivant with standard error on a pseudo-terminal (or a pipe) and returns what
// reached it.
QByteArray standardError(const QString& folder, const QStringList& arguments, bool terminal) {
    int master = -1;
    int slave = -1;
    if (terminal && openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        return "openpty failed";
    QProcess process;
    QProcessEnvironment env = environment();
    env.insert("LUMIVANT_PROGRESS_AFTER", "0"); // at once, so that a short run shows it
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    // The modifier runs in the child after QProcess has set up its channels and before the program
    // starts, so the terminal replaces the standard error pipe. Standard output stays a pipe.
    if (terminal)
        process.setChildProcessModifier([slave] { dup2(slave, STDERR_FILENO); });
    process.start(QStringLiteral(LUMIVANT_BINARY), arguments);
    QByteArray seen;
    if (terminal) {
        ::close(slave);
        // The parent's slave end is closed only after start, because the child gets its copy
        // there. Reads must not block, since the loop also has to notice when the process ends.
        fcntl(master, F_SETFL, O_NONBLOCK);
        char buffer[4096];
        for (;;) {
            // The state is taken before reading, so one more pass follows the end of the process
            // and its last bytes are kept. Reading during the run also stops the terminal's buffer
            // from filling up and blocking the child.
            const bool running = !process.waitForFinished(20);
            ssize_t n;
            while ((n = ::read(master, buffer, sizeof buffer)) > 0)
                seen.append(buffer, n);
            if (!running)
                break;
        }
        ::close(master);
    } else {
        process.waitForFinished(60000);
        seen = process.readAllStandardError();
    }
    return seen;
}

TEST(Batch, ProgressLineOnlyOnATerminal) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("many"));
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(QFile::link(kSamples + "/alpine-lake.jpg",
                                dir.filePath(QStringLiteral("many/%1.jpg").arg(i))));
    const QStringList arguments = {"--jsonl", "--jobs", "2", "many"};

    const QByteArray terminal = standardError(dir.path(), arguments, true);
    EXPECT_TRUE(terminal.contains(" files/s")) << terminal.constData();
    EXPECT_TRUE(terminal.endsWith("\r\x1b[K")) << terminal.constData(); // cleared at the end

    // The progress line needs a terminal and no --quiet; each of these runs takes away one of the
    // two conditions.
    for (const QByteArray& err :
         {standardError(dir.path(), arguments, false),
          standardError(dir.path(), arguments + QStringList{"--quiet"}, true)}) {
        EXPECT_FALSE(err.contains("files")) << err.constData();
        // By default a pseudo-terminal turns a line feed into CR LF, so in the quiet run this
        // check also fails on an ordinary message line.
        EXPECT_FALSE(err.contains('\r')) << err.constData();
    }
}

TEST(Batch, InterruptingLeavesOnlyCompleteRecords) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("many"));
    // More than the run gets through before it is interrupted.
    for (int i = 0; i < 20000; ++i)
        ASSERT_TRUE(QFile::link(kSamples + "/alpine-lake.jpg",
                                dir.filePath(QStringLiteral("many/%1.jpg").arg(i))));
    for (const char* mode : {"--jsonl", "--json"}) {
        SCOPED_TRACE(mode);
        QProcess process;
        process.setProcessEnvironment(environment());
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(LUMIVANT_BINARY), {mode, "--jobs", "2", "many"});
        QByteArray out;
        // Waiting for 20 line feeds makes the signal arrive with output under way. A minute
        // without new data ends the wait too.
        while (out.count('\n') < 20 && process.waitForReadyRead(60000))
            out += process.readAllStandardOutput();
        ::kill(pid_t(process.processId()), SIGINT);
        ASSERT_TRUE(process.waitForFinished(60000));
        out += process.readAllStandardOutput();
        // The program has to handle the signal and leave by itself, as QProcess reports a process
        // killed by SIGINT as CrashExit. The code 130 is 128 plus signal number 2.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 130);
        ASSERT_TRUE(out.endsWith('\n'));
        if (QByteArray(mode) == "--jsonl") {
            // The text ends in a line feed, so split leaves an empty last entry, and the loop
            // stops before it because empty text is not valid JSON. A full run would give 20001
            // entries.
            const QList<QByteArray> lines = out.split('\n');
            EXPECT_LT(lines.size(), 20000);
            for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
                QJsonParseError error;
                QJsonDocument::fromJson(lines[i], &error);
                EXPECT_EQ(error.error, QJsonParseError::NoError) << lines[i].constData();
            }
        } else {
            QJsonParseError error;
            // The whole output is one document in this mode, so it parses only if the array is
            // closed after the interrupt.
            const QJsonArray array = QJsonDocument::fromJson(out, &error).array();
            EXPECT_EQ(error.error, QJsonParseError::NoError) << out.right(200).constData();
            EXPECT_GT(array.size(), 0);
            EXPECT_LT(array.size(), 20000);
        }
    }
}

} // namespace
