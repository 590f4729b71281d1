#include "LocationTestApp.h"
#include "format/Localizer.h"
#include "location/AddressText.h"
#include "location/OfflineGeocoder.h"
#include "location/PlaceIndex.h"
#include "location/RegionIndex.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString addressOf(const Coordinate& c, const QString& language = QStringLiteral("en")) {
    const auto placemark = OfflineGeocoder::reverseGeocode(c, language);
    return placemark ? AddressText::addressFormater(placemark->addressDictionary) : QString();
}

} // namespace

TEST(OfflineGeocoder, KnownPlacesInEveryQuadrant) {
    ensureGuiApp();
    struct Case {
        Coordinate coordinate;
        const char* place;
        const char* country;
    };
    const Case cases[] = {
        {{48.8584, 2.2945}, "Paris", "France"},             // north-east
        {{-33.8688, 151.2093}, "Sydney", "Australia"},      // south-east
        {{-34.6, -58.4}, "Buenos Aires", "Argentina"},      // south-west, looked up now
        {{40.7484, -73.9857}, "New York", "United States"}, // north-west
    };
    for (const Case& c : cases) {
        const QString address = addressOf(c.coordinate);
        EXPECT_TRUE(address.contains(QLatin1String(c.place))) << address.toStdString();
        EXPECT_TRUE(address.endsWith(QLatin1String(c.country))) << address.toStdString();
    }
}

TEST(OfflineGeocoder, NoLookupWithoutAPlace) {
    ensureGuiApp();
    for (const Coordinate& c :
         {Coordinate{0, 0}, Coordinate{91, 0}, Coordinate{0, 181}, Coordinate{std::nan(""), 1}})
        EXPECT_FALSE(OfflineGeocoder::reverseGeocode(c, QStringLiteral("en")).has_value())
            << c.latitude << "," << c.longitude;
}

TEST(OfflineGeocoder, PlacesAPersonRecognises) {
    ensureGuiApp();
    enum class Match { Exact, StartsWith, Contains };
    struct Case {
        const char* what;
        Coordinate coordinate;
        const char* language;
        Match match;
        const char* address;
    };
    const Case cases[] = {
        // The station on the continent it is on, not a town 3,000 km away.
        {"McMurdo Station",
         {-77.8463, 166.6682},
         "en",
         Match::Exact,
         "McMurdo Station, Antarctica"},
        // Off every coast: how far from the nearest place, and that it is at sea.
        {"middle of the Pacific", {20.0, -140.0}, "en", Match::StartsWith, "At sea, "},
        // In a city: the city, not the nearer suburb or village.
        {"central Omaha",
         {41.2587, -95.9378},
         "en",
         Match::Exact,
         "Omaha, Nebraska, United States"},
        {"Tianhe, Guangzhou",
         {23.1247, 113.3612},
         "en",
         Match::Exact,
         "Guangzhou, Guangdong, China"},
        // Names with their accents, in the reader's language.
        {"Stuttgart",
         {48.7758, 9.1829},
         "en",
         Match::Exact,
         "Stuttgart, Baden-W\u00fcrttemberg, Germany"},
        {"Stuttgart (German)",
         {48.7758, 9.1829},
         "de",
         Match::Exact,
         "Stuttgart, Baden-W\u00fcrttemberg, Deutschland"},
        {"Saint-Denis, R\u00e9union",
         {-20.8823, 55.4504},
         "en",
         Match::Exact,
         "Saint-Denis, R\u00e9union"},
        // The first-level region where the outlines are finer: a French région, not a
        // département; a Spanish comunidad, not a province; England, not a London borough.
        {"Biarritz",
         {43.4832, -1.5586},
         "en",
         Match::Exact,
         "Biarritz, Nouvelle-Aquitaine, France"},
        {"Seville", {37.3891, -5.9845}, "en", Match::Exact, "Sevilla, Andaluc\u00eda, Spain"},
        {"Westminster", {51.5007, -0.1246}, "en", Match::Exact, "London, England, United Kingdom"},
        // On the water of a harbour: the town on its quay, not "at sea".
        {"Marseille, Vieux-Port",
         {43.2950, 5.3700},
         "en",
         Match::Exact,
         "Marseille, Provence-Alpes-C\u00f4te d'Azur, France"},
        // A town of the point's own region, not the larger city across the river.
        {"Jersey City",
         {40.7178, -74.0431},
         "en",
         Match::Exact,
         "Jersey City, New Jersey, United States"},
        // A region that repeats the place in another language is left out ("Prag").
        {"Prague (German)", {50.0875, 14.4213}, "de", Match::Exact, "Prague, Tschechien"},
        // 2 km inside each side of the border at Hendaye: the country the point is in.
        {"France, by Hendaye", {43.3400, -1.7520}, "en", Match::Contains, "Hendaye, "},
        {"Spain, by Irun", {43.3370, -1.8000}, "en", Match::StartsWith, "Irun, "},
        {"Buenos Aires", {-34.6, -58.4}, "en", Match::StartsWith, "Buenos Aires, "},
        {"Sydney", {-33.8688, 151.2093}, "en", Match::StartsWith, "Sydney, "},
    };
    for (const Case& c : cases) {
        const QString address = addressOf(c.coordinate, QString::fromUtf8(c.language));
        const QString expected = QString::fromUtf8(c.address);
        if (c.match == Match::Exact)
            EXPECT_EQ(address.toStdString(), expected.toStdString()) << c.what;
        else if (c.match == Match::StartsWith)
            EXPECT_TRUE(address.startsWith(expected)) << c.what << ": " << address.toStdString();
        else
            EXPECT_TRUE(address.contains(expected)) << c.what << ": " << address.toStdString();
    }
    // The sides of the border and the ends of the addresses.
    EXPECT_TRUE(addressOf({43.3400, -1.7520}).endsWith(QLatin1String(", France")));
    EXPECT_TRUE(addressOf({43.3370, -1.8000}).endsWith(QLatin1String(", Spain")));
    EXPECT_TRUE(addressOf({-34.6, -58.4}).endsWith(QLatin1String("Argentina")));
    EXPECT_TRUE(addressOf({-33.8688, 151.2093}).endsWith(QLatin1String("Australia")));
    const QString sea = addressOf({20.0, -140.0});
    EXPECT_TRUE(sea.contains(QLatin1String(" km from "))) << sea.toStdString();
    EXPECT_TRUE(sea.endsWith(QLatin1String("United States"))) << sea.toStdString();
    // The distance written as the words around it are: 1.561 km in German.
    Localizer::install(QStringLiteral("de"));
    const QString german = addressOf({20.0, -140.0}, QStringLiteral("de"));
    Localizer::install(QStringLiteral("en"));
    EXPECT_TRUE(german.startsWith(QStringLiteral("Auf See, 1.561 km von ")))
        << german.toStdString();
}

TEST(OfflineGeocoder, DistanceToAFarPlaceAndCountryInTheUsersLanguage) {
    ensureGuiApp();
    // In the Gulf of Lion, well off the coast: at sea, so far from the nearest place.
    const auto far = OfflineGeocoder::reverseGeocode({42.9, 4.3}, QStringLiteral("en"));
    ASSERT_TRUE(far.has_value());
    EXPECT_GT(far->distanceKm, OfflineGeocoder::kNearbyKm);
    const QString text = AddressText::addressFormater(far->addressDictionary);
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("At sea, %1 km from ").arg(std::lround(far->distanceKm))))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QLatin1String("France"))) << text.toStdString();

    // In the Sahara, far from any town of its country: how far from the nearest one.
    const QString desert = addressOf({24.0, 3.0});
    EXPECT_TRUE(desert.startsWith(QStringLiteral("\u2248 "))) << desert.toStdString();
    EXPECT_TRUE(desert.endsWith(QLatin1String("Algeria"))) << desert.toStdString();

    // The Eiffel Tower is in Paris; in German the country is Frankreich (ICU).
    const QString german = addressOf({48.8584, 2.2945}, QStringLiteral("de"));
    EXPECT_TRUE(german.startsWith(QLatin1String("Paris"))) << german.toStdString();
    EXPECT_TRUE(german.endsWith(QLatin1String("Frankreich"))) << german.toStdString();
}

TEST(AddressText, LinesAreJoinedWithCommas) {
    ensureGuiApp();
    const QVariantMap lines{{QStringLiteral("FormattedAddressLines"),
                             QStringList{"1 Main Street", "Springfield", "United States"}}};
    EXPECT_EQ(AddressText::addressFormater(lines), "1 Main Street, Springfield, United States");
    EXPECT_EQ(AddressText::addressFormater(std::nullopt), QString());
    EXPECT_EQ(AddressText::addressFormater(QVariantMap{{"FormattedAddressLines", "text"}}),
              QString());
    EXPECT_EQ(AddressText::addressFormater(QVariantMap{}), QString());
}

TEST(PlaceIndex, DamagedDataIsRefused) {
    ensureGuiApp();
    const PlaceIndex* shared = PlaceIndex::shared();
    ASSERT_NE(shared, nullptr);
    EXPECT_GT(shared->count(), 100000);

    QFile data(QStringLiteral(LUMIVANT_BUILD_DATA_DIR "/places.bin"));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QByteArray bytes = data.readAll();
    QTemporaryDir dir;
    for (const QByteArray& damaged : {bytes.left(bytes.size() / 2), QByteArray("LVPLACE3"),
                                      QByteArray("XXXXXXXX") + bytes.mid(8)}) {
        QFile out(dir.filePath(QStringLiteral("places.bin")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(damaged);
        out.close();
        const PlaceIndex index(out.fileName());
        EXPECT_FALSE(index.isValid());
        EXPECT_FALSE(index.nearest({48.85, 2.35}).has_value());
    }
}

TEST(RegionIndex, DamagedDataIsRefusedOrReadWithinItsCells) {
    ensureGuiApp();
    QFile data(QStringLiteral(LUMIVANT_BUILD_DATA_DIR "/regions.bin"));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QByteArray bytes = data.readAll();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("regions.bin"));
    const auto write = [&](const QByteArray& content) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
    };
    for (const QByteArray& damaged : {bytes.left(bytes.size() / 2), QByteArray("LVREGN02"),
                                      QByteArray("XXXXXXXX") + bytes.mid(8)}) {
        write(damaged);
        const RegionIndex index(path);
        EXPECT_FALSE(index.isValid());
        EXPECT_TRUE(index.countryAt({48.85, 2.35}, 10).isEmpty());
        EXPECT_EQ(index.regionAt({48.85, 2.35}, QString(), 10), RegionIndex::kNoRegion);
    }
    // Cell data overwritten with endless and random varints: lookups stay inside the cells and
    // find what is left, or nothing.
    QByteArray scrambled = bytes;
    for (qsizetype at = bytes.size() / 4; at < bytes.size() * 3 / 4; at += 4096)
        for (int i = 0; i < 64; ++i)
            scrambled[at + i] = char(i % 2 ? 0xff : (at * 31 + i * 7) & 0xff);
    write(scrambled);
    const RegionIndex index(path);
    ASSERT_TRUE(index.isValid());
    for (const Coordinate& c : {Coordinate{48.85, 2.35}, Coordinate{43.30, 5.37},
                                Coordinate{-33.87, 151.21}, Coordinate{40.72, -74.04}}) {
        index.countryAt(c, 10);
        const quint32 region = index.regionAt(c, QString(), 10);
        index.regionName(region, QStringLiteral("de"));
    }
}
