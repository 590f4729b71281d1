/*
 * Starts the built lumivant binary as a child process and checks what a shell or script would see:
 * exit status, standard output and standard error. The tests go through runLumivant, or set up a
 * QProcess themselves where the environment or the raw bytes of an argument matter. Inputs are
 * bundled samples or files made in a QTemporaryDir that belongs to one test, so the tests share no
 * files they write and can run in any order. Status 0 stands for success, 1 for a file or output
 * that failed, 2 for a usage error and 3 for an identifying privacy finding. Two further tests
 * read binaries with readelf and nm to hold the boundaries between libraries.
 */
#include "ImageFixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

#include <gtest/gtest.h>

namespace {

// One finished run. Both streams are decoded as UTF-8, so a test that needs the exact bytes must
// read the QProcess itself.
struct Result {
    int status;
    QString out;
    QString err;
};

// The arguments go to the program as a list with no shell between, so spaces, quotes and control
// characters in a file name arrive unchanged. Everything but the language comes from the
// environment of the test run.
Result runLumivant(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Messages are compared word for word in English, so the language is fixed whatever the locale
    // of the machine.
    env.insert(QStringLiteral("LUMIVANT_LANG"), QStringLiteral("en"));
    process.setProcessEnvironment(env);
    // LUMIVANT_BINARY has to be a string literal macro, as QStringLiteral takes nothing else;
    // LUMIVANT_SAMPLES likewise, because paths are joined to it by literal concatenation.
    process.start(QStringLiteral(LUMIVANT_BINARY), arguments);
    // Blocks for up to 60 seconds without an event loop. The exit code and both streams are read
    // after this, when the process has ended.
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(CommandLine, PrintsTheBundledSample) {
    const Result r = runLumivant({QStringLiteral("--print-properties"),
                                  QStringLiteral(LUMIVANT_SAMPLES "/properties/street.json")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("f/1.8  1/125s  ISO 100  26 mm")))
        << r.out.toStdString();
    // The same angle as 40.7484 degrees: 0.7484 × 60 = 44.904 minutes, and 0.904 × 60 = 54.24
    // seconds.
    EXPECT_TRUE(r.out.contains(QStringLiteral("40° 44′ 54.240″ N"))) << r.out.toStdString();
}

TEST(CommandLine, UsageErrorsAndUnreadableFiles) {
    // A mode with no file to work on counts as a usage error (2), not as a file that failed (1).
    EXPECT_EQ(runLumivant({QStringLiteral("--print-properties")}).status, 2);
    // An option the window does not take is named, whether or not there is a display.
    const struct {
        QStringList arguments;
        // The first line of standard error; the usage text must follow it directly. The two cases
        // with "--jobs 0" show the order of the checks: without an output mode the option itself
        // is refused, and the range is reported once --print makes the option valid.
        QString message;
    } options[] = {
        {{"--no-such-option"}, "lumivant: unknown option --no-such-option\n"},
        {{"--new-window", "-x", "photo.jpg"}, "lumivant: unknown option -x\n"},
        {{"--jobs", "0", "photo.jpg"},
         "lumivant: --jobs goes with --print, --json, --jsonl or --csv\n"},
        {{"--fields=a,b", "--csv", "photo.jpg"},
         "lumivant: --fields goes with --print, --json, --jsonl or --csv\n"},
        {{"--force", "a.jpg", "b.jpg"},
         "lumivant: --force goes with --strip, --thumbnail, --map or --screenshot\n"},
        {{"--csv", "--fields", "nope", "photo.jpg"},
         "lumivant: unknown field nope (fields: file,kind,width,height,date,make,model,lens,"
         "fnumber,exposure,iso,focal_length,latitude,longitude,altitude,address,duration,"
         "frame_rate,error)\n"},
        {{"--print", "--jobs", "0", "photo.jpg"},
         "lumivant: --jobs needs a number from 1 to 256, not 0\n"},
    };
    for (const auto& c : options) {
        // Seven cases with two displays each make 14 runs. An empty DISPLAY stands for a machine
        // without a screen, ":0" for one that claims to have one, and the answer must be the same.
        for (const char* display : {"", ":0"}) {
            // Set up by hand because runLumivant passes the inherited display settings on, and
            // here they are what varies.
            QProcess process;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("LUMIVANT_LANG"), QStringLiteral("en"));
            // Either of these variables, if inherited, could choose a platform other than the X
            // display, and the two rounds would then no longer differ by DISPLAY alone.
            env.remove(QStringLiteral("QT_QPA_PLATFORM"));
            env.remove(QStringLiteral("WAYLAND_DISPLAY"));
            env.insert(QStringLiteral("DISPLAY"), QLatin1String(display));
            process.setProcessEnvironment(env);
            process.start(QStringLiteral(LUMIVANT_BINARY), c.arguments);
            // Stops the test on a timeout, since the exit code of a process that has not ended
            // means nothing.
            ASSERT_TRUE(process.waitForFinished(60000));
            const QString err = QString::fromUtf8(process.readAllStandardError());
            EXPECT_EQ(process.exitCode(), 2) << err.toStdString();
            // Compared from the very start, so a complaint from Qt about the display ahead of the
            // message fails the test too.
            EXPECT_TRUE(err.startsWith(c.message + QStringLiteral("usage: lumivant")))
                << err.toStdString();
        }
    }

    QTemporaryDir dir;
    // This file exists and can be opened, but its content does not parse; it must be reported as
    // unreadable like one that cannot be opened.
    const QString bad = dir.filePath(QStringLiteral("bad.json"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{not json");
    // Closing flushes QFile's buffer. The child process would otherwise find an empty or partial
    // file.
    f.close();
    const Result r = runLumivant({QStringLiteral("--print-properties"), bad,
                                  QStringLiteral(LUMIVANT_SAMPLES "/properties/street.json")});
    // One bad file among several is enough for status 1, even though the rest were printed.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("lumivant: cannot read ") + bad));
    // The other file is still printed.
    EXPECT_TRUE(r.out.contains(QStringLiteral("street.json")));
}

// --copy-text writes the text the copy action copies, or says why there is none.
TEST(CommandLine, CopyTextFailsWhereThereIsNothingToCopy) {
    const Result good = runLumivant({"--copy-text", LUMIVANT_SAMPLES "/alpine-lake.jpg"});
    EXPECT_EQ(good.status, 0) << good.err.toStdString();
    EXPECT_FALSE(good.out.isEmpty());
    // A movie's text is its page's: figures and rows.
    const Result movie = runLumivant({"--copy-text", LUMIVANT_SAMPLES "/lake-evening.mov"});
    EXPECT_EQ(movie.status, 0) << movie.err.toStdString();
    // The leading colon pins the title as the value of a labelled row, so the words turning up
    // elsewhere in the text would not do.
    EXPECT_TRUE(movie.out.contains(": Evening by the lake")) << movie.out.toStdString();

    // A JPEG that ends after its first marker.
    QTemporaryDir dir;
    const QString truncated = dir.filePath(QStringLiteral("truncated.jpg"));
    QFile cut(truncated);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // FF D8 starts the image and FF E0 opens an APP0 segment, whose length bytes are already
    // missing. This overload of write stops at a zero byte, and none of the four is zero.
    cut.write("\xff\xd8\xff\xe0");
    cut.close();
    const struct {
        QString file;
        QString message;
    } cases[] = {
        {truncated, "lumivant: cannot read " + truncated + ": truncated image data\n"},
    };
    // A further failing input needs just a row in the table: each must give status 1, an empty
    // standard output and exactly its message.
    for (const auto& c : cases) {
        const Result r = runLumivant({"--copy-text", c.file});
        EXPECT_EQ(r.status, 1) << c.file.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        // Equality rather than startsWith: no second line may follow the message.
        EXPECT_EQ(r.err, c.message);
    }
}

// Bytes that drive a terminal: ESC, BEL, CR, the C1 CSI and the bidi override.
bool hasTerminalControls(const QString& text) {
    // Looks at UTF-16 units one by one. The characters sought each take a single unit, and halves
    // of surrogate pairs (0xD800 and up) fall outside the ranges, so no decoding is needed.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Newline and tab pass because plain text output is laid out with them. The second range
        // takes in DEL (0x7f) and the C1 controls, among them U+009B, which some terminals read as
        // ESC followed by '['.
        if ((u < 0x20 && u != u'\n' && u != u'\t') || (u >= 0x7f && u <= 0x9f) || u == 0x202e)
            return true;
    }
    return false;
}

TEST(CommandLine, MetadataAndFileNamesCannotDriveTheTerminal) {
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("controls.json"));
    QFile f(json);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"PixelWidth": 640, "PixelHeight": 480,
        "{TIFF}": {"Model": "Cam\u001b]0;owned\u0007\u001b[2J\rX\u202eY",
                   "Make": "\u001b]8;;http://example.invalid/\u001b\\Maker\u009b"}})");
    f.close();
    const Result r = runLumivant({QStringLiteral("--print-properties"), json});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_FALSE(hasTerminalControls(r.out)) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Cam\\x1b]0;owned\\x07\\x1b[2J\\x0dX\\u202eY")))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("\\u009b"))) << r.out.toStdString();

    // The file is never created, so its name comes back in the error message and standard error is
    // tested as well. The hex escape ends at '[', which is not a hex digit.
    const QString missing = dir.filePath(QString::fromUtf16(u"a\x1b[2J\u202egpj.jpg"));
    const Result m = runLumivant({QStringLiteral("--print"), missing});
    EXPECT_EQ(m.status, 1);
    EXPECT_FALSE(hasTerminalControls(m.err)) << m.err.toStdString();
    EXPECT_TRUE(m.err.contains(QStringLiteral("a\\x1b[2J\\u202egpj.jpg"))) << m.err.toStdString();
}

// A file name that would drive the terminal (ESC, BEL, the bidi override) reaches it escaped
// in every mode, on standard output and in every message.
TEST(CommandLine, EveryModeEscapesHostileFileNames) {
    QTemporaryDir dir;
    // Ends with a dot so that the suffix given to link completes the extension: "jpg" and "1.jpg"
    // make two different names that are both JPEG files.
    const QString hostile = QString::fromUtf16(u"h\x1b]0;owned\x07\u202egpj.");
    // Gives a sample a hostile name through a symbolic link in the temporary folder, which saves
    // copying the data. The link's own path is returned, since that is the name the program gets
    // to see.
    const auto link = [&dir, &hostile](const QString& sample, const QString& suffix) {
        const QString path = dir.filePath(hostile + suffix);
        QFile::link(QStringLiteral(LUMIVANT_SAMPLES "/") + sample, path);
        return path;
    };
    const QString photo = link(QStringLiteral("alpine-lake.jpg"), QStringLiteral("jpg"));
    const QString unlocated = link(QStringLiteral("city-dusk.jpg"), QStringLiteral("1.jpg"));
    const QString movie = link(QStringLiteral("lake-evening.mov"), QStringLiteral("mov"));
    const QString properties =
        link(QStringLiteral("properties/street.json"), QStringLiteral("json"));
    // Never created, so that modes given this path have to name it in an error.
    const QString missing = dir.filePath(hostile + QStringLiteral("missing.jpg"));
    const QString out = dir.filePath(hostile + QStringLiteral("out.png"));
    const QString copy = dir.filePath(hostile + QStringLiteral("copy.jpg"));
    const QString folder = dir.filePath(hostile + QStringLiteral("copies"));
    // The same characters as an unknown option or a wrong option value, which reach the terminal
    // through the usage messages instead of the file messages.
    const QString option = QStringLiteral("--") + hostile;

    struct Run {
        QStringList arguments;
        // False for runs whose output has no reason to repeat the name; for those the absence of
        // raw control characters is the whole check.
        bool named = true; // says the file's name somewhere
    };
    // The runs share one folder and their order counts. The first --strip of photo to copy creates
    // the file, the same words again then meet an existing output, and the third names the input
    // as its own output. Statuses are not compared, because successes and failures are mixed on
    // purpose.
    const QList<Run> runs = {
        {{"--print", photo, missing}},
        {{"--print", movie}, false},
        {{"--json", photo, movie, missing}},
        {{"--jsonl", photo, missing}},
        {{"--csv", photo, missing}},
        {{"--print", option}},
        {{option, photo}},
        {{"--privacy", photo, movie, missing}},
        {{"--privacy", "--json", photo, missing}},
        {{"--properties", missing}},
        {{"--copy-text", missing}},
        {{"--copy-text", movie}, false},
        {{"--thumbnail", hostile, photo, out}},
        {{"--thumbnail", "32", missing, out}},
        {{"--print-properties", properties, missing}},
        {{"--map", out, photo}, false},
        {{"--map", out, unlocated}},
        {{"--map", out, missing}},
        {{"--map", option, out, photo}},
        {{"--strip", photo, copy}},
        {{"--strip", photo, copy}},
        {{"--strip", photo, photo}},
        {{"--strip", "--output-dir", folder, photo, unlocated, missing}},
        {{"--strip", option}},
    };
    for (const Run& run : runs) {
        const Result r = runLumivant(run.arguments);
        const QString all = r.out + r.err;
        const std::string shown = run.arguments.first().toStdString() + ": " + all.toStdString();
        // Both streams are searched together, so a raw character counts wherever it was written.
        for (const char16_t raw : {u'\x1b', u'\x07', u'\u202e'})
            EXPECT_FALSE(all.contains(QChar(raw))) << shown;
        if (run.named) {
            EXPECT_TRUE(all.contains(QLatin1String("h\\x1b]0;owned\\x07\\u202egpj.")) ||
                        all.contains(QLatin1String("h\\u001b]0;owned\\u0007\\u202egpj.")))
                << shown;
        }
    }
}

// Every picture a mode writes goes where --strip puts its copies: a new file renamed into
// place, so that a link planted at OUT is replaced and never written through, an existing file
// only with --force, and the file read never.
TEST(CommandLine, PicturesAreWrittenAsNewFilesNeverThroughLinks) {
    QTemporaryDir dir;
    // The leading dash makes the name look like an option, so every command below has to put "--"
    // before it.
    const QString photo = dir.filePath(QStringLiteral("-photo.jpg"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMIVANT_SAMPLES "/alpine-lake.jpg"), photo));
    const QString victim = dir.filePath(QStringLiteral("victim.txt"));
    const QString out = dir.filePath(QStringLiteral("out.png"));
    // A file that cannot be opened reads as empty, so comparing it with known content fails in the
    // normal way.
    const auto readAll = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The words of each mode, with OUT, the file read and --force given to them.
    using Words = std::function<QStringList(const QString& out, const QString& file, bool force)>;
    // The modes take their words in different orders: --thumbnail wants the file before OUT, --map
    // wants OUT first, and --screenshot takes OUT as the option's own value. Each function hides
    // that, so the loop below can treat them alike.
    const std::pair<const char*, Words> modes[] = {
        {"--thumbnail",
         [](const QString& o, const QString& f, bool force) {
             return QStringList{"--thumbnail"} + (force ? QStringList{"--force"} : QStringList{}) +
                    QStringList{"--", "32", f, o};
         }},
        {"--map",
         [](const QString& o, const QString& f, bool force) {
             return QStringList{"--offline", "--map"} +
                    (force ? QStringList{"--force"} : QStringList{}) + QStringList{"--", o, f};
         }},
        {"--screenshot",
         [](const QString& o, const QString& f, bool force) {
             return QStringList{"--screenshot", o, "--size", "420x900"} +
                    (force ? QStringList{"--force"} : QStringList{}) + QStringList{"--", f};
         }},
    };
    for (const auto& [mode, words] : modes) {
        SCOPED_TRACE(mode);
        // The round before left a picture at this path, and QFile::link does not replace an
        // existing file. Removing a link takes away the link, not its target.
        QFile::remove(out);
        QFile victimFile(victim);
        ASSERT_TRUE(victimFile.open(QIODevice::WriteOnly));
        victimFile.write("the user's own file");
        victimFile.close();
        // OUT now points at the victim: a program that simply opened OUT for writing would
        // overwrite the user's file.
        ASSERT_TRUE(QFile::link(victim, out));

        // Without --force a link counts as an existing file. The run must refuse, and the link
        // must still be there afterwards.
        Result r = runLumivant(words(out, photo, false));
        EXPECT_EQ(r.status, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String("exists (--force replaces it)")))
            << r.err.toStdString();
        EXPECT_TRUE(QFileInfo(out).isSymLink());

        // With --force the link itself gives way to a regular file. The PNG signature shows that
        // the picture was written, and the unchanged victim that it did not go through the link.
        r = runLumivant(words(out, photo, true));
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo(out).isSymLink());
        EXPECT_TRUE(readAll(out).startsWith("\x89PNG"));
        EXPECT_EQ(readAll(victim), QByteArray("the user's own file"));

        // Taken before the run, because the input must come through byte for byte when it is also
        // named as the output, even with --force.
        const QByteArray original = readAll(photo);
        r = runLumivant(words(photo, photo, true));
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains(QLatin1String("never overwritten"))) << r.err.toStdString();
        EXPECT_EQ(readAll(photo), original);
    }
    // A file named like an option is a file after "--".
    const Result printed = runLumivant({"--print", "--", photo});
    EXPECT_EQ(printed.status, 0) << printed.err.toStdString();
    // The heading is the bare file name without its folder, dash included.
    EXPECT_TRUE(printed.out.startsWith(QLatin1String("-photo.jpg\n"))) << printed.out.toStdString();
}

// UTF-16 text in a file may hold half a surrogate pair, which UTF-8 cannot write: every mode
// writes U+FFFD for it.
TEST(CommandLine, HalfASurrogatePairIsWrittenAsTheReplacementCharacter) {
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("comment.jpg"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMIVANT_SAMPLES "/city-dusk.jpg"), photo));
    // exiftool writes these bytes (not valid UTF-8) as UCS-2 with the lone U+D800.
    const QString value = dir.filePath(QStringLiteral("comment.txt"));
    QFile valueFile(value);
    ASSERT_TRUE(valueFile.open(QIODevice::WriteOnly));
    // ED A0 80 follows the three-byte UTF-8 pattern: 0xD, 0x20 and 0 are the payload bits, and 0xD
    // << 12 | 0x20 << 6 gives 0xD800, the first half of a pair. The "a" and "z" around it show
    // that the neighbouring characters survive.
    valueFile.write("a\xed\xa0\x80z");
    valueFile.close();
    QProcess exiftool;
    // The "<=" makes exiftool read the tag's value from the file. As no shell is involved, the '<'
    // is not taken for a redirection.
    exiftool.start(QStringLiteral("exiftool"),
                   {"-q", "-overwrite_original", "-UserComment<=" + value, photo});
    ASSERT_TRUE(exiftool.waitForFinished(60000));
    ASSERT_EQ(exiftool.exitCode(), 0);
    for (const char* mode : {"--properties", "--json", "--jsonl", "--print", "--copy-text"}) {
        const Result r = runLumivant({QLatin1String(mode), photo});
        EXPECT_EQ(r.status, 0) << mode << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("a\uFFFDz"))) << mode << r.out.toStdString();
        // A JSON writer could also pass the half pair on as an escape, which is pure ASCII and
        // would slip past a check for bad UTF-8. Hex digits may be in either case.
        EXPECT_FALSE(r.out.contains(QLatin1String("\\ud800"), Qt::CaseInsensitive)) << mode;
    }
}

// The map picture is drawn whole in memory: its pixels are bounded, not only its sides.
TEST(CommandLine, MapPictureSizeIsBounded) {
    QTemporaryDir dir;
    // 8192 × 8192 is already 67108864 pixels, four times the limit of 16777216 (4096 × 4096),
    // before the scale is counted. The size is refused as a usage error, and no file may be left
    // behind.
    const Result r =
        runLumivant({"--offline", "--map", dir.filePath("map.png"),
                     LUMIVANT_SAMPLES "/alpine-lake.jpg", "--size", "8192x8192", "--scale", "4"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.endsWith("lumivant: --size 8192x8192 at --scale 4 is too large: a map "
                               "picture has at most 16777216 pixels\n"))
        << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("map.png")));
}

TEST(CommandLine, JsonKeepsAPlaceForEveryArgument) {
    const QString photo = QStringLiteral(LUMIVANT_SAMPLES "/alpine-lake.jpg");
    // The readable photo stands between two missing ones, so an entry that was dropped or moved to
    // the end would show up as a shifted index.
    const Result r = runLumivant({QStringLiteral("--json"), QStringLiteral("/nonexistent/a.jpg"),
                                  photo, QStringLiteral("/nonexistent/b.jpg")});
    EXPECT_EQ(r.status, 1);
    const QJsonArray array = QJsonDocument::fromJson(r.out.toUtf8()).array();
    // Stops the test here, as the lines below index the array up to 2.
    ASSERT_EQ(array.size(), 3) << r.out.toStdString();
    EXPECT_EQ(array[0].toObject()["file"].toString(), QStringLiteral("/nonexistent/a.jpg"));
    EXPECT_EQ(array[0].toObject()["error"].toString(), QStringLiteral("no such file"));
    EXPECT_EQ(array[1].toObject()["kind"].toString(), QStringLiteral("image"));
    EXPECT_FALSE(array[1].toObject().contains("error"));
    EXPECT_EQ(array[2].toObject()["file"].toString(), QStringLiteral("/nonexistent/b.jpg"));
}

TEST(CommandLine, FileNamesThatAreNotUtf8AreOpened) {
    QTemporaryDir dir;
    // The name's bytes are 0xFF 0xFE, which no UTF-8 text encodes.
    const QByteArray name = QFile::encodeName(dir.path()) + "/\xff\xfe.jpg";
    QFile photo(QStringLiteral(LUMIVANT_SAMPLES "/alpine-lake.jpg"));
    ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
    const QByteArray bytes = photo.readAll();
    // fopen takes the name as raw bytes, whereas QFile would encode one from text.
    FILE* out = std::fopen(name.constData(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out);
    std::fclose(out);

    // QProcess takes text arguments: the shell turns the octal escapes into the raw bytes.
    QProcess process;
    // The shell gets the binary as $0 and the path as $1. printf uses the path as its format and
    // turns \377 and \376 into the bytes 0xFF and 0xFE (3 × 64 + 7 × 8 + 7 = 255). Through exec
    // the program takes the shell's place, so the status and output read below are its own.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("exec \"$0\" --json \"$(printf \"$1\")\""),
                   QStringLiteral(LUMIVANT_BINARY),
                   dir.path() + QStringLiteral("/\\377\\376.jpg")});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QByteArray err = process.readAllStandardError();
    EXPECT_EQ(process.exitCode(), 0) << err.constData();
    const QJsonArray array = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
    ASSERT_EQ(array.size(), 1);
    EXPECT_EQ(array[0].toObject()["kind"].toString(), QStringLiteral("image"));
    // Each undecodable byte becomes one U+FFFD, so two bytes give two of them and the JSON stays
    // valid UTF-8.
    EXPECT_TRUE(array[0].toObject()["file"].toString().endsWith(QStringLiteral("\uFFFD\uFFFD.jpg")))
        << array[0].toObject()["file"].toString().toStdString();
}

} // namespace

namespace {

// The `lumivant` command starts fast because it loads only what printing image files needs;
// the window and the audiovisual layer are in lumivant-app. The link keeps it that way.
TEST(CommandLine, CommandLinksNeitherWidgetsNorTheMediaLibraries) {
    QProcess readelf;
    // The dynamic section lists the libraries the binary itself asks for, not those that its
    // libraries pull in.
    readelf.start(QStringLiteral("readelf"),
                  {QStringLiteral("-d"), QStringLiteral(LUMIVANT_BINARY)});
    ASSERT_TRUE(readelf.waitForFinished(60000));
    ASSERT_EQ(readelf.exitCode(), 0);
    QStringList needed;
    for (const QString& line :
         QString::fromUtf8(readelf.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // Such a line ends in "[libQt6Core.so.6]"; the two section calls keep what stands between
        // the brackets.
        if (line.contains(QLatin1String("(NEEDED)")))
            needed.append(line.section(QLatin1Char('['), 1).section(QLatin1Char(']'), 0, 0));
    }
    // An empty list would let every check for an absent library pass. This and the check for
    // libQt6Core prove that the output was parsed.
    ASSERT_FALSE(needed.isEmpty());
    EXPECT_TRUE(needed.contains(QStringLiteral("libQt6Core.so.6")))
        << needed.join(' ').toStdString();
    for (const char* library : {"libQt6Widgets", "libQt6Multimedia", "libQt6Network", "libavformat",
                                "libavcodec", "libavutil", "libswscale"}) {
        // Compared by prefix, so the test holds for whichever version number follows the name.
        for (const QString& name : needed)
            EXPECT_FALSE(name.startsWith(QLatin1String(library))) << name.toStdString();
    }
}

// What a side of the program (one or more static libraries) asks of others and what it
// defines itself. Weak definitions (inline functions, templates) belong to whoever uses them,
// so only strong ones count as a library's own.
struct SideSymbols {
    // Symbols that are used somewhere in the side and defined nowhere in it.
    QSet<QString> needed;
    // Strong external definitions: what another side can be said to link to.
    QSet<QString> defined;
};

// Runs nm on each archive and merges the results, so that several archives act as one side. EXPECT
// is used instead of ASSERT because a fatal assertion can only return from a void function.
SideSymbols sideSymbols(const QStringList& archives) {
    SideSymbols side;
    // Weak definitions are collected here too. An object may use a symbol that another object, or
    // an archive read later, defines, so the subtraction has to wait until every archive has been
    // read.
    QSet<QString> anyDefinition;
    for (const QString& archive : archives) {
        QProcess nm;
        // -g limits the list to external symbols, and -P prints one symbol a line with the name
        // first.
        nm.start(QStringLiteral("nm"), {QStringLiteral("-g"), QStringLiteral("-P"), archive});
        EXPECT_TRUE(nm.waitForFinished(60000)) << archive.toStdString();
        EXPECT_EQ(nm.exitCode(), 0) << archive.toStdString();
        for (const QString& line :
             QString::fromUtf8(nm.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            // "name type [value size]"; an archive member's header ends with ':'.
            const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Skips blank lines and member headers. A header may contain spaces and so split into
            // several fields, hence the separate test for the colon.
            if (fields.size() < 2 || line.endsWith(QLatin1Char(':')))
                continue;
            const QString& type = fields.at(1);
            if (type == QLatin1String("U")) {
                side.needed.insert(fields.at(0));
                continue;
            }
            anyDefinition.insert(fields.at(0));
            // These letters mark weak and unique symbols. An inline function emitted into both the
            // window and the console library is W in each, and counting it would report a link
            // that nobody made.
            if (!QStringLiteral("wWvVu").contains(type))
                side.defined.insert(fields.at(0));
        }
    }
    side.needed -= anyDefinition; // found within the side
    return side;
}

QStringList linksTo(const SideSymbols& from, const SideSymbols& to) {
    // intersect changes the set it is called on, so it works on a copy. An empty result means that
    // nothing in "from" relies on "to".
    QStringList links = QSet<QString>(from.needed).intersect(to.defined).values();
    // QSet has no fixed order; sorting keeps failure messages the same from run to run.
    links.sort();
    return links;
}

// The window and the console are two front ends over the page library: neither library may
// reach into the other (only lumivant-app's main() joins them).
TEST(CommandLine, WindowAndConsoleLibrariesDoNotLinkEachOther) {
    const SideSymbols window = sideSymbols({QStringLiteral(LUMIVANT_APP_LIBRARY)});
    // The two console archives form one side, so what they use from each other does not count as a
    // link.
    const SideSymbols console = sideSymbols(
        {QStringLiteral(LUMIVANT_CLI_LIBRARY), QStringLiteral(LUMIVANT_CLI_MEDIA_LIBRARY)});
    // The check sees a link where there is one: the console reads through the page library.
    EXPECT_FALSE(linksTo(console, sideSymbols({QStringLiteral(LUMIVANT_PAGE_LIBRARY)})).isEmpty());
    const QStringList windowToConsole = linksTo(window, console);
    EXPECT_TRUE(windowToConsole.isEmpty()) << windowToConsole.join(QLatin1Char(' ')).toStdString();
    const QStringList consoleToWindow = linksTo(console, window);
    EXPECT_TRUE(consoleToWindow.isEmpty()) << consoleToWindow.join(QLatin1Char(' ')).toStdString();
}

} // namespace

namespace {

// `--privacy`: what each file gives away, as text or JSON, with exit status 3 when a file
// gives away a place, a serial number or a person (so that scripts can hold an upload back).
TEST(CommandLine, PrivacyFindingsAndExitStatus) {
    QTemporaryDir dir;
    // Makes a small gray picture and writes the given tags into it. An empty path means that
    // either step failed; the loop after the last picture checks for that in one place. With no
    // tags exiftool is not run at all.
    const auto photo = [&dir](const QString& name, const QStringList& tags) {
        const QString path = ImageFixtures::convert(
            dir, name,
            {QStringLiteral("-size"), QStringLiteral("64x48"), QStringLiteral("xc:gray")});
        return !path.isEmpty() && (tags.isEmpty() || ImageFixtures::exiftoolWrite(path, tags))
                   ? path
                   : QString();
    };
    // Exif stores the coordinates without a sign, so the hemisphere has to be written in the Ref
    // tags.
    const QString located =
        photo(QStringLiteral("located.jpg"),
              {QStringLiteral("-GPSLatitude=48.8584"), QStringLiteral("-GPSLatitudeRef=N"),
               QStringLiteral("-GPSLongitude=2.2945"), QStringLiteral("-GPSLongitudeRef=E")});
    const QString serial =
        photo(QStringLiteral("serial.jpg"), {QStringLiteral("-SerialNumber=42")});
    const QString person = photo(QStringLiteral("person.jpg"), {QStringLiteral("-Artist=Ann")});
    const QString dated =
        photo(QStringLiteral("dated.jpg"), {QStringLiteral("-DateTimeOriginal=2024:05:01 10:11:12"),
                                            QStringLiteral("-Software=Editor 3")});
    const QString clean = photo(QStringLiteral("clean.jpg"), {});
    for (const QString& file : {located, serial, person, dated, clean})
        ASSERT_FALSE(file.isEmpty());
    const QString missing = dir.filePath(QStringLiteral("missing.jpg"));

    struct Case {
        QStringList files;
        int status;
    };
    // One identifying file in the list is enough for 3, but a file that cannot be read takes
    // precedence and gives 1. The dated picture has findings, yet a time and a program name
    // identify nobody, so it gives 0.
    for (const Case& c : QList<Case>{{{located}, 3},
                                     {{serial}, 3},
                                     {{person}, 3},
                                     {{dated}, 0},
                                     {{clean}, 0},
                                     {{clean, located}, 3},
                                     {{located, missing}, 1}}) {
        const Result r = runLumivant(QStringList{QStringLiteral("--privacy")} + c.files);
        EXPECT_EQ(r.status, c.status) << c.files.join(' ').toStdString() << r.err.toStdString();
    }

    const Result text = runLumivant({QStringLiteral("--privacy"), located, dated, clean});
    // Compared whole, so the blank line between files and the order of the arguments count. The
    // picture holds nothing but coordinates; the program finds the place name from them.
    EXPECT_EQ(text.out, QStringLiteral("located.jpg\n  Place: place (Paris, "
                                       "Île-de-France, France)\n\n"
                                       "dated.jpg\n  Time: date taken (2024:05:01 10:11:12)\n"
                                       "  Software and editing: software (Editor 3)\n\n"
                                       "clean.jpg\n  Nothing found that gives you away\n"));

    // The missing file stands in the middle to show that it keeps its place in the array and
    // carries an error instead of findings.
    const Result json = runLumivant(
        {QStringLiteral("--privacy"), QStringLiteral("--json"), serial, missing, clean});
    EXPECT_EQ(json.status, 1);
    const QJsonArray array = QJsonDocument::fromJson(json.out.toUtf8()).array();
    ASSERT_EQ(array.size(), 3) << json.out.toStdString();
    const QJsonObject first = array[0].toObject();
    EXPECT_TRUE(first["identifies"].toBool());
    EXPECT_EQ(first["categories"].toArray(), QJsonArray({QStringLiteral("device")}));
    const QJsonObject finding = first["findings"].toArray()[0].toObject();
    EXPECT_EQ(finding["id"].toString(), QStringLiteral("cameraSerialNumber"));
    EXPECT_EQ(finding["text"].toString(), QStringLiteral("camera serial number"));
    // The tag was written as SerialNumber, but the finding gives the key under which the program
    // reads it.
    EXPECT_TRUE(finding["keys"].toArray().contains(QStringLiteral("{Exif}BodySerialNumber")));
    EXPECT_EQ(array[1].toObject()["error"].toString(), QStringLiteral("no such file"));
    EXPECT_FALSE(array[2].toObject()["identifies"].toBool());
    EXPECT_TRUE(array[2].toObject()["findings"].toArray().isEmpty());

    // Whole folders, as the batch modes read them: -r descends, CSV has a column per
    // category, JSON lines one object per file.
    QDir(dir.path()).mkpath(QStringLiteral("audit/inner"));
    ASSERT_TRUE(QFile::copy(clean, dir.filePath(QStringLiteral("audit/clean.jpg"))));
    ASSERT_TRUE(QFile::copy(located, dir.filePath(QStringLiteral("audit/inner/located.jpg"))));
    const QString audit = dir.filePath(QStringLiteral("audit"));
    // The identifying photo lies one folder down, so status 3 also proves that -r went into it.
    // Two jobs make the files eligible to be read side by side.
    const Result csv =
        runLumivant({QStringLiteral("--privacy"), QStringLiteral("--csv"), QStringLiteral("-r"),
                     QStringLiteral("--jobs"), QStringLiteral("2"), audit});
    EXPECT_EQ(csv.status, 3) << csv.err.toStdString();
    // CSV records end in CR LF. The header and two photos make three rows.
    const QStringList rows = csv.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 3) << csv.out.toStdString();
    EXPECT_EQ(rows[0], QStringLiteral("file,identifies,place,device,person,time,software,"
                                      "hiddenPicture,other,error"));
    // Finds a row by file name, so the checks do not rest on the order of the files. An unknown
    // name gives an empty string, which fails the check that uses it.
    const auto row = [&rows](const char* name) {
        for (const QString& r : rows)
            if (r.contains(QLatin1String(name)))
                return r;
        return QString();
    };
    // Ten columns: the name, "false" and eight empty ones, which makes nine commas.
    EXPECT_TRUE(row("clean.jpg").endsWith(QLatin1String("clean.jpg,false,,,,,,,,")))
        << csv.out.toStdString();
    // The place contains commas, as in "Paris, Île-de-France, France", so its field must be
    // quoted.
    EXPECT_TRUE(row("located.jpg").contains(QLatin1String("located.jpg,true,\"place (")))
        << csv.out.toStdString();

    const Result lines =
        runLumivant({QStringLiteral("--privacy"), QStringLiteral("--jsonl"), audit});
    EXPECT_EQ(lines.status, 0) << "without -r only the clean photo is read";
    // Each line must be a complete JSON object, so it is parsed by itself.
    const QStringList objects = lines.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(objects.size(), 1) << lines.out.toStdString();
    EXPECT_FALSE(QJsonDocument::fromJson(objects[0].toUtf8()).object()["identifies"].toBool());
}

} // namespace

// Plain faults a page once had: a name printed in its URL spelling, a map drawn for a
// position out of range, and a JPEG cut before its picture data read as if whole.
TEST(CommandLine, NamesInvalidPositionsAndJpegsCutShort) {
    QTemporaryDir dir;
    const QString named = dir.filePath(QStringLiteral("Issue 247-1.jpg"));
    ASSERT_TRUE(QFile::copy(LUMIVANT_SAMPLES "/alpine-lake.jpg", named));
    const QString far = dir.filePath(QStringLiteral("far.jpg"));
    ASSERT_TRUE(QFile::copy(LUMIVANT_SAMPLES "/alpine-lake.jpg", far));
    // QFile::copy carries the sample's permissions over; the copy is made writable before exiftool
    // changes it.
    QFile::setPermissions(far, QFile::ReadOwner | QFile::WriteOwner);
    QProcess exiftool;
    // The '#' makes exiftool take the value as a plain number. 213 lies far beyond the 90 degrees
    // a latitude can have.
    exiftool.start(QStringLiteral("exiftool"),
                   {"-q", "-overwrite_original", "-GPSLatitude#=213", far});
    ASSERT_TRUE(exiftool.waitForFinished(60000));
    ASSERT_EQ(exiftool.exitCode(), 0);
    // Cut right before the start-of-scan marker: every segment before it is whole.
    QFile whole(LUMIVANT_SAMPLES "/alpine-lake.jpg");
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const QString cut = dir.filePath(QStringLiteral("cut.jpg"));
    QFile cutFile(cut);
    ASSERT_TRUE(cutFile.open(QIODevice::WriteOnly));
    // left() stops just short of FF DA, so the metadata stays readable while the picture data is
    // gone.
    cutFile.write(bytes.left(bytes.indexOf("\xff\xda")));
    cutFile.close();

    // An out-of-range position is still printed, marked as invalid, but has no address and counts
    // as no location for --map. The cut file is read with status 0 and a warning, since its
    // metadata is usable.
    const struct {
        QStringList arguments;
        int status;
        QString outHas;   // in standard output
        QString outLacks; // never in standard output
        QString err;      // standard error, whole
    } cases[] = {
        {{"--print", named}, 0, "Issue 247-1.jpg\n", "%20", ""},
        {{"--json", named}, 0, "\"name\": \"Issue 247-1.jpg\"", "%20", ""},
        {{"--privacy", named}, 3, "Issue 247-1.jpg\n", "%20", ""},
        {{"--print", far}, 0, "213° 0′ 0.000″ N (invalid position)", "Address", ""},
        {{"--map", dir.filePath("map.png"), far},
         1,
         "",
         "",
         "lumivant: " + far + " has no location\n"},
        {{"--print", cut},
         0,
         "f/1.8",
         "",
         "lumivant: " + cut + ": Picture data missing (file cut short)\n"},
    };
    for (const auto& c : cases) {
        const Result r = runLumivant(c.arguments);
        const std::string shown = c.arguments.join(' ').toStdString();
        EXPECT_EQ(r.status, c.status) << shown << "\n" << r.err.toStdString();
        if (!c.outHas.isEmpty())
            EXPECT_TRUE(r.out.contains(c.outHas)) << shown << "\n" << r.out.toStdString();
        // An empty string is contained in every text, so without this guard a case with nothing to
        // exclude would fail.
        if (!c.outLacks.isEmpty())
            EXPECT_FALSE(r.out.contains(c.outLacks)) << shown << "\n" << r.out.toStdString();
        // (The window program may add Qt's own notes about its environment.)
        if (c.err.isEmpty())
            EXPECT_FALSE(r.err.contains(QStringLiteral("lumivant:")))
                << shown << r.err.toStdString();
        else
            EXPECT_TRUE(r.err.contains(c.err)) << shown << r.err.toStdString();
    }
}
