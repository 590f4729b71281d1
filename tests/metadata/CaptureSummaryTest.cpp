/*
 * Builds image properties from {Exif} and {TIFF} maps in memory, so no picture file is needed, and
 * checks the display texts that CaptureSummary makes of them. One test gives usable values, the
 * other zero, empty, absent or oddly typed ones, to fix what is shown in their place.
 */
#include "metadata/CaptureSummary.h"
#include "TestApp.h"
#include "format/Localizer.h"

#include <gtest/gtest.h>

namespace {

ImageProperties props(const QVariantMap& exif, const QVariantMap& tiff = {}) {
    return ImageProperties({{QStringLiteral("{Exif}"), exif}, {QStringLiteral("{TIFF}"), tiff}});
}

TEST(CaptureSummary, Texts) {
    ensureTestApp();
    const CaptureSummary s = CaptureSummary::fromProperties(
        props({{QStringLiteral("FNumber"), 1.8},
               {QStringLiteral("ExposureTime"), 0.008},
               {QStringLiteral("ISOSpeedRatings"), QVariantList{100}},
               {QStringLiteral("FocalLenIn35mmFilm"), 26},
               {QStringLiteral("FocalLength"), 4.25},
               {QStringLiteral("DateTimeDigitized"), QStringLiteral("2019:05:01 10:00:00")}},
              {{QStringLiteral("Model"), QStringLiteral("Pixel 7")}}));
    EXPECT_FALSE(s.noData);
    EXPECT_EQ(s.aperture, QStringLiteral("f/1.8"));
    // A time below one second is shown as a fraction: 1 / 0.008 = 125.
    EXPECT_EQ(s.exposure, QStringLiteral("1/125s"));
    EXPECT_EQ(s.iso, QStringLiteral("ISO 100"));
    // The 35 mm equivalent is shown, not the real focal length of 4.25.
    EXPECT_EQ(s.focalLength, QStringLiteral("26 mm"));
    EXPECT_EQ(s.model, QStringLiteral("Pixel 7"));
    EXPECT_EQ(s.time, QStringLiteral("2019:05:01 10:00:00"));
}

TEST(CaptureSummary, MissingValues) {
    ensureTestApp();
    const CaptureSummary s = CaptureSummary::fromProperties(
        props({{QStringLiteral("FNumber"), 0},
               {QStringLiteral("ExposureTime"), 0.5},
               {QStringLiteral("ISOSpeedRatings"), QVariantList{100, 200}},
               {QStringLiteral("DateTimeOriginal"), QString()},
               {QStringLiteral("DateTimeDigitized"), QStringLiteral("2020:01:01 00:00:00")}},
              {{QStringLiteral("Model"), QString()}}));
    // An aperture of 0 counts as missing and gives the dash.
    EXPECT_EQ(s.aperture, QStringLiteral("-"));
    // Several ISO values are joined with a dot.
    EXPECT_EQ(s.iso, QStringLiteral("ISO 100.200"));
    EXPECT_EQ(s.focalLength, QStringLiteral("-"));
    EXPECT_EQ(s.model, Localizer::text(QStringLiteral("Unknown")));
    // An empty original time is passed over like an absent one, and the digitized time is used.
    EXPECT_EQ(s.time, QStringLiteral("2020:01:01 00:00:00"));

    const CaptureSummary none =
        CaptureSummary::fromProperties(props({{QStringLiteral("FocalLenIn35mmFilm"), 26}}));
    // The 35 mm focal length alone does not count as capture data.
    EXPECT_TRUE(none.noData);
    const CaptureSummary notArray =
        CaptureSummary::fromProperties(props({{QStringLiteral("ISOSpeedRatings"), 100}}));
    // The ISO value must be a list; a bare number gives the dash.
    EXPECT_EQ(notArray.iso, QStringLiteral("-"));
}

} // namespace
