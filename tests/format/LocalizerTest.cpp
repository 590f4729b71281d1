#include "format/Localizer.h"
#include "TestApp.h"
#include "format/CodeTable.h"
#include "metadata/private/PhotoKeys.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// Keys the pages, the share flows and the windows show besides the property keys.
QStringList uiKeys() {
    QStringList keys;
    for (const char* key :
         {// Section titles as the pages show them, and the Common section.
          "Common", "GPS", "Exif", "ExifAux", "TIFF", "PNG", "JFIF", "IPTC", "CIFF", "MakerCanon",
          "MakerNikon", "8BIM",
          // GPS rows.
          "GPSVersion", "Latitude", "Longitude", "Altitude", "AltitudeRef", "Satellites", "Status",
          "MeasureMode", "DOP", "Speed", "SpeedRef", "ImgDirection", "ImgDirectionRef",
          "DestBearing", "DestBearingRef", "Track", "TrackRef", "MapDatum", "DestLatitude",
          "DestLongitude", "HPositioningError", "DestDistance", "ProcessingMethod",
          "AreaInformation", "Differential", "DateStamp", "TimeStamp", "LatitudeRef",
          "LongitudeRef",
          // Video rows.
          "title", "creator", "publisher", "contributor", "creationDate", "format", "language",
          "relation", "location", "copyrights", "albumName", "author", "artist", "artwork", "make",
          "model", "software",
          // Page, share and window texts.
          "FPSTitle", "ExifNoData", "Unknown", "FileSize", "VideoSize", "TimeLength", "ShareTitle",
          "Lumivant", "SafeShare", "ShareImageExif", "ShareImageNoExif", "CopyEXIF", "Cancel",
          "SuccessCopy", "Done", "Share", "OpenApp", "Play", "Close", "DropHint", "OpenFiles",
          "Loading", "Address", "SaveCopy", "OpenWith", "ShowInFolder", "SendByEmail", "CopyFile"})
        keys << QString::fromLatin1(key);
    // The code-table entries that are localization keys.
    const CodeTable table = CodeTable::bundled();
    for (const char* coded : {"WhiteBalance", "ExposureMode", "ExposureProgram"})
        for (const QVariant& entry : table.root().value(QString::fromLatin1(coded)).toMap())
            keys << entry.toString();
    return keys;
}

// Each table is complete: every key the pages show has a text of its own in it.
TEST(Localizer, EveryShownKeyHasATextInEachLanguage) {
    ensureTestApp();
    const QStringList keys = PhotoKeys::all() + uiKeys();
    for (const char* language : {"en", "de"}) {
        QTranslator table;
        ASSERT_TRUE(table.load(QStringLiteral(":/i18n/lumivant_") + QLatin1String(language)))
            << language;
        for (const QString& key : keys) {
            const QString text = table.translate("Localizable", key.toUtf8().constData());
            EXPECT_FALSE(text.isEmpty()) << language << " has no text for " << key.toStdString();
        }
    }
}

// The share text fills the product name and the store link into the two placeholders.
TEST(Localizer, ShareTitleKeepsBothPlaceholders) {
    ensureTestApp();
    for (const char* language : {"en", "de"}) {
        QTranslator table;
        ASSERT_TRUE(table.load(QStringLiteral(":/i18n/lumivant_") + QLatin1String(language)));
        const QString format = table.translate("Localizable", "ShareTitle");
        const QString text = format.arg(QStringLiteral("<product>"), QStringLiteral("<link>"));
        EXPECT_TRUE(text.contains(QStringLiteral("<product>")) &&
                    text.contains(QStringLiteral("<link>")))
            << language << ": " << format.toStdString();
    }
}

TEST(Localizer, KeyWithoutTextShowsItself) {
    ensureTestApp();
    Localizer::install(QStringLiteral("de"));
    EXPECT_EQ(Localizer::text(QStringLiteral("NoSuchKey-42")), QStringLiteral("NoSuchKey-42"));
    EXPECT_EQ(Localizer::text(QStringLiteral("Common")), QStringLiteral("Allgemein"));
}

// Texts are kept once looked up, yet a table installed later is what they come from.
TEST(Localizer, TextsFollowTheTableInstalledLast) {
    ensureTestApp();
    Localizer::install(QStringLiteral("de"));
    EXPECT_EQ(Localizer::text(QStringLiteral("Common")), QStringLiteral("Allgemein"));
    Localizer::install(QStringLiteral("en"));
    EXPECT_EQ(Localizer::text(QStringLiteral("Common")), QStringLiteral("Common"));
    Localizer::install(QStringLiteral("de"));
    EXPECT_EQ(Localizer::text(QStringLiteral("Common")), QStringLiteral("Allgemein"));
}

} // namespace
