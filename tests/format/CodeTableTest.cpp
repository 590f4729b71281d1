#include "CodeTable.h"
#include "PhotoKeys.h"

#include <gtest/gtest.h>

TEST(CodeTable, ParsesPropertyList)
{
    const CodeTable table = CodeTable::fromPropertyList(R"(<?xml version="1.0"?>
<plist version="1.0"><dict>
  <key>Flash</key><dict><key>0</key><string>No flash</string><key>-1</key><integer>7</integer></dict>
  <key>Other</key><array><true/><real>1.5</real></array>
</dict></plist>)");
    EXPECT_EQ(table.entry(QStringLiteral("Flash"), QStringLiteral("0")), QVariant(QStringLiteral("No flash")));
    EXPECT_EQ(table.entry(QStringLiteral("Flash"), QStringLiteral("-1")).toInt(), 7);
    EXPECT_FALSE(table.entry(QStringLiteral("Flash"), QStringLiteral("1")).isValid());
    EXPECT_FALSE(table.entry(QStringLiteral("Other"), QStringLiteral("0")).isValid());
    EXPECT_TRUE(table.hasTable(QStringLiteral("Other")));
}

TEST(CodeTable, MalformedInputGivesEmptyTable)
{
    for (const char* xml : {"", "<plist><dict><key>a</key><bogus/></dict></plist>", "<dict><key>",
                            "<plist><array></array></plist>"}) {
        SCOPED_TRACE(xml);
        EXPECT_TRUE(CodeTable::fromPropertyList(xml).isEmpty());
    }
}

TEST(CodeTable, BundledTableCoversTheCodedKeys)
{
    const CodeTable table = CodeTable::bundled();
    for (const char* key :
         {"ExposureProgram", "MeteringMode", "LightSource", "Flash", "SensingMethod",
          "SceneCaptureType", "ExposureMode", "WhiteBalance", "GainControl", "Contrast",
          "Saturation", "Sharpness", "SubjectDistRange", "CustomRendered", "ColorSpace",
          "FocalPlaneResolutionUnit", "ResolutionUnit", "Orientation", "Compression",
          "PhotometricInterpretation", "FileSource", "SceneType", "SensitivityType"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(table.hasTable(QString::fromLatin1(key)));
    }
    EXPECT_EQ(table.entry(QStringLiteral("Flash"), QStringLiteral("16")).toString(),
              QStringLiteral("Off, did not fire"));
    EXPECT_EQ(table.entry(QStringLiteral("Orientation"), QStringLiteral("6")).toString(),
              QStringLiteral("Rotate 90 CW"));
}
