/*
 * Builds photos from hand-written property maps and checks the list of sections that results:
 * which groups appear, in what order, and which rows they hold. Each test makes a fixture with the
 * switches it needs, builds a photo, then compares titles as whole lists, so a missing, extra or
 * misplaced entry fails alike. Values are looked at where their stored type or text matters.
 */
#include "PhotoFixture.h"
#include "TestApp.h"
#include "format/Localizer.h"

#include <gtest/gtest.h>

namespace {

// Both numbers are positive; the reference letters carry the hemisphere, so 73.9857 with "W" lies
// west.
QVariantMap located() {
    return {{QStringLiteral("Latitude"), 40.7484},
            {QStringLiteral("LatitudeRef"), QStringLiteral("N")},
            {QStringLiteral("Longitude"), 73.9857},
            {QStringLiteral("LongitudeRef"), QStringLiteral("W")}};
}

QStringList rowTitles(const SectionValue& section) {
    return PhotoFixture::titles(section.getList());
}

// Returns the first match, or null. The pointer leads into the list's own storage and must not
// outlive it.
const SectionValue* find(const QList<SectionValue>& sections, const QString& title) {
    for (const SectionValue& s : sections)
        if (s.title() == title)
            return &s;
    return nullptr;
}

TEST(Photo, SectionsComeInTheFixedOrder) {
    ensureTestApp();
    const PhotoFixture f;
    const Photo photo = f.build({
        {QStringLiteral("PixelWidth"), 4032},
        {QStringLiteral("PixelHeight"), 3024},
        {QStringLiteral("{JFIF}"), QVariantMap{{QStringLiteral("XDensity"), 72}}},
        {QStringLiteral("{TIFF}"), QVariantMap{{QStringLiteral("Make"), QStringLiteral("Acme")}}},
        {QStringLiteral("{Exif}"), QVariantMap{{QStringLiteral("FNumber"), 1.8}}},
        {QStringLiteral("{GPS}"), located()},
        {QStringLiteral("{GIF}"), QVariantMap{{QStringLiteral("LoopCount"), 0}}},
        {QStringLiteral("{DNG}"), QVariantMap{{QStringLiteral("DNGVersion"), 1}}},
    });
    // A QVariantMap iterates by sorted key, which would put {Exif} before {GPS}, so this order
    // cannot come from the input. {GIF} and {DNG} hold values yet give no section under the
    // default settings.
    EXPECT_EQ(PhotoFixture::titles(photo.allList()),
              (QStringList{QStringLiteral("{GPS}"), Localizer::text(QStringLiteral("Common")),
                           QStringLiteral("{Exif}"), QStringLiteral("{TIFF}"),
                           QStringLiteral("{JFIF}")}));
    EXPECT_EQ(photo.pixelWidth(), 4032);
    EXPECT_EQ(photo.pixelHeight(), 3024);
    // The index is the same for each section, so their order lies in the list alone.
    for (const SectionValue& section : photo.allList()) {
        EXPECT_TRUE(section.expand());
        EXPECT_EQ(section.index(), 1000);
    }
}

TEST(Photo, SwitchesGateSections) {
    ensureTestApp();
    const QVariantMap map{
        {QStringLiteral("PixelWidth"), 10},
        {QStringLiteral("{MakerCanon}"),
         QVariantMap{{QStringLiteral("LensModel"), QStringLiteral("EF50")}}},
        {QStringLiteral("{MakerNikon}"),
         QVariantMap{{QStringLiteral("Quality"), QStringLiteral("FINE")}}},
        {QStringLiteral("{Exif}"), QVariantMap{{QStringLiteral("FNumber"), 2.8}}},
        {QStringLiteral("{ExifAux}"),
         QVariantMap{{QStringLiteral("LensModel"), QStringLiteral("x")}}},
        {QStringLiteral("{CIFF}"), QVariantMap{{QStringLiteral("OwnerName"), QStringLiteral("o")}}},
        {QStringLiteral("{8BIM}"), QVariantMap{{QStringLiteral("Version"), 1}}},
    };
    const QString common = Localizer::text(QStringLiteral("Common"));
    // An initializer_list only points at its elements. They live as long as the cases array
    // because it is brace-initialized directly; copying these structs into a longer-lived
    // container would leave the pointers dangling.
    struct Case {
        std::initializer_list<std::pair<const char*, bool>> switches;
        QStringList titles;
    };
    // The defaults leave out {CIFF} and {8BIM}, which "ciff" and "imb" bring in. "exif" and
    // "cramer" off remove {Exif} and both maker sections, leaving Common. {ExifAux} never shows as
    // a section of its own, and Nikon precedes Canon although the map's key order is the reverse.
    const Case cases[] = {
        {{},
         {common, QStringLiteral("{MakerNikon}"), QStringLiteral("{MakerCanon}"),
          QStringLiteral("{Exif}")}},
        {{{"exif", false}, {"cramer", false}}, {common}},
        {{{"common", false}, {"ciff", true}, {"imb", true}},
         {QStringLiteral("{MakerNikon}"), QStringLiteral("{MakerCanon}"), QStringLiteral("{Exif}"),
          QStringLiteral("{CIFF}"), QStringLiteral("{8BIM}")}},
    };
    for (const Case& c : cases) {
        // A new fixture for each case has its own settings file, so no switch carries over from
        // the case before.
        const PhotoFixture f(c.switches);
        EXPECT_EQ(PhotoFixture::titles(f.build(map).allList()), c.titles);
    }
    // With only the top-level fields and Common off there is nothing to show.
    const PhotoFixture off({{"common", false}});
    EXPECT_TRUE(off.build({{QStringLiteral("PixelWidth"), 10}}).allList().isEmpty());
}

TEST(Photo, RowsAreSortedByCodeUnitsAndAuxRowsFollow) {
    ensureTestApp();
    const PhotoFixture f;
    const Photo photo = f.build({
        {QStringLiteral("{TIFF}"), QVariantMap{{QStringLiteral("Model"), QStringLiteral("m")},
                                               {QStringLiteral("Make"), QStringLiteral("k")},
                                               {QStringLiteral("DateTime"), QStringLiteral("d")}}},
        {QStringLiteral("{Exif}"), QVariantMap{{QStringLiteral("Flash"), 0},
                                               {QStringLiteral("FNumber"), 1.8},
                                               {QStringLiteral("WhiteBalance"), 0},
                                               {QStringLiteral("ISOSpeedLatitudeyyy"), 1},
                                               {QStringLiteral("ISOSpeed"), 1}}},
        {QStringLiteral("{ExifAux}"),
         QVariantMap{{QStringLiteral("FocusMode"), QStringLiteral("AF-S")},
                     {QStringLiteral("LensModel"), QStringLiteral("L")}}},
    });
    EXPECT_EQ(rowTitles(*find(photo.allList(), QStringLiteral("{TIFF}"))),
              (QStringList{"DateTime", "Make", "Model"}));
    // Upper case sorts before lower case by code unit: "FNumber" precedes "Flash" because N (0x4E)
    // is below l (0x6C), where an alphabetical order ignoring case would swap them. The two
    // {ExifAux} rows are appended after the sorted {Exif} rows, not merged, so "FocusMode" follows
    // "WhiteBalance".
    EXPECT_EQ(rowTitles(*find(photo.allList(), QStringLiteral("{Exif}"))),
              (QStringList{"FNumber", "Flash", "ISOSpeed", "ISOSpeedLatitudeyyy", "WhiteBalance",
                           "FocusMode", "LensModel"}));
}

TEST(Photo, SectionRowsAndValues) {
    ensureTestApp();
    const PhotoFixture f({{"exif", false}});
    const Photo photo = f.build({
        {QStringLiteral("{Exif}"), QVariantMap{{QStringLiteral("FNumber"), 1.8}}},
        {QStringLiteral("{ExifAux}"),
         QVariantMap{{QStringLiteral("LensModel"), QStringLiteral("L")}}},
        {QStringLiteral("{MakerCanon}"),
         QVariantMap{{QStringLiteral("LensModel"), QStringLiteral("EF")}}},
        {QStringLiteral("{PNG}"), QVariantMap{{QStringLiteral("Gamma"), 0.45455}}},
        {QStringLiteral("{IPTC}"),
         QVariantMap{
             {QStringLiteral("Category"), QStringLiteral("SPO")},
             {QStringLiteral("Keywords"), QVariantList{QStringLiteral("a"), QStringLiteral("b")}},
             {QStringLiteral("CreatorContactInfo"),
              QVariantMap{{QStringLiteral("CiAdrCity"), QStringLiteral("Berlin")}}}}},
    });
    // exif off: neither the EXIF rows nor the ExifAux rows show anywhere.
    EXPECT_EQ(PhotoFixture::titles(photo.allList()),
              (QStringList{"{MakerCanon}", "{PNG}", "{IPTC}"}));
    // "LensModel" is looked up twice in the Canon list but gives one row.
    EXPECT_EQ(rowTitles(photo.allList().first()), QStringList{"LensModel"});
    // {ExifAux} has a "LensModel" too, with the value "L"; "EF" shows that the row was filled from
    // the Canon group.
    EXPECT_EQ(photo.allList().first().getList().first().value(), QVariant(QStringLiteral("EF")));

    const SectionValue* png = find(photo.allList(), QStringLiteral("{PNG}"));
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(png->getList().size(), 1);
    // The row holds finished text, not the double: 0.45455 loses its leading zero.
    EXPECT_EQ(png->getList().first().value(), QVariant(QStringLiteral(".45455")));

    const SectionValue* iptc = find(photo.allList(), QStringLiteral("{IPTC}"));
    ASSERT_NE(iptc, nullptr);
    // "CiAdrCity" sits inside the "CreatorContactInfo" map but gets a row beside it, and both are
    // sorted with the rest.
    EXPECT_EQ(rowTitles(*iptc),
              (QStringList{"Category", "CiAdrCity", "CreatorContactInfo", "Keywords"}));
    // A list keeps its raw value until it is displayed.
    EXPECT_EQ(iptc->getList().at(3).value().typeId(), QMetaType::QVariantList);
    // Index 2 is "CreatorContactInfo" in the order checked above. It keeps the whole map even
    // though its city also has a row.
    EXPECT_EQ(iptc->getList().at(2).value().typeId(), QMetaType::QVariantMap);
}

TEST(Photo, MissingOrEmptyGroupsMakeNoSection) {
    ensureTestApp();
    const PhotoFixture f;
    // Two ways to end up without rows: a group whose one key yields no row, and a group with no
    // keys at all.
    const Photo photo =
        f.build({{QStringLiteral("{TIFF}"), QVariantMap{{QStringLiteral("NotAKey"), 1}}},
                 {QStringLiteral("{Exif}"), QVariantMap{}}});
    EXPECT_TRUE(photo.allList().isEmpty());
    const Photo empty = f.build({});
    EXPECT_TRUE(empty.allList().isEmpty());
    // Without a location coordinate() still returns a pair of numbers, so test gps() to learn
    // whether there is one.
    EXPECT_EQ(empty.coordinate(), (Coordinate{0, -1.0}));
    EXPECT_FALSE(empty.gps().has_value());
}

} // namespace
