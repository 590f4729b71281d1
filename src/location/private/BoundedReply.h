#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QObject;
class QUrl;

// One GET to a server the user chose, bounded so that a broken or hostile server costs neither
// memory nor endless waiting: the body is read as it arrives and the request is aborted as soon
// as it passes its size cap (whatever Content-Length said, or without one), a whole request has
// a deadline besides the time-out between two bytes, and redirects are followed only to the
// server first asked (an http URL may move to https on the same host, never back), so a place
// in the query never travels on to another server.
//
// Threading: call `get` on the thread of `network`; `done` runs there.
namespace BoundedReply {

struct Limits {
    qint64 maxBytes = 0;   // the most body bytes (after decoding a compressed body)
    int idleTimeoutMs = 0; // this long without a byte ends the request
    int deadlineMs = 0;    // the whole request, redirects included, ends by then
};

// Whether a redirect from the URL first asked (`origin`) to `target` is followed.
bool redirectAllowed(const QUrl& origin, const QUrl& target);

// `body` is the whole body of a 2xx answer, `error` empty; or `body` is empty and `error` says
// why. `reply` is valid during the call (for its attributes) and deleted later.
using Done =
    std::function<void(QNetworkReply* reply, const QByteArray& body, const QString& error)>;

// Sends `request`; `done` runs exactly once, later, unless `receiver` is gone by then.
void get(QNetworkAccessManager& network, QNetworkRequest request, const Limits& limits,
         QObject* receiver, Done done);

} // namespace BoundedReply
