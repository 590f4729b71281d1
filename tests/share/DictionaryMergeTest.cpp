/*
 * Flattens nested property maps into one text of key:value lines and looks up single values.
 * Groups are opened and their entries sorted in among the plain keys, with a CR LF before each
 * line. The texts are compared whole, so a change in order, separators or escaping shows at once.
 */
#include "share/DictionaryMerge.h"

#include <QDateTime>

#include <gtest/gtest.h>

// No application object, hence no translators: labels are the keys themselves.

TEST(DictionaryMerge, TextIsSortedFlatAndCrLfLed) {
    const QVariantMap map{
        {QStringLiteral("PixelWidth"), 4032},
        {QStringLiteral("{Exif}"),
         QVariantMap{{QStringLiteral("FNumber"), 1.8},
                     {QStringLiteral("ISOSpeedRatings"), QVariantList{25}}}},
    };
    // The text begins with a line break because the break leads each line. A list of one element
    // is written as the element alone, 25.
    EXPECT_EQ(DictionaryMerge::textWithDictionary(map),
              QStringLiteral("\r\nFNumber:1.8\r\nISOSpeedRatings:25\r\nPixelWidth:4032"));
}

TEST(DictionaryMerge, ControlsInKeysAndValuesAreEscapedButTheLineBreaksStay) {
    const QVariantMap map{
        {QStringLiteral("{TIFF}"),
         QVariantMap{{QStringLiteral("Model"), QString::fromUtf16(u"A\x1b[2J\r\nFake:1\u202e")},
                     {QString::fromUtf16(u"Key\x07"),
                      QStringList{QStringLiteral("a\tb"), QStringLiteral("c\x1b")}}}},
    };
    EXPECT_EQ(DictionaryMerge::textWithDictionary(map).toStdString(),
              "\r\nKey\\x07:a\tb, c\\x1b\r\nModel:A\\x1b[2J\\x0d\\x0aFake:1\\u202e");
}

// {MakerApple} is dropped at the top and inside another group. Bytes, dates and empty lists keep
// their key, with nothing after the colon.
TEST(DictionaryMerge, ValueKindsAndSkippedGroups) {
    const QVariantMap map{
        {QStringLiteral("Zoom"), QVariantList{1, 2, 3}},
        {QStringLiteral("sRGBIntent"), 0},
        {QStringLiteral("MakerNote"), QByteArray("\x01\x02", 2)},
        {QStringLiteral("When"), QDateTime::currentDateTime()},
        {QStringLiteral("Empty"), QVariantList()},
        {QStringLiteral("{MakerApple}"), QVariantMap{{QStringLiteral("AAA"), 1}}},
        {QStringLiteral("{Outer}"),
         QVariantMap{{QStringLiteral("{MakerApple}"), QVariantMap{{QStringLiteral("BBB"), 2}}},
                     {QStringLiteral("Inner"), QStringLiteral("x")}}},
    };
    // The sort goes by character code, so the small s of sRGBIntent comes after the capital Z of
    // Zoom.
    EXPECT_EQ(DictionaryMerge::textWithDictionary(map),
              QStringLiteral("\r\nEmpty:\r\nInner:x\r\nMakerNote:\r\nWhen:\r\nZoom:1, 2, 3"
                             "\r\nsRGBIntent:0"));
}

TEST(DictionaryMerge, EmptyInputGivesEmptyText) {
    EXPECT_EQ(DictionaryMerge::textWithDictionary({}), QString());
    // A map whose only entry is a skipped group counts as empty.
    EXPECT_TRUE(DictionaryMerge::listWithDictionary(
                    {{QStringLiteral("{MakerApple}"), QVariantMap{{QStringLiteral("A"), 1}}}})
                    .isEmpty());
}

TEST(DictionaryMerge, SafeLookup) {
    const QVariantMap map{{QStringLiteral("a"), 1}};
    EXPECT_EQ(DictionaryMerge::saveObjectForKey(map, QStringLiteral("a")).toInt(), 1);
    EXPECT_FALSE(DictionaryMerge::saveObjectForKey(map, QStringLiteral("b")).isValid());
    // Looking into something that is not a map gives an invalid QVariant, as a missing key does.
    EXPECT_FALSE(
        DictionaryMerge::saveObjectForKey(QStringLiteral("text"), QStringLiteral("a")).isValid());
    EXPECT_FALSE(DictionaryMerge::saveObjectForKey(QVariant(), QStringLiteral("a")).isValid());
}

TEST(DictionaryMerge, SameKeyInTwoGroupsYieldsOneLine) {
    const QVariantMap map{
        {QStringLiteral("Orientation"), 1},
        {QStringLiteral("{TIFF}"), QVariantMap{{QStringLiteral("Orientation"), 6}}},
    };
    const QString text = DictionaryMerge::textWithDictionary(map);
    EXPECT_EQ(text.count(QStringLiteral("Orientation:")), 1);
    // Groups sort after plain keys ("{" is above the letters), so the group's value wins.
    EXPECT_EQ(text, QStringLiteral("\r\nOrientation:6"));
}
