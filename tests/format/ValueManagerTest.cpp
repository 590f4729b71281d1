/*
 * Pins the texts made from metadata values, down to spacing and rounding. One path starts from a
 * key: formatForKey and parseValue work on a shared instance whose code table comes from a small
 * inline property list, so that a code can turn into a name. The other path is a set of static
 * helpers for sizes, coordinates, exposure times, dates and plain numbers, which need no table.
 * Where rows of input and expected text drive a test, SCOPED_TRACE or a streamed input names the
 * row that failed.
 */
#include "format/ValueManager.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// Built on the first call and then shared by const reference, so tests cannot alter each other's
// table. MeteringMode is the one key with codes here, so code lookups have to use it.
const ValueManager& testValues() {
    static const ValueManager values(CodeTable::fromPropertyList(R"(<plist><dict>
      <key>MeteringMode</key><dict><key>3</key><string>Spot</string><key>0</key><string>Unknown</string></dict>
    </dict></plist>)"));
    return values;
}

QVariantList list(std::initializer_list<QVariant> items) {
    return QVariantList(items);
}

TEST(ValueManager, FormatForKey) {
    struct Case {
        const char* key;
        QVariant value;
        const char* expected;
    };
    // Exposure times up to one second become a fraction: .004 gives 1 / .004 = 250, hence 1/250s,
    // and 1 gives 1/1s, while 2 gives 2s. Lists are joined with a comma and a space, but
    // FlashPixversion takes a dot. The number 1234567 is cut to six significant digits, whereas
    // the same digits as text stay whole.
    const Case cases[] = {
        {"ExifVersion", list({2, 3, 2}), "2, 3, 2"},
        {"FlashPixversion", list({1, 0}), "1.0"},
        {"ComponentsConfiguration", list({1, 2, 3, 0}), "1, 2, 3, 0"},
        {"Keywords", QVariantList(), ""},
        {"FNumber", QStringLiteral("2.2"), "f/2.2"},
        {"FNumber", QVariant(), "-"},
        {"FocalLength", QStringLiteral("4.25"), "4.25 mm"},
        {"FocalLenIn35mmFilm", QStringLiteral("26"), "26 mm"},
        {"ExposureTime", QStringLiteral(".004"), "1/250s"},
        {"ExposureTime", QStringLiteral("0"), "-"},
        {"ExposureTime", QStringLiteral("2"), "2s"},
        {"ExposureTime", QStringLiteral("1"), "1/1s"},
        {"ExposureBiasValue", QStringLiteral("0"), "0 ev"},
        {"Saturation", 1234567, "1.23457e+06"},
        {"Saturation", 0.25, "0.25"},
        {"LensID", QStringLiteral("1234567"), "1234567"},
        {"Model", QStringLiteral("Pixel 7"), "Pixel 7"},
        {"WhiteBalance", QStringLiteral("NoSuchLocalizationKey"), "NoSuchLocalizationKey"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(testValues().formatForKey(QString::fromLatin1(c.key), c.value),
                  QString::fromUtf8(c.expected));
    }
}

TEST(ValueManager, ParseValue) {
    // The same number sits under LensID and Big because the key matters: LensID keeps all its
    // digits, while an ordinary number text carries at most six integer digits, so Big yields
    // 234567.
    const QVariantMap dict{
        {QStringLiteral("LensID"), 1234567},   {QStringLiteral("Big"), 1234567},
        {QStringLiteral("Half"), 0.5},         {QStringLiteral("Two"), 2.0},
        {QStringLiteral("Tiny"), 0.0125},      {QStringLiteral("Zero"), 0},
        {QStringLiteral("Round"), 0.12345675}, {QStringLiteral("Text"), QStringLiteral("abc")},
        {QStringLiteral("MeteringMode"), 3.7},
    };
    const ValueManager& v = testValues();
    EXPECT_EQ(v.parseValue(dict, QStringLiteral("LensID")), QVariant(QStringLiteral("1234567")));
    EXPECT_EQ(v.parseValue(dict, QStringLiteral("Big")), QVariant(QStringLiteral("234567")));
    EXPECT_EQ(v.parseValue(dict, QStringLiteral("Half")), QVariant(QStringLiteral(".5")));
    EXPECT_EQ(v.parseValue(dict, QStringLiteral("Two")), QVariant(QStringLiteral("2")));
    EXPECT_EQ(v.parseValue(dict, QStringLiteral("Tiny")), QVariant(QStringLiteral(".0125")));
    EXPECT_EQ(v.parseValue(dict, QStringLiteral("Zero")), QVariant(QStringLiteral("0")));
    // Six fraction digits, rounded half to even.
    EXPECT_EQ(v.parseValue(dict, QStringLiteral("Round")), QVariant(QStringLiteral(".123457")));
    EXPECT_EQ(v.parseValue(dict, QStringLiteral("Text")), QVariant(QStringLiteral("abc")));
    // 3.7 is cut to code 3 before the lookup, which gives Spot.
    EXPECT_EQ(v.parseValue(dict, QStringLiteral("MeteringMode")), QVariant(QStringLiteral("Spot")));

    // A code without an entry keeps the raw value, a number stays a number.
    const QVariantMap unknownCode{{QStringLiteral("MeteringMode"), 9}};
    // toInt() would also turn a text "9" into 9, so the type is checked too, to prove that no text
    // was made.
    const QVariant raw = v.parseValue(unknownCode, QStringLiteral("MeteringMode"));
    EXPECT_EQ(raw.typeId(), QMetaType::Int);
    EXPECT_EQ(raw.toInt(), 9);
    // Texts are looked up by their leading integer; a text without one counts as code 0.
    EXPECT_EQ(v.parseValue({{QStringLiteral("MeteringMode"), QStringLiteral("3 ")}},
                           QStringLiteral("MeteringMode")),
              QVariant(QStringLiteral("Spot")));
    EXPECT_EQ(v.parseValue({{QStringLiteral("MeteringMode"), QStringLiteral("x")}},
                           QStringLiteral("MeteringMode")),
              QVariant(QStringLiteral("Unknown")));
    // Lists pass through unchanged.
    const QVariantList iso{100};
    EXPECT_EQ(
        v.parseValue({{QStringLiteral("ISOSpeedRatings"), iso}}, QStringLiteral("ISOSpeedRatings")),
        QVariant(iso));
}

TEST(ValueManager, SizeStrings) {
    // Kilobytes are truncated and larger units rounded to one decimal: 1048575 / 1024 is 1023.999
    // and shows as 1023 KB, but 1073741823 / 1048576, just under 1024, shows as 1024.0 MB. The
    // unit follows from the byte count before rounding, so that value does not move on to GB. GB
    // is the last unit, and a negative count stays in bytes.
    const std::pair<qint64, const char*> cases[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1 KB"},
        {1048575, "1023 KB"},
        {1048576, "1.0 MB"},
        {1073741823, "1024.0 MB"},
        {1073741824, "1.0 GB"},
        {-5, "-5 B"},
        {2621440, "2.5 MB"},
        {5497558138880LL, "5120.0 GB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(ValueManager::sizeStringWithBytes(bytes), QString::fromLatin1(text)) << bytes;
}

TEST(ValueManager, Coordinates) {
    // Each part is truncated and its remainder times 60 gives the next, sign included: -122.0312
    // leaves -0.0312, which is -1.872 minutes, and -0.872 minutes are -52.320 seconds. For -0.5
    // the whole degrees are 0, so the sign shows only in the minutes. For 12.9999999 the seconds
    // come to 59.99964, which would print as 60.000 after 59 minutes without the carry.
    const std::pair<const char*, const char*> cases[] = {
        {"10.5", "10° 30′ 0.000″"},
        {"37.3318", "37° 19′ 54.480″"},
        {"51.5007", "51° 30′ 2.520″"},
        {"0", "0° 0′ 0.000″"},
        {"-122.0312", "-122° -1′ -52.320″"},
        {"40.7484", "40° 44′ 54.240″"},
        {"3.5", "3° 30′ 0.000″"},
        {"abc", "0° 0′ 0.000″"},
        // Seconds that would round to 60.000 carry into the minutes (and degrees).
        {"58.4", "58° 24′ 0.000″"},
        {"12.9999999", "13° 0′ 0.000″"},
        {"-58.4", "-58° -24′ 0.000″"},
        {"-0.5", "0° -30′ 0.000″"},
        // A damaged file's value beyond what an int holds.
        {"128849018880.5", "128849018880° 30′ 0.000″"},
    };
    for (const auto& [input, text] : cases)
        EXPECT_EQ(ValueManager::stringWithCoordinateString(QString::fromUtf8(input)),
                  QString::fromUtf8(text))
            << input;
}

// Below one second the text is built from the reciprocal; above it the seconds are truncated, so
// 2.5 gives 2s. Null and negative input gives a dash, and so does ",004", because a comma starts
// no number.
TEST(ValueManager, ExposureTimes) {
    EXPECT_EQ(ValueManager::exposureTime(0.008), QStringLiteral("1/125s"));
    EXPECT_EQ(ValueManager::exposureTime(2.5), QStringLiteral("2s"));
    EXPECT_EQ(ValueManager::exposureTime(30), QStringLiteral("30s"));
    EXPECT_EQ(ValueManager::exposureTime(QStringLiteral(",004")), QStringLiteral("-"));
    EXPECT_EQ(ValueManager::exposureTime(QVariant()), QStringLiteral("-"));
    EXPECT_EQ(ValueManager::exposureTime(-1), QStringLiteral("-"));
    EXPECT_EQ(ValueManager::exposureTime(1.0 / 3.0), QStringLiteral("1/3s"));
}

TEST(ValueManager, NamesAndPlainText) {
    EXPECT_EQ(ValueManager::getName(QStringLiteral("{GPS}")), QStringLiteral("GPS"));
    EXPECT_EQ(ValueManager::getName(QStringLiteral("{Exif}")), QStringLiteral("Exif"));
    EXPECT_EQ(ValueManager::plainText(0.008), QStringLiteral("0.008"));
    EXPECT_EQ(ValueManager::plainText(1.8), QStringLiteral("1.8"));
    EXPECT_EQ(ValueManager::plainText(2.0), QStringLiteral("2"));
    EXPECT_EQ(ValueManager::plainText(qlonglong(4032)), QStringLiteral("4032"));
    EXPECT_EQ(ValueManager::plainText(-122.0312), QStringLiteral("-122.0312"));
    EXPECT_EQ(ValueManager::plainText(true), QStringLiteral("1"));
    EXPECT_EQ(ValueManager::plainText(QByteArray("\x01\xff", 2)), QStringLiteral("2 bytes"));
    EXPECT_EQ(ValueManager::plainText(QByteArray(582, '\x0a')), QStringLiteral("582 bytes"));
    // Lists of every kind of element, integers of both widths among them.
    const QVariantList mixed{qlonglong(-9000000000LL), -5,   2.5,
                             QStringLiteral("x"),      true, QVariantList{1, 2}};
    // -9000000000 does not fit in 32 bits, so narrowing the qlonglong would show here.
    EXPECT_EQ(ValueManager::plainText(mixed),
              QStringLiteral("(-9000000000, -5, 2.5, x, 1, (1, 2))"));
    EXPECT_EQ(ValueManager::joinedText(QVariantList{0, 2, 3}, QStringLiteral(".")),
              QStringLiteral("0.2.3"));
    EXPECT_EQ(ValueManager::joinedText(QVariantList(), QStringLiteral(", ")), QString());
    // Number texts are kept once made: asking again gives the same text.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(ValueManager::numberText(0.5), QStringLiteral(".5"));
        EXPECT_EQ(ValueManager::numberText(-0.0125), QStringLiteral("-.0125"));
    }
}

TEST(ValueManager, DatesFollowTheLocalTimeZone) {
    // The formatters use the process's time zone; pin it for the test.
    setenv("TZ", "Asia/Shanghai", 1);
    // setenv() only changes the environment; tzset() makes the C library read the zone again
    // before the first date is converted.
    tzset();
    const QDateTime parsed =
        ValueManager::dateWithString2(QStringLiteral("2019-05-01T10:00:00+0800"));
    ASSERT_TRUE(parsed.isValid());
    // 10:00 at +0800 is 02:00 UTC, which is 1556676000 seconds after the epoch.
    EXPECT_EQ(parsed.toSecsSinceEpoch(), 1556676000);
    EXPECT_FALSE(ValueManager::dateWithString2(QStringLiteral("2019:05:01 10:00:00")).isValid());
    EXPECT_FALSE(ValueManager::dateWithString2(QString()).isValid());
    EXPECT_FALSE(
        ValueManager::dateWithString2(QStringLiteral("2019-05-01T10:00:00+0800junk")).isValid());

    // Starting from UTC proves the conversion: 02:00 UTC must come out as 10:00 in the pinned
    // zone.
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(1556676000, Qt::UTC);
    EXPECT_EQ(ValueManager::dateTextWithDate(utc), QStringLiteral("2019:05:01 10:00:00"));
    EXPECT_EQ(ValueManager::dateTextWithDate3(utc), QStringLiteral("2019-05-01T10:00:00+0800"));
    EXPECT_EQ(ValueManager::dateTextWithDate(QDateTime()), QString());
}

} // namespace
