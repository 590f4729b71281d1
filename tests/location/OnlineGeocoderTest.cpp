/*
 * Runs the online geocoder, and the Geocoder that chooses between it and the bundled places,
 * against a loopback HTTP server that records what it is sent. Answers arrive through callbacks,
 * so the tests spin the event loop until a count or a flag shows that they are in. The recorded
 * requests then tell what was asked, how often and how far apart. The last test also turns the
 * static offline switch on and off, which reaches beyond the geocoder it is testing.
 */
#include "location/private/OnlineGeocoder.h"
#include "LocationTestApp.h"
#include "LoopbackHttpServer.h"
#include "location/AddressText.h"
#include "location/Geocoder.h"
#include "location/NetworkPolicy.h"
#include "settings/SettingInstance.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// A Nominatim-like answer that names the coordinate it was asked for.
LoopbackHttpServer::Response reverse(const LoopbackHttpServer::Request& request) {
    // The path still carries the query string, which is parsed below, so only its beginning can be
    // compared.
    if (!request.path.startsWith("/reverse"))
        return {404, "text/plain", "no", {}};
    const QUrlQuery query(QUrl(QString::fromLatin1(request.path)).query());
    const QByteArray body =
        "{\"lat\":\"" + query.queryItemValue("lat").toLatin1() + "\",\"lon\":\"" +
        query.queryItemValue("lon").toLatin1() +
        "\",\"address\":{\"house_number\":\"5\",\"road\":\"Avenue Anatole France\","
        "\"city\":\"Paris\",\"postcode\":\"75007\",\"state\":\"Île-de-France\","
        "\"country\":\"France\",\"country_code\":\"fr\"}}";
    return {200, "application/json", body, {}};
}

} // namespace

TEST(OnlineGeocoder, RequestFormatSpacingAndCache) {
    ensureGuiApp();
    LoopbackHttpServer server(&reverse);
    OnlineGeocoder geocoder(QUrl(QString::fromLatin1(server.base() + "/reverse")));
    const QList<Coordinate> asked = {
        {48.8584, 2.2945}, {48.8600, 2.2950}, {48.8610, 2.2960}, {48.8584, 2.2945}};
    QStringList answers;
    QObject context;
    // All four questions are asked before the loop runs, so the gaps measured below come from the
    // geocoder and not from a caller that waits for each answer.
    for (const Coordinate& c : asked)
        geocoder.reverseGeocode(c, QStringLiteral("de"), &context,
                                [&](const std::optional<Placemark>& placemark, const QString& e) {
                                    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
                                    answers << AddressText::addressFormater(
                                        placemark ? placemark->addressDictionary : QVariantMap());
                                });
    ASSERT_TRUE(spinUntil([&] { return answers.size() == asked.size(); }));

    // Three places, three requests; the fourth was the first again, answered from the cache.
    const auto& requests = server.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(geocoder.networkRequests(), 3);
    // Spaced by the geocoder, as the service asks. The server's clock sees each request only
    // when it arrives, and on a busy machine one may arrive late and the next on time: half the
    // spacing tells spaced requests from a burst without depending on the machine's load.
    for (qsizetype i = 1; i < requests.size(); ++i)
        EXPECT_GE(requests[i].receivedMs - requests[i - 1].receivedMs,
                  OnlineGeocoder::kSpacingMs / 2);
    const QUrlQuery query(QUrl(QString::fromLatin1(requests[0].path)).query());
    EXPECT_EQ(query.queryItemValue("format"), "jsonv2");
    // Coordinates go out with six decimals, padded with zeros: 48.8584 is sent as 48.858400.
    EXPECT_EQ(query.queryItemValue("lat"), "48.858400");
    EXPECT_EQ(query.queryItemValue("lon"), "2.294500");
    EXPECT_EQ(query.queryItemValue("accept-language"), "de");
    EXPECT_EQ(query.queryItemValue("addressdetails"), "1");
    EXPECT_TRUE(requests[0].headers.value("user-agent").startsWith("Lumivant/"));
    EXPECT_EQ(answers[0],
              QStringLiteral("5 Avenue Anatole France, 75007 Paris, Île-de-France, France"));
    // The server gives the same address for every place, so it is the count of three requests
    // above that shows the cache at work; this line checks that a cached answer reads like a
    // fetched one.
    EXPECT_EQ(answers[3], answers[0]);
}

// A readable reply that reports an error means that the place has no address: no placemark, and
// the error text stays empty. A body that is not JSON is a failure, which also gives no placemark
// but fills the text.
TEST(OnlineGeocoder, AnswersWithoutAnAddress) {
    ensureGuiApp();
    QString error;
    EXPECT_FALSE(OnlineGeocoder::placemarkFromJson("{\"error\":\"Unable to geocode\"}", &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(OnlineGeocoder::placemarkFromJson("<html>", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(Geocoder, OnlyTheChosenServiceIsAskedAndItsFailureFallsBackToThePlaces) {
    ensureGuiApp();
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Response{503, "text/plain", "busy", {}};
    });
    QTemporaryDir dir;
    QSettings store(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    store.setValue(QStringLiteral("geocoderUrl"), QString::fromLatin1(server.base() + "/reverse"));
    const SettingInstance online(store);

    // --offline: the service is never asked, the bundled places answer.
    for (bool offlineRun : {true, false}) {
        // The offline round has to come first: the server keeps its requests from round to round,
        // so 0 can only be expected before the online round has sent its one.
        NetworkPolicy::setOffline(offlineRun);
        Geocoder geocoder(online);
        QList<Placemark> result;
        bool done = false;
        geocoder.reverseGeocodeLocation(
            {-34.6, -58.4},
            [&](const QList<Placemark>& placemarks, const QString&) {
                result = placemarks;
                done = true;
            },
            QStringLiteral("en"));
        ASSERT_TRUE(spinUntil([&] { return done; }));
        // Switched off before the checks on the result, because a failed ASSERT leaves the test at
        // once.
        NetworkPolicy::setOffline(false);
        ASSERT_EQ(result.size(), 1);
        EXPECT_TRUE(AddressText::addressFormater(result[0].addressDictionary)
                        .contains(QLatin1String("Buenos Aires")));
        // In the online round the service was asked once and answered 503, and the caller still
        // got a place, with no second try.
        EXPECT_EQ(server.requests().size(), offlineRun ? 0 : 1);
    }
}
