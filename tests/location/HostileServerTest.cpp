/*
 * Runs both online clients against a local server that misbehaves and checks that each request
 * still ends, with the expected outcome and without leaving its server. Each row goes through a
 * client function that starts the request and spins the event loop until the callback fills an
 * Outcome. A second, well-behaved server stands where the plain server's redirects lead and
 * records what reaches it. loopbackTls has to run before the secure server is made and before
 * requests go to it. The last test checks the redirect rule alone, without a network.
 */
#include "HostileHttpServer.h"
#include "LocationTestApp.h"
#include "LoopbackHttpServer.h"
#include "location/private/BoundedReply.h"
#include "location/private/OnlineGeocoder.h"
#include "location/private/TileFetcher.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// A certificate for 127.0.0.1 that this process trusts, as the server's TLS configuration;
// null when it cannot be made.
QSslConfiguration loopbackTls(const QTemporaryDir& dir) {
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    // The certificate names an IP address, so it needs an IP entry in subjectAltName for the host
    // check to match. -nodes leaves the key unencrypted, so it can be read below without a
    // passphrase.
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                   "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                   "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return {};
    QFile keyFile(key), certFile(cert);
    if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly))
        return {};
    const QSslCertificate certificate(certFile.readAll());
    // Trust goes into the default configuration, which holds for the whole process, because the
    // clients are given no TLS configuration of their own. The private key goes only into the
    // server's copy.
    QSslConfiguration client = QSslConfiguration::defaultConfiguration();
    client.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(client);
    QSslConfiguration server = QSslConfiguration::defaultConfiguration();
    server.setLocalCertificate(certificate);
    server.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
    return server;
}

struct Outcome {
    bool done = false;
    QString error;
};

// One request through each online client; the outcome's error is empty on success.
using Client = std::function<void(const QUrl&, int deadlineMs, Outcome&)>;

// The callback writes to the caller's Outcome and runs from the event loop, so the function has to
// wait for it. After 60 s it gives up and leaves done false, which the caller asserts on. The size
// cap and timeout stay at the class's own values; only the deadline varies.
void throughTileFetcher(const QUrl& url, int deadlineMs, Outcome& outcome) {
    TileFetcher fetcher{QString()};
    fetcher.setLimits({TileFetcher::kMaxTileBytes, TileFetcher::kTimeoutMs, deadlineMs});
    QObject context;
    fetcher.fetch(url, &context, [&](const QByteArray&, const QString& error) {
        outcome.error = error;
        outcome.done = true;
    });
    spinUntil([&] { return outcome.done; }, 60000);
}

// The placemark is ignored: only the error text counts, so a reply without a place passes as long
// as it is reported without an error.
void throughOnlineGeocoder(const QUrl& url, int deadlineMs, Outcome& outcome) {
    OnlineGeocoder geocoder(url);
    geocoder.setLimits({OnlineGeocoder::kMaxReplyBytes, OnlineGeocoder::kTimeoutMs, deadlineMs});
    QObject context;
    geocoder.reverseGeocode({48.8584, 2.2945}, QStringLiteral("en"), &context,
                            [&](const std::optional<Placemark>&, const QString& error) {
                                outcome.error = error;
                                outcome.done = true;
                            });
    spinUntil([&] { return outcome.done; }, 60000);
}

} // namespace

// Whatever a server does, a request ends: a body past its cap (with no length, a length the
// chunks overrule, or a length past the cap) is cut off while it comes, a trickle ends at the
// deadline, and a redirect leaves neither the server nor TLS.
TEST(HostileServer, EveryOnlineRequestEndsAndStaysWithItsServer) {
    ensureGuiApp();
    QTemporaryDir dir;
    const QSslConfiguration tls = loopbackTls(dir);
    ASSERT_FALSE(tls.isNull()) << "openssl could not make a certificate";
    // Answers every request with 200, so a redirect that was followed would succeed and be
    // recorded, not fail for some other reason.
    LoopbackHttpServer elsewhere([](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Response{200, "application/json", "{}", {}};
    });
    HostileHttpServer plain;
    plain.setAwayBase(elsewhere.base());
    HostileHttpServer secure(tls);
    // The same host and port, without TLS.
    secure.setAwayBase("http" + secure.base().mid(5));

    constexpr int kLong = 60000; // a cap, not the deadline, must end these
    struct Case {
        HostileHttpServer* server;
        const char* path;
        int deadlineMs;
        const char* error; // part of the error text; empty: success
    };
    // Only /trickle gets a short deadline, 1500 ms, and expects the deadline's message; the three
    // oversized bodies must fail on the cap instead. /away differs by server: plain points to
    // another port, secure to its own address without TLS.
    const Case cases[] = {
        {&plain, "/endless", kLong, "larger than"},
        {&plain, "/chunked-lie", kLong, "larger than"},
        {&plain, "/huge-length", kLong, "larger than"},
        {&plain, "/trickle", 1500, "within"},
        {&plain, "/away", kLong, "refused"},
        {&secure, "/away", kLong, "refused"},
        {&plain, "/home", kLong, ""},
        {&secure, "/home", kLong, ""},
    };
    const std::pair<const char*, Client> clients[] = {{"tiles", &throughTileFetcher},
                                                      {"geocoder", &throughOnlineGeocoder}};
    for (const auto& [name, client] : clients) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " " + c.server->base().constData() + c.path);
            Outcome outcome;
            client(QUrl(QString::fromLatin1(c.server->base() + c.path + "/1/2/3")), c.deadlineMs,
                   outcome);
            // Without this stop, an unfinished request would have an empty error and pass as a
            // success.
            ASSERT_TRUE(outcome.done);
            if (*c.error)
                EXPECT_TRUE(outcome.error.contains(QLatin1String(c.error)))
                    << outcome.error.toStdString();
            else
                EXPECT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
        }
    }
    // The error text alone would not prove that nothing was sent to the other server.
    EXPECT_TRUE(elsewhere.requests().isEmpty());
    EXPECT_EQ(secure.requests().count("/ok"), 2); // a redirect on its own server is followed
}

// Host case does not count, and :443 equals no port under https. Going from http to https passes
// although the default port changes from 80 to 443; the way back, another host or port, and other
// schemes are refused.
TEST(HostileServer, RedirectsStayOnTheServerFirstAsked) {
    const struct {
        const char* from;
        const char* to;
        bool allowed;
    } cases[] = {
        {"https://tile.example.org/1/2/3.png", "https://tile.example.org/a/1/2/3.png", true},
        {"https://tile.example.org/x", "https://TILE.example.org:443/y", true},
        {"http://tile.example.org/x", "https://tile.example.org/x", true}, // upwards only
        {"https://tile.example.org/x", "http://tile.example.org/x", false},
        {"https://tile.example.org/x", "https://cdn.example.org/x", false},
        {"https://tile.example.org/x", "https://tile.example.org:8443/x", false},
        {"http://127.0.0.1:8080/x", "http://127.0.0.1:8081/x", false},
        {"https://tile.example.org/x", "file:///etc/passwd", false},
        {"https://tile.example.org/x", "ftp://tile.example.org/x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoundedReply::redirectAllowed(QUrl(QString::fromLatin1(c.from)),
                                                QUrl(QString::fromLatin1(c.to))),
                  c.allowed)
            << c.from << " -> " << c.to;
}
