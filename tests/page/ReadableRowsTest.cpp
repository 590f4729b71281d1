// What encoded values mean, as the rows of real camera files show it beside the stored value.
#include "TestApp.h"
#include "format/Localizer.h"
#include "page/ImagePageBuilder.h"
#include "page/PageText.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

PageModel modelOf(const QString& relative) {
    PageRequest request;
    request.url =
        QUrl::fromLocalFile(QDir(QStringLiteral(LUMIVANT_SHARED_CORPUS)).filePath(relative));
    request.withPicture = false;
    return ImagePageBuilder::build(request).model;
}

const PageRow* rowOf(const PageModel& model, const QString& section, const QString& key) {
    for (const PageSection& s : model.sections)
        if (s.title == section || (section.isEmpty() && !s.title.startsWith(QLatin1Char('{'))))
            for (const PageRow& row : s.rows)
                if (row.key == key)
                    return &row;
    return nullptr;
}

struct Case {
    const char* file;
    const char* section; // "" for the common fields
    const char* key;
    const char* value;    // as stored and shown before
    const char* readable; // what it means
};

const char* const kS40 = "ianare_exif-samples/jpg/Canon_PowerShot_S40.jpg";
const char* const kD70 = "exiftool_exiftool/t/images/NikonD70.jpg";
const char* const kApple = "exiftool_exiftool/t/images/Apple.jpg";

// Values from the files, meanings as the standards (and ExifTool) give them.
const Case kCases[] = {
    // APEX: aperture, maximum aperture, shutter speed, brightness and exposure bias.
    {kS40, "{Exif}", "ApertureValue", "4.65625", "f/5.0"},
    {kApple, "{Exif}", "ApertureValue", "1.695994", "f/1.8"},
    {"exiftool_exiftool/t/images/Canon.jpg", "{Exif}", "ApertureValue", "7.614716", "f/14.0"},
    {kS40, "{Exif}", "MaxApertureValue", "2.970856", "f/2.8"},
    {"exiftool_exiftool/t/images/Canon.jpg", "{Exif}", "MaxApertureValue", "4.339844", "f/4.5"},
    {"exiftool_exiftool/t/images/DNG.dng", "{Exif}", "MaxApertureValue", "4", "f/4.0"},
    {kS40, "{Exif}", "ShutterSpeedValue", "8.96875", "1/501 s"},
    {kApple, "{Exif}", "ShutterSpeedValue", "4.324094", "1/20 s"},
    {"exiftool_exiftool/t/images/Canon1DmkIII.jpg", "{Exif}", "ShutterSpeedValue", "7", "1/128 s"},
    {kApple, "{Exif}", "BrightnessValue", "2.846552", "+2.85 EV"},
    {"exiftool_exiftool/t/images/FujiFilm.jpg", "{Exif}", "BrightnessValue", "2", "+2 EV"},
    {"exiftool_exiftool/t/images/FujiFilm.raf", "{Exif}", "BrightnessValue", "8.41", "+8.41 EV"},
    {"exiftool_exiftool/t/images/GPS.jpg", "{Exif}", "ExposureBiasValue", "-.65 ev", "-2/3 EV"},
    {"exiftool_exiftool/t/images/Pentax.jpg", "{Exif}", "ExposureBiasValue", ".7 ev", "+0.7 EV"},
    {"ianare_exif-samples/jpg/hdr/iphone_hdr_NO.jpg", "{Exif}", "ExposureBiasValue", "1.32643 ev",
     "+1 1/3 EV"},
    // Versions, data blocks, lenses, distances, rounded numbers.
    {kS40, "{Exif}", "ExifVersion", "2, 2", "2.2"},
    {kS40, "{Exif}", "FlashPixVersion", "1, 0", "1.0"},
    {kS40, "{JFIF}", "JFIFVersion", "1, 0, 1", "1.01"},
    {"exiftool_exiftool/t/images/Google.jpg", "{GPS}", "GPSVersion", "2, 2, 0, 0", "2.2.0.0"},
    {kS40, "{Exif}", "MakerNote", "450 bytes", ""},
    {kD70, "{Exif}", "CFAPattern", "8 bytes", "[Blue,Green][Green,Red]"},
    {kS40, "{Exif}", "ComponentsConfiguration", "1, 2, 3, 0", "YCbCr"},
    {kS40, "{Exif}", "FocalLength", "21.3125 mm", "21.3 mm"},
    {kS40, "{Exif}", "LensInfo", "7.09375, 21.3125, 0, 0", "7.1\u201321.3 mm"},
    {kApple, "{Exif}", "LensSpecification", "3.99, 3.99, 1.8, 1.8", "4 mm f/1.8"},
    {"ianare_exif-samples/jpg/exif-org/canon-ixus.jpg", "{Exif}", "SubjectDistance", "3.75",
     "3.75 m"},
    // Enumerated fields: the reader's words, our tables, and codes no table knows.
    {kS40, "", "HasAlpha", "0", "No"},
    {kS40, "{Exif}", "FocusMode", "4", "Single"},
    {"ianare_exif-samples/jpg/hdr/iphone_hdr_YES.jpg", "{Exif}", "CustomRendered",
     "HDR (original saved)", ""},
    {"python-pillow_Pillow/Tests/images/exif_gps.jpg", "{Exif}", "Sharpness", "65535",
     "unknown code"},
    {"python-pillow_Pillow/Tests/images/exif_gps.jpg", "{TIFF}", "ResolutionUnit", "65535",
     "unknown code"},
    {"exiftool_exiftool/t/images/GPS.jpg", "{IPTC}", "Urgency", "5", "normal urgency"},
    // Maker notes in their real units.
    {kS40, "{MakerCanon}", "MaxAperture", "149", "f/5.0"},
    {kS40, "{MakerCanon}", "MinAperture", "192", "f/8.0"},
    {kS40, "{MakerCanon}", "UniqueModelID", "891328", "PowerShot S40"},
    {kS40, "{MakerCanon}", "WhiteBalanceIndex", "0", "Auto"},
    {"exiftool_exiftool/t/images/Canon1DmkIII.jpg", "{MakerCanon}", "CameraTemperatur", "154",
     "26 \u00b0C"},
    {"exiftool_exiftool/t/images/Canon1DmkIII.jpg", "{MakerCanon}", "FocusDistanceUpper", "219",
     "2.19 m"},
    {kD70, "{Exif}", "LensID", "127", "Nikon AF-S DX Zoom-Nikkor 18-70mm f/3.5-4.5G IF-ED"},
    {"python-pillow_Pillow/Tests/images/xmp_test.jpg", "{Exif}", "LensID", "53",
     "EF-S18-55mm f/3.5-5.6 III"},
    {kD70, "{MakerNikon}", "LensType", "6", "D G"},
    {kD70, "{MakerNikon}", "ShootingMode", "1", "Continuous"},
    {kD70, "{MakerNikon}", "ISOSetting", "0, 200", "200"},
};

} // namespace

TEST(ReadableRows, EncodedValuesSayWhatTheyMean) {
    ensureTestApp();
    Localizer::install(QStringLiteral("en"));
    for (const Case& c : kCases) {
        const PageModel model = modelOf(QString::fromUtf8(c.file));
        const PageRow* row = rowOf(model, QString::fromUtf8(c.section), QString::fromUtf8(c.key));
        ASSERT_NE(row, nullptr) << c.file << " " << c.key;
        EXPECT_EQ(row->value.toStdString(), c.value) << c.file << " " << c.key;
        EXPECT_EQ(row->readable.toStdString(), c.readable) << c.file << " " << c.key;
    }
}

TEST(ReadableRows, ShownAfterTheValueTranslatedAndKeptApartInJson) {
    ensureTestApp();
    const auto s40 = [] { return modelOf(QString::fromUtf8(kS40)); };
    Localizer::install(QStringLiteral("en"));
    PageModel model = s40();
    const PageRow* aperture =
        rowOf(model, QStringLiteral("{Exif}"), QStringLiteral("ApertureValue"));
    ASSERT_NE(aperture, nullptr);
    EXPECT_EQ(aperture->shownValue(), QStringLiteral("4.65625 \u2014 f/5.0"));
    EXPECT_TRUE(PageText::text(model).contains(QStringLiteral("4.65625 \u2014 f/5.0\n")));
    // The JSON keeps the stored value and says what it means under a key of its own; the
    // copied text is the file's values alone.
    const QByteArray json = QJsonDocument(PageText::json(model)).toJson(QJsonDocument::Compact);
    EXPECT_TRUE(json.contains(
        R"("key":"ApertureValue","readable":"f/5.0","title":"Aperture value","value":"4.65625")"))
        << json.constData();
    EXPECT_FALSE(PageText::copyText(model).contains(QStringLiteral("f/5.0")));
    // A Canon compact records no camera temperature (its slot holds 0): no row for it.
    EXPECT_EQ(rowOf(model, QStringLiteral("{MakerCanon}"), QStringLiteral("CameraTemperatur")),
              nullptr);
    // Width × height, as the video page writes it.
    EXPECT_TRUE(model.sizeText.startsWith(QStringLiteral("480 \u00d7 360 ")))
        << model.sizeText.toStdString();

    // In German: our own words from our table, and the reader's words from the reader
    // library's own catalog, which its package installs (English where it is missing).
    Localizer::install(QStringLiteral("de"));
    model = s40();
    EXPECT_EQ(rowOf(model, QString(), QStringLiteral("HasAlpha"))->readable,
              QStringLiteral("Nein"));
    const bool catalog = QFile::exists(QStringLiteral("/usr/share/locale/de/LC_MESSAGES/exiv2.mo"));
    const PageRow* focus = rowOf(model, QStringLiteral("{Exif}"), QStringLiteral("FocusMode"));
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->shownValue(),
              catalog ? QStringLiteral("4 \u2014 Einzel") : QStringLiteral("4 \u2014 Single"));
    Localizer::install(QStringLiteral("en"));
}
