// Whether the privacy summary finds every place, device serial and person that ExifTool finds,
// on the shared corpus and on files ExifTool writes one kind at a time.
#include "ImageFixtures.h"
#include "StripChecks.h"
#include "TestApp.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <set>

#include <gtest/gtest.h>

namespace {

// The values serve as keys of the sets and maps below, so a file counts at most once for a kind
// however many tags name it.
enum class Kind { Place, Serial, Person };

const char* nameOf(Kind kind) {
    switch (kind) {
    case Kind::Place:
        return "place";
    case Kind::Serial:
        return "serial number";
    case Kind::Person:
        return "person";
    }
    return "";
}

// Values that say nothing: blanks and the zeros cameras write for "not set".
bool meaningful(const QJsonValue& value) {
    // A number counts unless it is exactly zero, so a coordinate of 0 is taken as not set while
    // -0.5 counts.
    if (value.isDouble())
        return value.toDouble() != 0;
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        // One telling element is enough: [0, 0] says nothing, [0, 12] does, and an empty array
        // gives false.
        return std::any_of(array.begin(), array.end(),
                           [](const QJsonValue& item) { return meaningful(item); });
    }
    // Anything else is judged by its text. Null and objects convert to an empty string and so say
    // nothing; "0000:00:00" holds only filler characters, whereas "00120" passes on its 1.
    const QString text = value.toVariant().toString();
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return !c.isSpace() && c != QLatin1Char('0') && c != QLatin1Char(':') &&
               c != QLatin1Char('-') && c != QLatin1Char('.') && c != QLatin1Char('+');
    });
}

// What an ExifTool tag ("Group:Tag", read with -n) names, when it identifies: the oracle.
// Places are coordinates and the place names of IPTC and XMP (the home and destination cities
// that cameras keep for their clocks are settings, not places); serials of any device; people
// by name, copyright or contact. Software names under "Creator" (PDF, PostScript, colour
// profiles) are not people.
std::optional<Kind> oracleKind(const QString& key, const QJsonValue& value) {
    // "IFD0:SerialNumber" splits into "IFD0" and "SerialNumber". A key without a colon, such as
    // SourceFile, leaves the tag empty, and none of the patterns below matches an empty tag.
    const QString group = key.section(QLatin1Char(':'), 0, 0);
    const QString tag = key.section(QLatin1Char(':'), 1);
    // Composite tags are derived from other tags, and File and System describe the file itself, so
    // they are left out before any name is matched. The ICC prefix covers the several groups of a
    // colour profile.
    if (!meaningful(value) || group == QLatin1String("Composite") ||
        group == QLatin1String("File") || group == QLatin1String("System") ||
        group.startsWith(QLatin1String("ICC")))
        return std::nullopt;
    // The patterns are static so that they are compiled once, not for each tag. This one is
    // anchored only at its end: LocationCreatedGPSLatitude matches, GPSLatitudeRef does not.
    static const QRegularExpression coordinate(
        QStringLiteral("GPS(Latitude|Longitude|Position|Coordinates)$"));
    // Anchored at both ends, so a name that merely contains City or State is no match; the last
    // alternative wants at least one more character after Created or Shown.
    static const QRegularExpression placeName(QStringLiteral(
        "^(City|Sub-?location|Province-?State|State|Country|CountryCode|Country-PrimaryLocation"
        "(Name|Code)|ContentLocationName|Location|Location(Created|Shown)\\w+)$"));
    // Open at the start, so InternalSerialNumber and LensSerialNumber match as well as the bare
    // name.
    static const QRegularExpression serial(QStringLiteral("Serial(Number)?$"));
    // The full anchoring matters for Creator: CreatorTool must not pass as a person, while the
    // contact fields that begin with Creator are listed one by one.
    static const QRegularExpression person(QStringLiteral(
        "^(Artist|AlbumArtist|Author|XPAuthor|Creator|By-line|Writer-Editor|CaptionWriter|"
        "Copyright|CopyrightNotice|Rights(-[\\w-]+)?|CopyrightOwnerName|ImageCreatorName|"
        "OwnerName|CameraOwnerName|CameraOwner|Owner|PersonInImage|PersonInImageName|RegionName|"
        "RegionPersonDisplayName|Contact|Creator(Address|City|Country|PostalCode|Region|"
        "WorkEmail|WorkTelephone|WorkURL))$"));
    // A coordinate outside the globe is damage, not a place.
    if (coordinate.match(tag).hasMatch())
        return value.isDouble() && std::abs(value.toDouble()) > 180 ? std::nullopt
                                                                    : std::optional(Kind::Place);
    // The group is tested too, because the same tag names in other groups can hold a camera's
    // settings. Coordinates in these groups have already returned above.
    if ((group.startsWith(QLatin1String("IPTC")) || group.startsWith(QLatin1String("XMP"))) &&
        placeName.match(tag).hasMatch())
        return Kind::Place;
    if (serial.match(tag).hasMatch())
        return Kind::Serial;
    if (person.match(tag).hasMatch()) {
        // Only Creator is excepted in these groups; an Author in PDF or XMP-pdf still counts as a
        // person.
        const bool software = tag == QLatin1String("Creator") &&
                              (group == QLatin1String("PDF") || group == QLatin1String("XMP-pdf") ||
                               group == QLatin1String("PostScript"));
        if (!software)
            return Kind::Person;
    }
    return std::nullopt;
}

// What the summary says of a file ("category/id" lines), by the same kinds.
std::set<Kind> summaryKinds(const QString& lines) {
    std::set<Kind> kinds;
    // An empty summary leaves no lines and gives an empty set.
    for (const QString& line : lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("place/")))
            kinds.insert(Kind::Place);
        // Serials are told by the end of the id, not by the category: device/cameraSerialNumber
        // and device/lensSerialNumber both count, and other lines under device/ do not.
        if (line.endsWith(QLatin1String("SerialNumber")))
            kinds.insert(Kind::Serial);
        if (line.startsWith(QLatin1String("person/")))
            kinds.insert(Kind::Person);
    }
    return kinds;
}

// ExifTool's tags of many files at once, by file.
std::map<QString, QJsonObject> exiftoolTags(const QStringList& files, const QTemporaryDir& dir) {
    // The paths go through an argument file, one per line, so the size of the corpus cannot exceed
    // the length limit of a command line.
    QFile list(dir.filePath(QStringLiteral("files.txt")));
    // The caller's check on the number of files read turns this empty map into a test failure.
    if (!list.open(QIODevice::WriteOnly))
        return {};
    // The encoding must agree with the filename charset passed below, or paths with non-ASCII
    // letters would not be found.
    list.write(files.join(QLatin1Char('\n')).toUtf8() + '\n');
    // Closing flushes the buffered list to disk before the other process reads it.
    list.close();
    // The options fix the form oracleKind expects: -j gives one JSON object per file, -G1 puts the
    // group before the tag name, -n leaves values as plain numbers. -a keeps duplicate tags and
    // -ee looks into embedded data.
    const ImageFixtures::ToolRun run = ImageFixtures::run(
        QStringLiteral("exiftool"),
        {QStringLiteral("-j"), QStringLiteral("-a"), QStringLiteral("-G1"), QStringLiteral("-ee"),
         QStringLiteral("-n"), QStringLiteral("-charset"), QStringLiteral("filename=utf8"),
         QStringLiteral("-@"), list.fileName()});
    std::map<QString, QJsonObject> tags;
    // Output that is not valid JSON parses to a null document, whose array is empty, so the map
    // stays empty.
    for (const QJsonValue& file : QJsonDocument::fromJson(run.out).array()) {
        const QJsonObject object = file.toObject();
        // SourceFile repeats the path as it was given, which lets the test look up its own path
        // strings in the map.
        tags[object.value(QStringLiteral("SourceFile")).toString()] = object;
    }
    return tags;
}

// Every file of the shared corpus that the summary reads: for each kind ExifTool finds, the
// summary finds it too. The recall table and the misses are printed.
TEST(PrivacyRecallTest, FindsWhatExifToolFindsInTheSharedCorpus) {
    ensureTestApp();
    QStringList files;
    QDirIterator it(QStringLiteral(LUMIVANT_SHARED_CORPUS), QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Notes and text files in the corpus are not test material.
        if (!path.endsWith(QLatin1String(".md")) && !path.endsWith(QLatin1String(".txt")))
            files.append(path);
    }
    if (files.isEmpty())
        GTEST_SKIP() << "no shared corpus";
    // Directory order is not defined; sorting keeps the list of misses the same from run to run.
    files.sort();
    QTemporaryDir dir;
    const std::map<QString, QJsonObject> oracle = exiftoolTags(files, dir);
    // Without this check a failed ExifTool run would expect nothing and the test would pass. More
    // than half of the files must come back: of 10 files, at least 6.
    ASSERT_GT(oracle.size(), size_t(files.size() / 2)) << "exiftool read the corpus";

    std::map<Kind, int> expected, found;
    QStringList misses;
    int read = 0;
    for (const QString& path : files) {
        const QString summary = StripChecks::findings(path);
        // Files the summary cannot read stay out of both the count and the recall.
        if (summary.startsWith(QLatin1String("unreadable:")))
            continue;
        ++read;
        const auto tags = oracle.find(path);
        // A file ExifTool returned nothing for counts as read but sets no expectation.
        if (tags == oracle.end())
            continue;
        // Tag names are gathered by kind: three serial tags in a file make one expectation, and a
        // miss then lists all three.
        std::map<Kind, QStringList> keys;
        for (auto tag = tags->second.begin(); tag != tags->second.end(); ++tag)
            if (const auto kind = oracleKind(tag.key(), tag.value()))
                keys[*kind].append(tag.key());
        const std::set<Kind> reported = summaryKinds(summary);
        // The comparison runs one way: a kind that only the summary reports is neither counted nor
        // a miss.
        for (const auto& [kind, names] : keys) {
            ++expected[kind];
            if (reported.count(kind))
                ++found[kind];
            else
                misses.append(
                    QStringLiteral("%1: %2 (%3)")
                        .arg(QDir(QStringLiteral(LUMIVANT_SHARED_CORPUS)).relativeFilePath(path),
                             QLatin1String(nameOf(kind)), names.join(u", ")));
        }
    }
    std::printf("%d corpus files read\n%-14s %8s %9s %7s\n", read, "finding", "exiftool",
                "lumivant", "recall");
    // The kinds are listed outright so that one without expectations still gets its row, shown as
    // 100 %. Multiplying by 100.0 first keeps the division in floating point: 3 of 4 prints 75.0.
    for (const Kind kind : {Kind::Place, Kind::Serial, Kind::Person})
        std::printf("%-14s %8d %9d %6.1f %%\n", nameOf(kind), expected[kind], found[kind],
                    expected[kind] ? 100.0 * found[kind] / expected[kind] : 100.0);
    // What no reader here takes apart yet.
    const QStringList notYetRead = {};
    QStringList unexpected;
    // Cutting at " (" drops the tag names, so an entry of notYetRead has the form "path: kind", as
    // in "a/b.jpg: person".
    for (const QString& miss : std::as_const(misses))
        if (!notYetRead.contains(miss.section(QStringLiteral(" ("), 0, 0)))
            unexpected.append(miss);
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(QLatin1Char('\n')).toStdString();
    // Bounds the number of misses by the length of the list; while the list is empty, a single
    // miss fails both checks.
    EXPECT_LE(misses.size(), notYetRead.size()) << misses.join(QLatin1Char('\n')).toStdString();
}

// One file per kind that ExifTool writes: a JPEG or PNG made here, or a corpus camera file
// whose maker note gets the field; the summary names it.
struct Written {
    // Serves as file name, with the extension that sets the picture format, and without it as the
    // test's name, so it must be unique among the cases.
    const char* name;
    const char* source; // a corpus file, or null for a picture made here
    QStringList tags;
    // Compared with whole lines of the summary, so it must be the complete line.
    const char* finding; // "category/id"
};

class PrivacyWrittenTest : public ::testing::TestWithParam<Written> {};

TEST_P(PrivacyWrittenTest, NamesWhatExifToolWrote) {
    ensureTestApp();
    const Written& w = GetParam();
    // Static, so the cases run in one process share the directory, and it goes away when the
    // process ends.
    static QTemporaryDir dir;
    const QString name = QString::fromLatin1(w.name);
    QString path = dir.filePath(name);
    if (w.source) {
        const QString source = ImageFixtures::corpusFile(QString::fromLatin1(w.source));
        if (source.isEmpty())
            GTEST_SKIP() << "no shared corpus";
        // QFile::copy refuses to overwrite, so a copy left by an earlier repetition in the same
        // process has to go first.
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(source, path));
        // The copy takes over the source's permissions, and a read-only corpus file could not be
        // written to.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    } else {
        path = ImageFixtures::convert(
            dir, name,
            {QStringLiteral("-size"), QStringLiteral("64x48"), QStringLiteral("xc:gray")});
        ASSERT_FALSE(path.isEmpty());
    }
    ASSERT_TRUE(ImageFixtures::exiftoolWrite(path, w.tags)) << w.name;
    // ExifTool reads back what it wrote: the oracle sees the kind.
    const QJsonObject tags = StripChecks::exiftoolAll(path);
    // Any kind satisfies this check; which finding is due is tested separately below.
    bool seen = false;
    for (auto it = tags.begin(); it != tags.end(); ++it)
        seen = seen || oracleKind(it.key(), it.value()).has_value();
    EXPECT_TRUE(seen) << w.name;
    const QString found = StripChecks::findings(path);
    EXPECT_TRUE(found.split(QLatin1Char('\n')).contains(QLatin1String(w.finding)))
        << w.name << ": " << found.toStdString();
}

// An argument with nothing after the equals sign deletes the tag. The Olympus cases clear the
// other serials this way, so that the finding rests on the one they write. The region case uses
// ExifTool's structure syntax, braces for a structure and brackets for a list, and its 64 by 48
// dimensions are those of the picture made above.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PrivacyWrittenTest,
    ::testing::Values(
        Written{
            "xp-author.jpg", nullptr, {QStringLiteral("-XPAuthor=Ann Walker")}, "person/author"},
        Written{"ducky.jpg",
                nullptr,
                {QStringLiteral("-Ducky:Copyright=(c) Ann Walker")},
                "person/copyright"},
        Written{"pdf-author.jpg",
                nullptr,
                {QStringLiteral("-XMP-pdf:Author=Ann Walker")},
                "person/author"},
        Written{"png-creator.png",
                nullptr,
                {QStringLiteral("-XMP-dc:Creator=Ann Walker")},
                "person/author"},
        Written{"png-rights.png",
                nullptr,
                {QStringLiteral("-XMP-dc:Rights=Ann Walker")},
                "person/copyright"},
        Written{
            "png-region.png",
            nullptr,
            {QStringLiteral("-XMP-mwg-rs:RegionInfo={AppliedToDimensions={W=64,H=48,Unit=pixel},"
                            "RegionList=[{Area={W=0.1,H=0.1,X=0.5,Y=0.5,Unit=normalized},"
                            "Name=Bob Stone,Type=Face}]}")},
            "person/people"},
        Written{"aux-serial.jpg",
                nullptr,
                {QStringLiteral("-XMP-aux:SerialNumber=LP11-0042")},
                "device/cameraSerialNumber"},
        Written{"ifd0-serial.jpg",
                nullptr,
                {QStringLiteral("-IFD0:CameraSerialNumber=LP11-0042")},
                "device/cameraSerialNumber"},
        Written{"xmp-gps.jpg",
                nullptr,
                {QStringLiteral("-XMP-exif:GPSLatitude=48.8584"),
                 QStringLiteral("-XMP-exif:GPSLongitude=2.2945")},
                "place/position"},
        Written{"location-created.jpg",
                nullptr,
                {QStringLiteral("-XMP-iptcExt:LocationCreatedGPSLatitude=48.8584"),
                 QStringLiteral("-XMP-iptcExt:LocationCreatedGPSLongitude=2.2945")},
                "place/position"},
        Written{"olympus-lens.jpg",
                "exiftool_exiftool/t/images/OlympusE1.jpg",
                {QStringLiteral("-Olympus:SerialNumber="),
                 QStringLiteral("-Olympus:InternalSerialNumber="),
                 QStringLiteral("-Olympus:LensSerialNumber=L-77")},
                "device/lensSerialNumber"},
        Written{"olympus-serial.jpg",
                "exiftool_exiftool/t/images/OlympusE1.jpg",
                {QStringLiteral("-Olympus:LensSerialNumber="),
                 QStringLiteral("-Olympus:InternalSerialNumber="),
                 QStringLiteral("-Olympus:SerialNumber=C90500055")},
                "device/cameraSerialNumber"},
        Written{"canon-owner.jpg",
                "exiftool_exiftool/t/images/Canon.jpg",
                {QStringLiteral("-Canon:OwnerName=Ann Walker")},
                "person/owner"}),
    [](const ::testing::TestParamInfo<Written>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names: "xp-author.jpg"
        // becomes "xp_author". Two cases that differ only in their extension would collide.
        return QString::fromLatin1(info.param.name)
            .section(QLatin1Char('.'), 0, 0)
            .replace(QLatin1Char('-'), QLatin1Char('_'))
            .toStdString();
    });

} // namespace
