/*
 * Builds photos from {GPS} property maps and checks the three things made of them: the signed
 * coordinate, the answer to whether there is a location, and the rows shown to the user. The
 * stored form is a magnitude with a hemisphere letter, the coordinate a signed number, and the
 * tests cover both directions between them. Rows are reduced to pairs of title and text, so that a
 * failure prints something readable. Tests that build a photo call ensureTestApp first; those that
 * use only the static functions of Photo do not.
 */
#include "PhotoFixture.h"
#include "TestApp.h"

#include <gtest/gtest.h>

namespace {

QVariantMap withGps(const QVariantMap& gps) {
    return {{QStringLiteral("{GPS}"), gps}};
}

// The comparison and the stream operator are what gtest needs to compare rows and to print both
// texts when they differ.
struct RowText {
    QString title;
    QString value;
    friend bool operator==(const RowText&, const RowText&) = default;
    friend std::ostream& operator<<(std::ostream& os, const RowText& r) {
        return os << r.title.toStdString() << "=" << r.value.toStdString();
    }
};

// Looks only at the first section, and only if it is {GPS}. Otherwise the result is empty, so
// callers check the size before they index.
std::vector<RowText> gpsRows(const Photo& photo) {
    std::vector<RowText> rows;
    if (photo.allList().isEmpty() || photo.allList().first().title() != QStringLiteral("{GPS}"))
        return rows;
    for (const SectionValue& row : photo.allList().first().getList())
        rows.push_back({row.title(), row.value().toString()});
    return rows;
}

TEST(Gps, SignsTheCoordinateAndWritesItBack) {
    ensureTestApp();
    const Photo photo = PhotoFixture().build(withGps({
        {QStringLiteral("Latitude"), 40.7484},
        {QStringLiteral("LatitudeRef"), QStringLiteral("N")},
        {QStringLiteral("Longitude"), 73.9857},
        {QStringLiteral("LongitudeRef"), QStringLiteral("W")},
        {QStringLiteral("Altitude"), 12},
        {QStringLiteral("GPSVersion"), QVariantList{2, 2, 0, 0}},
    }));
    // Exact comparison works here, because changing the sign of a double does not round it.
    EXPECT_EQ(photo.coordinate(), (Coordinate{40.7484, -73.9857}));
    EXPECT_TRUE(photo.hasLocation());
    ASSERT_TRUE(photo.gps().has_value());
    EXPECT_EQ(photo.gps()->value(QStringLiteral("Longitude")).toDouble(), -73.9857);
    EXPECT_EQ(
        photo.ref().group(QStringLiteral("{GPS}")).value(QStringLiteral("Longitude")).toDouble(),
        -73.9857);
    // The letter stays W beside the longitude that is now negative, so code reading this group
    // must not negate the value again because of it.
    EXPECT_EQ(photo.ref().group(QStringLiteral("{GPS}")).value(QStringLiteral("LongitudeRef")),
              QVariant(QStringLiteral("W")));
    // The rows show the values as the file stores them, in the fixed order.
    const std::vector<RowText> expected = {
        {"GPSVersion", ""},
        {"Latitude", "40° 44′ 54.240″ N"},
        {"Longitude", "73° 59′ 8.520″ W"},
        {"Altitude", "12.00 m"},
    };
    // The seconds come from splitting the fraction twice: for 40.7484, 0.7484 x 60 = 44.904 gives
    // 44′, and 0.904 x 60 gives 54.240″. The longitude is shown without its minus sign, since the
    // letter W carries the direction.
    auto rows = gpsRows(photo);
    ASSERT_EQ(rows.size(), expected.size());
    // Starts at 1 because only the title of the version row is checked, below, and not its text.
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], expected[i]);
    EXPECT_EQ(rows[0].title, QStringLiteral("GPSVersion"));
}

TEST(Gps, Hemispheres) {
    ensureTestApp();
    struct Case {
        QVariant lat, latRef, lng, lngRef;
        Coordinate expected;
    };
    // Letters work in either case, and an unknown or absent one leaves the value positive. Numbers
    // may come as text, and text that is no number gives 0. In the last case the letter wins over
    // a stored minus sign: -7 with N becomes 7.
    const Case cases[] = {
        {10.0, QStringLiteral("s"), 20.0, QStringLiteral("e"), {-10, 20}},
        {10.0, QStringLiteral("S"), 20.0, QStringLiteral("w"), {-10, -20}},
        {10.0, QStringLiteral("X"), 20.0, QVariant(), {10, 20}},
        {QStringLiteral("12.5"),
         QStringLiteral("N"),
         QStringLiteral("abc"),
         QStringLiteral("E"),
         {12.5, 0}},
        {-7.0, QStringLiteral("N"), 3.0, QStringLiteral("E"), {7, 3}},
    };
    for (const Case& c : cases) {
        QVariantMap gps{{QStringLiteral("Latitude"), c.lat}, {QStringLiteral("Longitude"), c.lng}};
        // An invalid variant leaves the key out, so the case stands for a missing letter and not
        // for an empty one.
        if (c.latRef.isValid())
            gps.insert(QStringLiteral("LatitudeRef"), c.latRef);
        if (c.lngRef.isValid())
            gps.insert(QStringLiteral("LongitudeRef"), c.lngRef);
        EXPECT_EQ(PhotoFixture().build(withGps(gps)).coordinate(), c.expected);
    }
}

// The two maps are a stored (0, 0) and a group without any coordinate. Both drop the whole group:
// there are no rows, even for the altitude, and gps() is empty.
TEST(Gps, ZeroCoordinateMeansNoLocation) {
    ensureTestApp();
    for (const QVariantMap& gps :
         {QVariantMap{{QStringLiteral("Latitude"), 0.0},
                      {QStringLiteral("Longitude"), 0.0},
                      {QStringLiteral("LatitudeRef"), QStringLiteral("N")}},
          QVariantMap{{QStringLiteral("Altitude"), 35.2},
                      {QStringLiteral("GPSVersion"), QVariantList{2, 2, 0, 0}}}}) {
        const Photo photo = PhotoFixture().build(withGps(gps));
        EXPECT_TRUE(photo.allList().isEmpty());
        EXPECT_FALSE(photo.gps().has_value());
        EXPECT_EQ(photo.coordinate(), (Coordinate{0, -1.0}));
        EXPECT_FALSE(photo.hasLocation());
    }
}

// One zero is allowed, as (0, 10.5) shows; 91 and 181 lie just beyond the limits of 90 and 180
// degrees.
TEST(Gps, Validity) {
    // Every quadrant is a place; only out of range, NaN and the exact (0, 0) are not.
    const std::pair<Coordinate, bool> cases[] = {
        {{-33.87, 151.21}, true}, {{51.5, -0.12}, true},
        {{-22.9, -43.2}, true},   {{-34.6, -58.4}, true},
        {{0, 0}, false},          {{91, 10}, false},
        {{10, 181}, false},       {{std::nan(""), 5}, false},
        {{0, 10.5}, true},
    };
    for (const auto& [c, valid] : cases)
        EXPECT_EQ(Photo::isValidCoordinate(c), valid) << c.latitude << "," << c.longitude;
}

TEST(Gps, ALocationNeedsBothLatitudeAndLongitude) {
    ensureTestApp();
    struct Case {
        QVariantMap gps;
        bool located;
    };
    const Case cases[] = {
        // Rio de Janeiro: south and west, now a location.
        {{{QStringLiteral("Latitude"), 22.9},
          {QStringLiteral("LatitudeRef"), QStringLiteral("S")},
          {QStringLiteral("Longitude"), 43.2},
          {QStringLiteral("LongitudeRef"), QStringLiteral("W")}},
         true},
        // A latitude alone is not a place, although its value would pass the range check.
        {{{QStringLiteral("Latitude"), 10.0}, {QStringLiteral("LatitudeRef"), QStringLiteral("N")}},
         false},
        // No group at all: the default coordinate (0, -1) is not a location.
        {{}, false},
    };
    for (const Case& c : cases) {
        // An empty map in the table means no {GPS} group at all, whereas withGps would add an
        // empty group.
        const Photo photo = PhotoFixture().build(c.gps.isEmpty() ? QVariantMap{} : withGps(c.gps));
        EXPECT_EQ(photo.hasLocation(), c.located) << photo.coordinate().latitude;
    }
}

// The same properties are built twice, without and with the fixture's "gps" option, which takes
// the list from three rows to nine. SpeedRef never gets a row of its own.
TEST(Gps, ExtendedRowsFollowTheSwitch) {
    ensureTestApp();
    const QVariantMap gps{
        {QStringLiteral("Latitude"), 1.5},
        {QStringLiteral("Longitude"), 2.5},
        {QStringLiteral("Altitude"), QStringLiteral("7.5")},
        {QStringLiteral("Speed"), 3.5},
        {QStringLiteral("SpeedRef"), QStringLiteral("K")},
        {QStringLiteral("ImgDirection"), 3.5},
        {QStringLiteral("Status"), QStringLiteral("A")},
        {QStringLiteral("Differential"), 0},
        {QStringLiteral("MapDatum"), QStringLiteral("WGS-84")},
        {QStringLiteral("Satellites"), QStringLiteral("07")},
    };
    const auto off = gpsRows(PhotoFixture().build(withGps(gps)));
    ASSERT_EQ(off.size(), 3u);
    // The altitude is given as text here and is still formatted as a number with two decimals.
    EXPECT_EQ(off[2], (RowText{"Altitude", "7.50 m"}));
    // 0.5 x 60 = 30 minutes, and without a LatitudeRef no letter follows.
    EXPECT_EQ(off[0], (RowText{"Latitude", "1° 30′ 0.000″"}));

    const auto on = gpsRows(PhotoFixture({{"gps", true}}).build(withGps(gps)));
    QStringList titles;
    for (const RowText& r : on)
        titles << r.title;
    // The rows have an order of their own: QVariantMap sorts its keys, which would put Altitude
    // first.
    EXPECT_EQ(titles, (QStringList{"Latitude", "Longitude", "Altitude", "Satellites", "Status",
                                   "Speed", "ImgDirection", "MapDatum", "Differential"}));
    // The K comes from SpeedRef; the direction in the next row has no reference and so ends
    // without a letter.
    EXPECT_EQ(on[5].value, QStringLiteral("3° 30′ 0.000″ K"));
    EXPECT_EQ(on[6].value, QStringLiteral("3° 30′ 0.000″"));
}

// The way back from signed numbers to the stored form: -12.5 becomes 12.5 with S, and 130 stays as
// it is with E.
TEST(Gps, PropertySetFromCoordinate) {
    const QVariantMap set = Photo::gpsWithLat(-12.5, 130.0);
    const QVariantMap gps = set.value(QStringLiteral("{GPS}")).toMap();
    EXPECT_EQ(set.size(), 1);
    EXPECT_EQ(gps.value(QStringLiteral("Latitude")).toDouble(), 12.5);
    EXPECT_EQ(gps.value(QStringLiteral("LatitudeRef")).toString(), QStringLiteral("S"));
    EXPECT_EQ(gps.value(QStringLiteral("Longitude")).toDouble(), 130.0);
    EXPECT_EQ(gps.value(QStringLiteral("LongitudeRef")).toString(), QStringLiteral("E"));
    // Zero gets the letters S and W, so only a latitude above zero can be given as north.
    const QVariantMap zero = Photo::gpsWithLat(0, 0).value(QStringLiteral("{GPS}")).toMap();
    EXPECT_EQ(zero.value(QStringLiteral("LatitudeRef")).toString(), QStringLiteral("S"));
    EXPECT_EQ(zero.value(QStringLiteral("LongitudeRef")).toString(), QStringLiteral("W"));
}

} // namespace
