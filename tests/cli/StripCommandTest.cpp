/*
 * Runs the built program with --strip as a separate process and judges it from outside, by exit
 * status, output and the files it leaves. The fixture makes a new photo with a latitude and a
 * camera make for each test, and the tests add the tags or sample files they need. Runs go through
 * strip(), which waits for the end, except where a signal has to reach the process while it
 * writes. Copies are then read back for tags and findings, and sources are compared with a hash or
 * scan data taken before the run. Steps within a test often build on the files earlier steps left.
 */
#include "ImageFixtures.h"
#include "MovieFixtures.h"
#include "SpinUntil.h"
#include "StripChecks.h"
#include "TestApp.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <csignal>

#include <gtest/gtest.h>

namespace {

using namespace StripChecks;

// The tests expect status 0 when every copy was written, 1 when a well-formed request could not be
// carried out in full, and 2 when the arguments or the target's name are wrong. Paths of written
// copies come in `out`, messages in `err`.
struct StripRun {
    int status;
    QString out;
    QString err;
};

// Puts --strip before the arguments and starts the program without a shell, so spaces, commas and
// quotes in a path reach it unchanged.
StripRun strip(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(LUMIVANT_BINARY),
                  QStringList{QStringLiteral("--strip")} + arguments);
    // Two minutes instead of Qt's default of 30 seconds, since a movie takes longer than a photo.
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// GoogleTest builds a new fixture object for each test, so a test may rewrite the photo or fill
// the folder without touching the next one.
class StripCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        photo = ImageFixtures::convert(dir, QStringLiteral("photo.jpg"),
                                       {QStringLiteral("-size"), QStringLiteral("96x64"),
                                        QStringLiteral("gradient:red-blue")});
        // Only the latitude is written here; tests that look for a full position add the longitude
        // themselves. A failed assertion in SetUp keeps the test body from running on a photo
        // without tags.
        ASSERT_TRUE(ImageFixtures::exiftoolWrite(photo, {QStringLiteral("-GPSLatitude=37.3318"),
                                                         QStringLiteral("-GPSLatitudeRef=N"),
                                                         QStringLiteral("-Make=Lumen")}));
        // Taken after the tags are written, because writing them changes the bytes. A test that
        // edits the photo again needs a new hash of its own.
        photoHash = sha256(photo);
    }

    QTemporaryDir dir;
    QString photo;
    QByteArray photoHash;
};

// In order: nothing at all, a source without a target, one path too many, an unknown option,
// --output-dir without its folder, and --output-dir with a folder but no source.
TEST_F(StripCommandTest, UsageErrors) {
    for (const QStringList& arguments : QList<QStringList>{
             {},
             {photo},
             {photo, dir.filePath(QStringLiteral("a.jpg")), QStringLiteral("extra")},
             {QStringLiteral("--sideways"), photo, dir.filePath(QStringLiteral("b.jpg"))},
             {QStringLiteral("--output-dir")},
             {QStringLiteral("--output-dir"), dir.path()}}) {
        const StripRun r = strip(arguments);
        EXPECT_EQ(r.status, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String("usage:"))) << r.err.toStdString();
    }
}

// The runs depend on their order: the first creates out.jpg, the second finds it there and is
// refused, the third replaces it.
TEST_F(StripCommandTest, WritesTheCopyAndReplacesOnlyWithForceNeverTheOriginal) {
    const QString out = dir.filePath(QStringLiteral("out.jpg"));
    StripRun r = strip({photo, out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The path and a newline are all that may appear on standard output; the comparison is exact,
    // so a message printed there would fail it.
    EXPECT_EQ(r.out, out + QLatin1Char('\n'));
    EXPECT_FALSE(hasTag(exiftoolAll(out), QStringLiteral("GPS")));
    EXPECT_EQ(findings(out).toStdString(), "");

    // The same arguments as before, now with the target present: status 1 and not 2, since the
    // command itself is well formed.
    r = strip({photo, out});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QLatin1String("exists (--force replaces it)")))
        << r.err.toStdString();
    EXPECT_EQ(strip({QStringLiteral("--force"), photo, out}).status, 0);

    // The original is never replaced, and nothing suggests that --force would.
    for (const QStringList& arguments :
         {QStringList{photo, photo}, QStringList{QStringLiteral("--force"), photo, photo}}) {
        r = strip(arguments);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains(QLatin1String("never overwritten"))) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QLatin1String("--force"))) << r.err.toStdString();
    }
    EXPECT_EQ(strip({dir.filePath(QStringLiteral("missing.jpg")), out}).status, 1);
    // Checked last, so that it covers the runs above that named the photo as its own target, with
    // and without --force.
    EXPECT_EQ(sha256(photo), photoHash);
}

// A refused copy says why in one line of its own, naming the format it does not write, with
// nothing of the libraries' before it, and writes nothing.
TEST_F(StripCommandTest, RefusalsSayWhyInOneLine) {
    const QString images = QStringLiteral("exiftool_exiftool/t/images/");
    // Each pair is a sample's name and the reason expected after the colon. The two raw files are
    // refused for lack of a decodable full-size picture, the others because their format is not
    // one the command writes.
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("Nikon.nef"), QStringLiteral("no full-size picture can be decoded")},
        {QStringLiteral("CanonRaw.cr2"), QStringLiteral("no full-size picture can be decoded")},
        {QStringLiteral("PPM.ppm"),
         QStringLiteral("copies of PPM files without metadata are not supported")},
        {QStringLiteral("PCX.pcx"),
         QStringLiteral("copies of PCX files without metadata are not supported")},
        {QStringLiteral("ICO.ico"),
         QStringLiteral("copies of ICO files without metadata are not supported")},
        {QStringLiteral("Jpeg2000.jp2"),
         QStringLiteral("copies of JPEG 2000 files without metadata are not supported")},
        {QStringLiteral("OpenEXR.exr"),
         QStringLiteral("copies of OpenEXR files without metadata are not supported")},
        {QStringLiteral("XMP.svg"),
         QStringLiteral("copies of SVG files without metadata are not supported")},
    };
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name.toStdString());
        const QString source = ImageFixtures::corpusFile(images + name);
        // GTEST_SKIP returns from the whole test, not just from this round of the loop: the first
        // sample that is missing ends it as skipped.
        if (source.isEmpty())
            GTEST_SKIP() << "shared sample files not present";
        // A new folder for each sample, so that the listing below shows what this run alone left.
        QTemporaryDir out;
        const StripRun r = strip({QStringLiteral("--output-dir"), out.path(), source});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(
            r.err.toStdString(),
            QStringLiteral("lumivant: cannot strip %1: %2\n").arg(source, reason).toStdString());
        // Hidden entries are listed too, because partial copies have names that begin with a dot.
        // Without NoDotAndDotDot the list would hold "." and ".." and could not be empty.
        EXPECT_EQ(
            QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList())
            << "nothing written";
    }
}

// Five sources go in and four copies come out. The last source shares its name with the first, so
// it fails alone: the run ends with status 1, yet the other copies are written and reported.
TEST_F(StripCommandTest, SeveralFilesIntoAFolder) {
    const QString picture = ImageFixtures::convert(
        dir, QStringLiteral("scan.tif"),
        {QStringLiteral("-size"), QStringLiteral("96x64"), QStringLiteral("gradient:red-blue")});
    ASSERT_TRUE(ImageFixtures::exiftoolWrite(picture, {QStringLiteral("-Make=Lumen")}));
    // A movie goes through the full application, which the command hands it to; one whose
    // sound QuickTime turns down (FLAC) stays Matroska, and is named so.
    const QString movie = MovieFixtures::shared().file(QStringLiteral("udta.mov"));
    const QString matroska = MovieFixtures::shared().file(QStringLiteral("clip.mkv"));
    QTemporaryDir other;
    // It lies in another folder, so the two names meet only in the output folder.
    const QString sameName = other.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(QFile::copy(photo, sameName));
    const QString out = dir.filePath(QStringLiteral("copies"));

    const StripRun r =
        strip({QStringLiteral("--output-dir"), out, photo, picture, movie, matroska, sameName});
    EXPECT_EQ(r.status, 1) << "the second photo.jpg is not written over the first";
    EXPECT_TRUE(r.err.contains(sameName)) << r.err.toStdString();
    const QStringList written = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Copies are reported in the order of the arguments. The TIFF comes out as a JPEG and changes
    // its suffix, scan.tif to scan.jpg, while the movies keep theirs.
    EXPECT_EQ(written,
              QStringList({out + QStringLiteral("/photo.jpg"), out + QStringLiteral("/scan.jpg"),
                           out + QStringLiteral("/udta.mov"), out + QStringLiteral("/clip.mkv")}));
    for (const QString& copy : written) {
        const QJsonObject tags = exiftoolAll(copy);
        EXPECT_FALSE(hasTag(tags, QStringLiteral("GPS")) || hasTag(tags, QStringLiteral("Make")))
            << copy.toStdString();
        EXPECT_EQ(findings(copy).toStdString(), "") << copy.toStdString();
    }
    EXPECT_EQ(sha256(photo), photoHash);

    // A name that says another format than the one written is refused, or kept with --force
    // and a word about what it holds.
    const QString tif = dir.filePath(QStringLiteral("copy.tif"));
    // With a single target the user chooses the name. The TIFF's copy is a JPEG, so copy.tif is
    // turned down with status 2, the suggested name keeps the base "copy", and no file appears.
    StripRun named = strip({picture, tif});
    EXPECT_EQ(named.status, 2);
    EXPECT_TRUE(named.err.contains(QLatin1String("name it copy.jpg"))) << named.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(tif));
    // --force accepts the name as it stands, so the file called copy.tif holds a JPEG; the message
    // on standard error is what tells the user.
    named = strip({QStringLiteral("--force"), picture, tif});
    EXPECT_EQ(named.status, 0);
    EXPECT_TRUE(named.err.contains(QLatin1String("holds a JPEG file"))) << named.err.toStdString();
    const QString mov = dir.filePath(QStringLiteral("sound.mov"));
    named = strip({matroska, mov});
    EXPECT_EQ(named.status, 2);
    EXPECT_TRUE(named.err.contains(QLatin1String("name it sound.mkv"))) << named.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(mov));
}

// Private photos stay private: a copy gets the original's permission bits, never more, and
// folders made for copies are the user's alone. Abandoned partial files of an earlier run
// (one that was killed) go; names as long as the file system allows are copied.
TEST_F(StripCommandTest, CopiesStayPrivateAndLeaveNoPartialFiles) {
    // Read and write for the owner alone, 0600, so that a copy made with ordinary default
    // permissions would stand out.
    QFile::setPermissions(photo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Neither "new" nor "copies" exists yet, so the run has to make both levels, and both are
    // checked.
    const QString out = dir.filePath(QStringLiteral("new/copies"));
    StripRun r = strip({QStringLiteral("--output-dir"), out, photo});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Qt gives each class of user one hex digit: owner 0x7000, current user 0x0700, group 0x0070,
    // others 0x0007. The mask 0x0077 therefore picks out group and others, and the result must be
    // 0.
    for (const QString& made : {dir.filePath(QStringLiteral("new")), out})
        EXPECT_EQ(QFileInfo(made).permissions() & 0x0077, 0) << "made 0700: " << made.toStdString();
    // Qt reports the current user's rights beside the owner's. The user running the test owns the
    // copy, so 0600 reads as both the Owner and the User bits.
    EXPECT_EQ(QFileInfo(out + QStringLiteral("/photo.jpg")).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                  QFileDevice::WriteUser);

    // Placed in the folder the next copy goes to, under a name of the kind the program gives its
    // own partial files.
    const QString abandoned =
        writeFile(dir.filePath(QStringLiteral(".lumivant-0123456789abcdef.part")), "half a copy");
    // The name has 244 characters, within the usual limit of 255. The partial file's name has 31,
    // so adding it to the target's would give 275, too long to create.
    const QString longName = dir.filePath(QString(240, QLatin1Char('n')) + QStringLiteral(".jpg"));
    ASSERT_TRUE(QFile::copy(photo, longName));
    const QString longCopy = dir.filePath(QString(240, QLatin1Char('c')) + QStringLiteral(".jpg"));
    r = strip({longName, longCopy});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(abandoned));
    // The pattern takes in the abandoned file and whatever this run may have left itself;
    // QDir::Hidden is needed for names that start with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral(".*.part")}, QDir::Files | QDir::Hidden),
              QStringList());
}

// A real PNG with two more image chunks of 2 GB each that are holes: 4 GB to copy, a few
// kilobytes on disk.
QString longPng(const QTemporaryDir& dir) {
    const QString small = ImageFixtures::convert(
        dir, QStringLiteral("small.png"),
        {QStringLiteral("-size"), QStringLiteral("96x64"), QStringLiteral("gradient:red-blue")});
    QFile in(small);
    if (small.isEmpty() || !in.open(QIODevice::ReadOnly))
        return {};
    // A PNG ends with an IEND chunk of 12 bytes: length, type and checksum of 4 each, and no data.
    // It is held back here and written last, so that the added chunks come before it.
    const QByteArray png = in.readAll();
    QFile out(dir.filePath(QStringLiteral("long.png")));
    if (!out.open(QIODevice::WriteOnly) || out.write(png.chopped(12)) != png.size() - 12)
        return {};
    // 2,147,483,632 bytes, just below the 2,147,483,647 that PNG allows for one chunk. Adding 4
    // for the checksum still fits in 32 bits without a sign.
    constexpr quint32 length = 0x7FFFFFF0;
    for (int i = 0; i < 2; ++i) {
        QByteArray header(4, '\0');
        qToBigEndian(length, header.data());
        out.write(header + "IDAT");
        // Growing the file leaves a hole for the data and the checksum, which read as zeros.
        // Resizing does not move the write position, so without the seek the next header would
        // land inside the hole.
        if (!out.resize(out.size() + length + 4) || !out.seek(out.size()))
            return {};
    }
    // An empty name tells the caller that the file could not be made, and its assertion stops the
    // test there.
    return out.write(png.right(12)) == 12 ? out.fileName() : QString();
}

// A strip interrupted while it writes (Ctrl+C, or the system ending it) removes the partial
// copy and leaves no copy; the program ends as the signal says.
TEST_F(StripCommandTest, InterruptedStripLeavesNothing) {
    ensureTestApp();
    // Copying 4 GB takes long enough for the partial file to be seen and the process stopped
    // before it finishes.
    const QString source = longPng(dir);
    ASSERT_FALSE(source.isEmpty());
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("copy.png"));
        const auto partials = [&out] {
            return QDir(out.path())
                .entryList({QStringLiteral(".lumivant-*.part")}, QDir::Files | QDir::Hidden);
        };
        // Started directly, because strip() returns only after the program has ended and gives no
        // process id.
        QProcess process;
        process.start(QStringLiteral(LUMIVANT_BINARY), {QStringLiteral("--strip"), source, target});
        const pid_t pid = pid_t(process.processId());
        // A failed start gives the id 0, and kill() with 0 would signal the test's own process
        // group.
        ASSERT_GT(pid, 0);
        // The wait also ends when the program does, so a run that fails early is reported at once
        // and not after two minutes.
        ASSERT_TRUE(spinUntil(
            [&] { return !partials().isEmpty() || process.state() == QProcess::NotRunning; },
            120000));
        // Held still while it is looked at: the copy is being written.
        ASSERT_EQ(::kill(pid, SIGSTOP), 0);
        ASSERT_EQ(partials().size(), 1) << "it ended before the signal";
        // The copy has its final name only once it is complete; until then just the partial file
        // may exist.
        ASSERT_FALSE(QFileInfo::exists(target));
        ::kill(pid, signal);
        ::kill(pid, SIGCONT);
        // The signal was sent while the process stood still and stayed pending until SIGCONT. It
        // therefore meets the copy in the state just checked, with no time in between for the copy
        // to finish.
        ASSERT_TRUE(process.waitForFinished(120000));
        // Qt reports death by a signal as CrashExit with the signal's number as exit code. A
        // program that cleaned up and then returned a status such as 130 would give NormalExit and
        // fail here.
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(process.exitCode(), signal);
        EXPECT_TRUE(partials().isEmpty()) << partials().join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(QFileInfo::exists(target));
    }
}

// The coded picture of a JPEG: everything from its first scan on.
QByteArray scanData(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // FF DA is the start-of-scan marker. The result runs from there to the end of the file, so it
    // includes later scans and whatever follows the end of the picture; it is empty if there is no
    // marker.
    const qsizetype sos = bytes.indexOf("\xFF\xDA");
    return sos < 0 ? QByteArray() : bytes.mid(sos);
}

// --only takes out what the names pick and keeps the rest, in the original's format with its
// picture untouched; ExifTool reads the copy, and so does the program itself, which says what
// went and what stayed.
TEST_F(StripCommandTest, OnlyWhatIsNamedGoes) {
    // The city is stored in both IPTC and XMP and the author in both EXIF and XMP, so removing one
    // of the two is not enough. The "#" makes ExifTool take 6 as the stored number and not as
    // text.
    ASSERT_TRUE(ImageFixtures::exiftoolWrite(
        photo, {QStringLiteral("-GPSLongitude=2.2945"), QStringLiteral("-GPSLongitudeRef=E"),
                QStringLiteral("-IPTC:City=Paris"), QStringLiteral("-XMP-photoshop:City=Paris"),
                QStringLiteral("-Model=Lumen Pocket 11"),
                QStringLiteral("-DateTimeOriginal=2019:05:01 10:00:00"),
                QStringLiteral("-Artist=Jane Roe"), QStringLiteral("-XMP-dc:Creator=Jane Roe"),
                QStringLiteral("-SerialNumber=SN-4471"), QStringLiteral("-Orientation#=6")}));
    const QByteArray scans = scanData(photo);
    // photoHash no longer matches, as the tags above were added after SetUp took it.
    const QByteArray before = sha256(photo);
    struct Case {
        const char* only;
        QStringList gone;
        QStringList kept;
        const char* findings;
    };
    // The names can be finer than a group of findings: "person,serial" takes the serial number but
    // leaves the model, so device/cameraSerialNumber goes while device/camera stays.
    const QList<Case> cases = {
        {"place",
         {"GPS:", "IPTC:City", "XMP-photoshop:City"},
         {"IFD0:Make", "IFD0:Model", "ExifIFD:DateTimeOriginal", "IFD0:Artist",
          "ExifIFD:SerialNumber", "XMP-dc:Creator", "IFD0:Orientation"},
         "device/camera\ndevice/cameraSerialNumber\nperson/author\ntime/dateTaken"},
        {"person,serial",
         {"IFD0:Artist", "XMP-dc:Creator", "ExifIFD:SerialNumber"},
         {"GPS:GPSLatitude", "IPTC:City", "IFD0:Model", "ExifIFD:DateTimeOriginal"},
         "place/position\nplace/locationName\ndevice/camera\ntime/dateTaken"},
    };
    // Each case starts from the same photo and has a target of its own, so neither sees the
    // other's result nor needs --force.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.only);
        const QString out = dir.filePath(QStringLiteral("only-%1.jpg").arg(c.only));
        const StripRun r = strip({QStringLiteral("--only"), QLatin1String(c.only), photo, out});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, out + QLatin1Char('\n'));
        const QJsonObject tags = exiftoolAll(out);
        for (const QString& tag : c.gone)
            EXPECT_FALSE(hasTag(tags, tag)) << tag.toStdString();
        for (const QString& tag : c.kept)
            EXPECT_TRUE(hasTag(tags, tag)) << tag.toStdString();
        // The whole list is compared, so a finding that should have gone and one that should have
        // stayed both fail.
        EXPECT_EQ(findings(out).toStdString(), c.findings);
        EXPECT_EQ(scanData(out), scans) << "the picture is copied as it is";
        EXPECT_TRUE(r.err.contains(QLatin1String("Removed: "))) << r.err.toStdString();
        // The camera is kept in both cases, so one pattern serves for both.
        EXPECT_TRUE(r.err.contains(QRegularExpression(QStringLiteral(R"(\. Kept: .*camera)"))))
            << r.err.toStdString();
    }
    EXPECT_EQ(sha256(photo), before);

    // Into a folder the copy keeps its name; the original's line says what it lost.
    const QString folder = dir.filePath(QStringLiteral("located"));
    // Here the option and its value are one argument, --only=place; the cases above pass them as
    // two.
    const StripRun r =
        strip({QStringLiteral("--only=place"), QStringLiteral("--output-dir"), folder, photo});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, folder + QStringLiteral("/photo.jpg\n"));
    EXPECT_TRUE(r.err.contains(QLatin1String("Removed: place ("))) << r.err.toStdString();
}

// Everything from the first scan on is the original's, byte for byte: the scans of a
// progressive JPEG with the tables between them, and what a writer left after the end.
TEST_F(StripCommandTest, OnlyKeepsScansTablesAndTrailerAsTheyAre) {
    const QString progressive = ImageFixtures::convert(
        dir, QStringLiteral("progressive.jpg"),
        {QStringLiteral("-size"), QStringLiteral("96x64"), QStringLiteral("gradient:red-blue"),
         QStringLiteral("-interlace"), QStringLiteral("JPEG")});
    ASSERT_TRUE(ImageFixtures::exiftoolWrite(progressive, {QStringLiteral("-GPSLatitude=37.3318"),
                                                           QStringLiteral("-GPSLatitudeRef=N"),
                                                           QStringLiteral("-Make=Lumen")}));
    {
        // The inner block closes the file, which flushes the added text before the scans and the
        // program read it.
        QFile file(progressive);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("trailer after the end");
    }
    const QByteArray scans = scanData(progressive);
    // A baseline picture would have a single scan, and the comparison below would then say nothing
    // about tables between scans. In coded data a byte FF is followed by 00, so FF DA counts
    // markers only.
    ASSERT_GT(scans.count("\xFF\xDA"), 1) << "not progressive";
    const QString out = dir.filePath(QStringLiteral("progressive-only.jpg"));
    const StripRun r = strip({QStringLiteral("--only=place"), progressive, out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // This covers the added trailer as well, since scanData() reads to the end of the file.
    EXPECT_EQ(scanData(out), scans);
    const QJsonObject tags = exiftoolAll(out);
    EXPECT_FALSE(hasTag(tags, QStringLiteral("GPS:")));
    EXPECT_TRUE(hasTag(tags, QStringLiteral("IFD0:Make")));
}

// An XMP sidecar beside the original, or beside where the copy goes (a synced folder), is
// not the file's: the copy is checked alone and the line speaks of the file only.
TEST_F(StripCommandTest, OnlyLeavesSidecarsOutOfTheCheck) {
    ASSERT_TRUE(ImageFixtures::exiftoolWrite(
        photo, {QStringLiteral("-GPSLongitude=2.2945"), QStringLiteral("-GPSLongitudeRef=E")}));
    const QString folder = dir.filePath(QStringLiteral("synced"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // ExifTool creates the two sidecars, which share the base name of the original and of the
    // copy. They hold a position of their own, which would still be found if the check read them
    // along with the copy.
    for (const QString& sidecar :
         {dir.filePath(QStringLiteral("photo.xmp")), folder + QStringLiteral("/photo.xmp")})
        ASSERT_EQ(ImageFixtures::run(QStringLiteral("exiftool"),
                                     {QStringLiteral("-XMP:GPSLatitude=41.9029"),
                                      QStringLiteral("-XMP:GPSLongitude=12.4534"), sidecar})
                      .exitCode,
                  0);
    const StripRun r =
        strip({QStringLiteral("--only=place"), QStringLiteral("--output-dir"), folder, photo});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QLatin1String("Removed: place ("))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QLatin1String("sidecar"))) << r.err.toStdString();
}

TEST_F(StripCommandTest, OnlyRefusesUnknownNamesAndFormatsItCannotRewrite) {
    const QString out = dir.filePath(QStringLiteral("out.jpg"));
    // An unknown name beside a known one, a list with no name in it, and --only as the last
    // argument without a value. "place" being valid does not let the first one through in part.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--only"), QStringLiteral("place,face"), photo, out},
          QStringList{QStringLiteral("--only"), QStringLiteral(","), photo, out},
          QStringList{photo, out, QStringLiteral("--only")}}) {
        const StripRun r = strip(arguments);
        EXPECT_EQ(r.status, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
    EXPECT_TRUE(strip({QStringLiteral("--only"), QStringLiteral("face"), photo, out})
                    .err.contains(QLatin1String("face")));

    const QString gif = ImageFixtures::convert(
        dir, QStringLiteral("anim.gif"),
        {QStringLiteral("-size"), QStringLiteral("16x16"), QStringLiteral("xc:red")});
    ASSERT_FALSE(gif.isEmpty());
    const QString gifOut = dir.filePath(QStringLiteral("anim-copy.gif"));
    // The command is well formed but cannot be done for a GIF, hence 1 where the unknown names
    // gave 2. The message points to the full strip, which needs no --only.
    const StripRun r = strip({QStringLiteral("--only"), QStringLiteral("place"), gif, gifOut});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QLatin1String("a copy without any metadata")))
        << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(gifOut));

    // The copyright of an APP12 "Ducky" segment is not rewritten by the metadata writer: the
    // copy is refused, with what stays and the way that still works.
    const QString ducky = ImageFixtures::convert(
        dir, QStringLiteral("ducky.jpg"),
        {QStringLiteral("-size"), QStringLiteral("64x48"), QStringLiteral("xc:gray")});
    ASSERT_TRUE(
        ImageFixtures::exiftoolWrite(ducky, {QStringLiteral("-Ducky:Copyright=Ann Walker")}));
    const QString duckyOut = dir.filePath(QStringLiteral("ducky-copy.jpg"));
    const StripRun refused =
        strip({QStringLiteral("--only"), QStringLiteral("person"), ducky, duckyOut});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(QLatin1String("Ann Walker")) &&
                refused.err.contains(QLatin1String("not removable on its own")) &&
                refused.err.contains(QLatin1String("copy without any metadata")))
        << refused.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(duckyOut));
    // Without --only the same file is copied. The target is still free after the refusal, so
    // --force is not needed.
    EXPECT_EQ(strip({ducky, duckyOut}).status, 0);
}

} // namespace
