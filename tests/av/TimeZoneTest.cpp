// Dates show in the process time zone, which must be set before the first date is formatted:
// this binary runs in UTC+8 from its start.
#include "TestApp.h"
#include "av/THMetadata.h"
#include "platform/AVFoundationKeys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {
// The initializer runs as this file's static data is set up, so TZ is replaced (the 1 overwrites
// an inherited value) and tzset() makes the C library reread it before the test body formats
// anything. The value itself is constantly true; the test asserts it first to tie itself to that
// setup.
const bool kInChina = [] {
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    return true;
}();
} // namespace

TEST(THMetadataTimeZoneTest, PhoneMetadataGivesFiveRowsInTheDeviceTimeZone) {
    ASSERT_TRUE(kInChina);
    ensureTestApp();
    THMetadata metadata;
    // The item's own key doubles as the key it is filed under.
    auto add = [&metadata](const QString& key, const char* value) {
        metadata.addMetadataItem(
            AVMetadataItem(key, AVMetadataKeySpaceCommon, key, QString::fromLatin1(value)), key);
    };
    add(AVMetadataCommonKeyMake, "Lumen");
    add(AVMetadataCommonKeyModel, "Lumen Pocket 11");
    add(AVMetadataCommonKeySoftware, "12.1.2");
    // 10:00 at +0800 is 02:00 UTC, so a process left in UTC would show another hour.
    add(AVMetadataCommonKeyCreationDate, "2019-05-01T10:00:00+0800");
    add(AVMetadataCommonKeyLocation, "+37.3318-122.0312+010.000/");

    // QMap sorts by title, so the expected keys are alphabetical and the order of dataList() plays
    // no part.
    QMap<QString, QVariant> rows;
    for (const SectionValue& row : metadata.dataList())
        rows.insert(row.title(), row.value());
    EXPECT_EQ(rows.keys(), (QStringList{QStringLiteral("creationDate"), QStringLiteral("location"),
                                        QStringLiteral("make"), QStringLiteral("model"),
                                        QStringLiteral("software")}));
    EXPECT_EQ(rows.value(QStringLiteral("creationDate")).toString(),
              QStringLiteral("2019:05:01 10:00:00"));
    const QVariantMap location = rows.value(QStringLiteral("location")).toMap();
    EXPECT_EQ(location.value(QStringLiteral("Latitude")).toDouble(), 37.3318);
    EXPECT_EQ(location.value(QStringLiteral("Longitude")).toDouble(), -122.0312);
}
