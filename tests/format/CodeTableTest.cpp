/*
 * Checks the two-level lookup, from key to code to value, that CodeTable builds from property-list
 * XML. The first tests parse inline XML, well-formed and broken; the others load the bundled table
 * and check its keys, sample texts, Flash coverage and the form of its entries. Codes are passed
 * as decimal strings, so their spelling matters as much as their number.
 */
#include "format/CodeTable.h"
#include "metadata/private/PhotoKeys.h"

#include <gtest/gtest.h>

#include <string>

TEST(CodeTable, ParsesPropertyList) {
    const CodeTable table = CodeTable::fromPropertyList(R"(<?xml version="1.0"?>
<plist version="1.0"><dict>
  <key>Flash</key><dict><key>0</key><string>No flash</string><key>-1</key><integer>7</integer></dict>
  <key>Other</key><array><true/><real>1.5</real></array>
</dict></plist>)");
    EXPECT_EQ(table.entry(QStringLiteral("Flash"), QStringLiteral("0")),
              QVariant(QStringLiteral("No flash")));
    EXPECT_EQ(table.entry(QStringLiteral("Flash"), QStringLiteral("-1")).toInt(), 7);
    EXPECT_FALSE(table.entry(QStringLiteral("Flash"), QStringLiteral("1")).isValid());
    // "Other" holds an array, so "0" is not taken as an index into it, yet hasTable() still
    // reports the key.
    EXPECT_FALSE(table.entry(QStringLiteral("Other"), QStringLiteral("0")).isValid());
    EXPECT_TRUE(table.hasTable(QStringLiteral("Other")));
}

TEST(CodeTable, MalformedInputGivesEmptyTable) {
    // Empty input, an unknown element, a cut-off document and a root that is no dict. The second
    // has a readable key before the bad element, and even that must not be kept.
    for (const char* xml : {"", "<plist><dict><key>a</key><bogus/></dict></plist>", "<dict><key>",
                            "<plist><array></array></plist>"}) {
        SCOPED_TRACE(xml);
        EXPECT_TRUE(CodeTable::fromPropertyList(xml).isEmpty());
    }
}

TEST(CodeTable, BundledTableCoversTheCodedKeys) {
    const CodeTable table = CodeTable::bundled();
    for (const char* key :
         {"ExposureProgram",  "MeteringMode",     "LightSource",     "Flash",
          "SensingMethod",    "SceneCaptureType", "ExposureMode",    "WhiteBalance",
          "GainControl",      "Contrast",         "Saturation",      "Sharpness",
          "SubjectDistRange", "CustomRendered",   "ColorSpace",      "FocalPlaneResolutionUnit",
          "ResolutionUnit",   "Orientation",      "Compression",     "PhotometricInterpretation",
          "FileSource",       "SceneType",        "SensitivityType", "AltitudeRef",
          "Differential",     "MeasureMode",      "DensityUnit",     "InterlaceType",
          "sRGBIntent",       "YCbCrPositioning"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(table.hasTable(QString::fromLatin1(key)));
    }
    // Letter-coded values would all read as code 0, so those keys must have no table.
    for (const char* key : {"Status", "LatitudeRef", "LongitudeRef", "SpeedRef", "ImgDirectionRef",
                            "DestBearingRef", "TrackRef", "ImageOrientation"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(table.hasTable(QString::fromLatin1(key)));
    }

    struct Case {
        const char* key;
        const char* code;
        const char* text;
    };
    // The Flash codes are bit fields: 73 is 0x49, with bit 0 (fired), bits 3-4 at 01 (on) and bit
    // 6 (red-eye) set; 95 is 0x5F, with bits 1-2 at 11 (return detected) and bits 3-4 at 11
    // (auto). The last three rows expect localization keys, not display texts.
    const Case cases[] = {
        {"Flash", "0", "No flash"},
        {"Flash", "16", "Off, did not fire"},
        {"Flash", "24", "Auto, did not fire"},
        {"Flash", "25", "Auto, fired"},
        {"Flash", "32", "No flash function"},
        {"Flash", "73", "On, fired, red-eye reduction"},
        {"Flash", "95", "Auto, fired, red-eye reduction, return detected"},
        {"Orientation", "1", "Horizontal (normal)"},
        {"Orientation", "6", "Rotate 90 CW"},
        {"Orientation", "8", "Rotate 270 CW"},
        {"ColorSpace", "1", "sRGB"},
        {"ColorSpace", "65535", "Uncalibrated"},
        {"MeasureMode", "3", "3-dimensional measurement"},
        {"ResolutionUnit", "2", "Inches"},
        {"LightSource", "255", "Other light source"},
        {"WhiteBalance", "0", "WhiteBalanceAuto"},
        {"ExposureMode", "1", "ExposureModeManual"},
        {"ExposureProgram", "3", "ExposureProgramAperturePriority"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.code);
        EXPECT_EQ(table.entry(QString::fromLatin1(c.key), QString::fromLatin1(c.code)).toString(),
                  QString::fromUtf8(c.text));
    }
}

// Each Flash value that uses no reserved bit pattern has a text: bit 1-2 value 01 is reserved.
TEST(CodeTable, FlashCoversEveryCombinationWithFlashFunction) {
    const CodeTable table = CodeTable::bundled();
    // 0x5F is bit 6 plus the five lowest bits, the highest code below 0x80 with bit 5 clear. The
    // skips leave 48 codes to check.
    for (int code = 0; code <= 0x5F; ++code) {
        // Code 3 gives (3 >> 1) & 3 = 1 and is skipped; code 5 gives 2 and is checked.
        const bool reservedReturn = ((code >> 1) & 0x3) == 1;
        const bool noFlashFunction = code & 0x20;
        if (reservedReturn || noFlashFunction)
            continue;
        SCOPED_TRACE(code);
        EXPECT_FALSE(
            table.entry(QStringLiteral("Flash"), QString::number(code)).toString().isEmpty());
    }
}

// Every entry is a non-empty text and every code the decimal text "%d" prints.
TEST(CodeTable, BundledEntriesAreTextsUnderDecimalCodes) {
    const CodeTable table = CodeTable::bundled();
    // With an empty table the loop below would pass without checking anything.
    ASSERT_FALSE(table.isEmpty());
    for (auto key = table.root().cbegin(); key != table.root().cend(); ++key) {
        SCOPED_TRACE(key.key().toStdString());
        ASSERT_EQ(key->typeId(), QMetaType::QVariantMap);
        // A named copy, because toMap() returns by value and both iterators must come from one
        // living map.
        const QVariantMap codes = key->toMap();
        EXPECT_FALSE(codes.isEmpty());
        for (auto entry = codes.cbegin(); entry != codes.cend(); ++entry) {
            bool ok = false;
            const int code = entry.key().toInt(&ok);
            // Converting back catches spellings such as "07", which parses as 7 but would not be
            // found under "7".
            EXPECT_TRUE(ok && QString::number(code) == entry.key()) << entry.key().toStdString();
            // The type is checked as well, since toString() would turn a number into non-empty
            // text too.
            EXPECT_EQ(entry->typeId(), QMetaType::QString);
            EXPECT_FALSE(entry->toString().isEmpty());
        }
    }
}
