#include "location/private/BoundedReply.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace BoundedReply {

namespace {

// Enough for a server that moves its tiles about; a loop ends well before Qt's 50.
constexpr int kMaxRedirects = 5;
// What Qt may hold for us between two reads, so the body passes its cap by one read at most.
constexpr qint64 kReadBufferBytes = 64 * 1024;

int defaultPort(const QString& scheme) {
    if (scheme == QLatin1String("http"))
        return 80;
    if (scheme == QLatin1String("https"))
        return 443;
    return -1;
}

struct State {
    QByteArray body;
    QString error; // why we aborted: Qt itself only reports a cancelled request
    qint64 maxBytes = 0;

    QString tooLarge() const { return QStringLiteral("reply larger than %1 bytes").arg(maxBytes); }
    // Takes what has arrived; false once the body is past its cap.
    bool take(QNetworkReply* reply) {
        body += reply->read(std::max<qint64>(0, maxBytes + 1 - body.size()));
        return body.size() <= maxBytes;
    }
    void fail(QNetworkReply* reply, const QString& why) {
        if (error.isEmpty())
            error = why;
        reply->abort(); // finishes the reply at once
    }
};

QString outcome(QNetworkReply* reply, State& state) {
    if (!state.error.isEmpty())
        return state.error;
    if (reply->error() != QNetworkReply::NoError)
        return reply->errorString();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 0 && (status < 200 || status >= 300))
        return QStringLiteral("HTTP %1").arg(status);
    return state.take(reply) ? QString() : state.tooLarge();
}

} // namespace

bool redirectAllowed(const QUrl& origin, const QUrl& target) {
    const QString from = origin.scheme().toLower();
    const QString to = target.scheme().toLower();
    if (defaultPort(from) < 0 || defaultPort(to) < 0 || origin.host().isEmpty() ||
        origin.host().compare(target.host(), Qt::CaseInsensitive) != 0)
        return false;
    if (from == to)
        return origin.port(defaultPort(from)) == target.port(defaultPort(to));
    // Only upwards: the same server behind TLS.
    return from == QLatin1String("http") && to == QLatin1String("https");
}

void get(QNetworkAccessManager& network, QNetworkRequest request, const Limits& limits,
         QObject* receiver, Done done) {
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setTransferTimeout(limits.idleTimeoutMs);
    const QUrl origin = request.url();
    auto state = std::make_shared<State>();
    state->maxBytes = limits.maxBytes;

    // Signals come from the event loop, never inside get(): connecting after it is in time.
    QNetworkReply* reply = network.get(request);
    reply->setReadBufferSize(kReadBufferBytes);
    QObject::connect(
        reply, &QNetworkReply::redirected, reply, [reply, state, origin](const QUrl& to) {
            if (redirectAllowed(origin, to))
                emit reply->redirectAllowed();
            else
                state->fail(reply, QStringLiteral("redirect to another server refused"));
        });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, state] {
        // A declared length past the cap ends the request before its body comes.
        bool known = false;
        const qint64 declared =
            reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && declared > state->maxBytes)
            state->fail(reply, state->tooLarge());
    });
    // Counted as it comes, so no length (or a false one) lets a body grow past its cap.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, state] {
        if (!state->take(reply))
            state->fail(reply, state->tooLarge());
    });
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply, state, ms = limits.deadlineMs] {
        state->fail(reply, QStringLiteral("no whole reply within %1 s").arg(ms / 1000.0));
    });
    deadline->start(limits.deadlineMs);

    QObject::connect(reply, &QNetworkReply::finished, receiver,
                     [reply, state, deadline, done = std::move(done)] {
                         deadline->stop();
                         reply->deleteLater();
                         const QString error = outcome(reply, *state);
                         done(reply, error.isEmpty() ? state->body : QByteArray(), error);
                     });
}

} // namespace BoundedReply
