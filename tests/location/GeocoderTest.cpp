#include "LocationTestApp.h"
#include "location/AddressText.h"
#include "location/OfflineGeocoder.h"
#include "location/PlaceIndex.h"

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

TEST(OfflineGeocoder, DistanceToAFarPlaceAndCountryInTheUsersLanguage) {
    ensureGuiApp();
    // In the Gulf of Lion, well off the coast.
    const auto far = OfflineGeocoder::reverseGeocode({42.9, 4.3}, QStringLiteral("en"));
    ASSERT_TRUE(far.has_value());
    EXPECT_GT(far->distanceKm, OfflineGeocoder::kNearbyKm);
    const QString text = AddressText::addressFormater(far->addressDictionary);
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("\u2248 %1 km from ").arg(std::lround(far->distanceKm))))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QLatin1String("France"))) << text.toStdString();

    // The Eiffel Tower is within a few km of a listed place; in German the country is
    // Frankreich (ICU), and the place lines stay the gazetteer's.
    const QString german = addressOf({48.8584, 2.2945}, QStringLiteral("de"));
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
    for (const QByteArray& damaged : {bytes.left(bytes.size() / 2), QByteArray("LVPLACE1"),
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
