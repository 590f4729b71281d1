#pragma once

#include "location/Placemark.h"
#include "location/private/BoundedReply.h"
#include "metadata/Coordinate.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QTimer;
class SettingInstance;

// Street-level reverse geocoding over a service that speaks the Nominatim protocol, used only
// when the user set its URL ("geocoderUrl"). It keeps to the usage policy of such services:
// at most one request a second (requests wait in a queue), an identifying User-Agent, and a
// cache, so a coordinate asked again is answered without a request. Each request is bounded
// (see BoundedReply): an answer is a few KB, so a few hundred KB at most; a time-out between
// two bytes and a deadline for the whole answer; redirects only to the same server.
//
// Threading: a QObject of the thread that made it (the GUI thread); call `reverseGeocode`
// there and get the answers there. Needs an event loop.
class OnlineGeocoder : public QObject {
    Q_OBJECT
public:
    static constexpr int kSpacingMs = 1000;
    static constexpr int kTimeoutMs = 10000;
    static constexpr int kDeadlineMs = 20000;
    static constexpr qint64 kMaxReplyBytes = 512 * 1024;

    using Completion =
        std::function<void(const std::optional<Placemark>& placemark, const QString& error)>;

    // The process's geocoder for the service in the settings, or null when online lookups are
    // not allowed (no URL set, or an `--offline` run). Owned by the application object.
    static OnlineGeocoder* shared(const SettingInstance& settings);

    explicit OnlineGeocoder(const QUrl& service, QObject* parent = nullptr);

    // The placemark of a coordinate (none when the service knows no address there), or an
    // error text. `done` runs later on this object's thread unless `context` is gone.
    void reverseGeocode(const Coordinate& coordinate, const QString& language, QObject* context,
                        Completion done);

    // Requests sent so far (cache hits are not requests).
    int networkRequests() const { return m_networkRequests; }

    // The bounds of each request (tests make them small).
    void setLimits(const BoundedReply::Limits& limits) { m_limits = limits; }

    // The request for a coordinate: the service URL with format, lat, lon, zoom, addressdetails
    // and accept-language added to its query.
    static QUrl requestUrl(const QUrl& service, const Coordinate& coordinate,
                           const QString& language);
    // A placemark from a service answer; none for "no address here" or an answer that is not
    // the service's JSON (then `error` says so).
    static std::optional<Placemark> placemarkFromJson(const QByteArray& json, QString* error);

private:
    struct Pending {
        Coordinate coordinate;
        QString language;
        QPointer<QObject> context;
        Completion done;
    };
    static QString cacheKey(const Coordinate& coordinate, const QString& language);
    void pump();

    QUrl m_service;
    QNetworkAccessManager* m_network = nullptr;
    QTimer* m_timer = nullptr;
    QQueue<Pending> m_queue;
    bool m_busy = false;
    QElapsedTimer m_lastRequest;
    QHash<QString, std::optional<Placemark>> m_cache;
    int m_networkRequests = 0;
    BoundedReply::Limits m_limits{kMaxReplyBytes, kTimeoutMs, kDeadlineMs};
};
