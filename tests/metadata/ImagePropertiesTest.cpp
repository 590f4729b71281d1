/*
 * Sends a property map through JSON text and back and checks that types return as well as
 * contents. Text that does not hold a JSON object must give empty properties and a filled error
 * string. A group counts as present when its value is itself a map.
 */
#include "metadata/ImageProperties.h"

#include <QDateTime>

#include <gtest/gtest.h>

TEST(ImageProperties, JsonKeepsEveryKind) {
    // The byte array needs its explicit length of 3: its first byte is zero and would otherwise
    // end it at once.
    const QVariantMap exif{
        {QStringLiteral("FNumber"), 1.8},
        {QStringLiteral("ExposureBiasValue"), 0.0},
        {QStringLiteral("ISOSpeedRatings"), QVariantList{qlonglong(100)}},
        {QStringLiteral("Flash"), qlonglong(16)},
        {QStringLiteral("MakerNote"), QByteArray("\x00\x01\xfe", 3)},
        {QStringLiteral("DateTimeOriginal"), QStringLiteral("2019:05:01 10:00:00")},
    };
    const ImageProperties original(QVariantMap{
        {QStringLiteral("{Exif}"), exif},
        {QStringLiteral("HasAlpha"), false},
        {QStringLiteral("Stamp"), QDateTime::fromSecsSinceEpoch(1556676000, Qt::UTC)},
    });
    QString error;
    const ImageProperties back = ImageProperties::fromJson(original.toJson(), &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(back, original);
    // QVariant compares numbers of different types by value, so equality alone could accept an
    // integer 0 for 0.0.
    const QVariantMap backExif = back.group(QStringLiteral("{Exif}"));
    EXPECT_EQ(backExif.value(QStringLiteral("ExposureBiasValue")).typeId(), QMetaType::Double);
    EXPECT_EQ(backExif.value(QStringLiteral("Flash")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(back.value(QStringLiteral("HasAlpha")).typeId(), QMetaType::Bool);
    EXPECT_EQ(backExif.value(QStringLiteral("MakerNote")).typeId(), QMetaType::QByteArray);
}

TEST(ImageProperties, MalformedJsonIsAnError) {
    // "[1,2]" is valid JSON, but its top level is an array.
    for (const char* json : {"", "[1,2]", "{\"a\":", "nonsense"}) {
        QString error;
        EXPECT_TRUE(ImageProperties::fromJson(json, &error).isEmpty()) << json;
        EXPECT_FALSE(error.isEmpty()) << json;
    }
}

TEST(ImageProperties, GroupOnlyReturnsMaps) {
    const ImageProperties p(QVariantMap{{QStringLiteral("{GPS}"), QStringLiteral("not a map")}});
    EXPECT_FALSE(p.hasGroup(QStringLiteral("{GPS}")));
    EXPECT_TRUE(p.group(QStringLiteral("{GPS}")).isEmpty());
}
