/*
 * Answers coordinate lookups from a queue, using a memory cache or one web request at a time.
 * reverseGeocode() only appends to the queue and posts a call to pump(), which works from the head
 * until the queue is empty, a request is under way or the spacing between requests calls for a
 * wait. The reply handler and the timer then call pump() again, so the queue keeps moving by
 * itself. Queue, cache and busy flag have no lock and belong to one thread.
 */
#include "location/private/OnlineGeocoder.h"

#include "location/NetworkPolicy.h"
#include "settings/SettingInstance.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

namespace {

constexpr int kCacheLimit = 2000;

// The order of the keys is the order of preference. A blank or non-string value counts as missing.
QString first(const QJsonObject& address, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const QString value = address.value(QLatin1String(key)).toString().trimmed();
        if (!value.isEmpty())
            return value;
    }
    return {};
}

} // namespace

OnlineGeocoder* OnlineGeocoder::shared(const SettingInstance& settings) {
    // Asked on every call, so null is returned once the policy forbids lookups, even if the object
    // already exists.
    if (!NetworkPolicy::allowsOnlineGeocoder(settings))
        return nullptr;
    // The application object deletes its child at the end; the QPointer then turns null instead of
    // dangling.
    static QPointer<OnlineGeocoder> geocoder;
    if (!geocoder)
        geocoder = new OnlineGeocoder(QUrl(settings.geocoderUrl()), QCoreApplication::instance());
    return geocoder;
}

OnlineGeocoder::OnlineGeocoder(const QUrl& service, QObject* parent)
    : QObject(parent), m_service(service), m_network(new QNetworkAccessManager(this)),
      m_timer(new QTimer(this)) {
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &OnlineGeocoder::pump);
}

QString OnlineGeocoder::cacheKey(const Coordinate& c, const QString& language) {
    // About a metre: the same photo place is one entry.
    return QStringLiteral("%1 %2 %3")
        .arg(c.latitude, 0, 'f', 5)
        .arg(c.longitude, 0, 'f', 5)
        .arg(language);
}

QUrl OnlineGeocoder::requestUrl(const QUrl& service, const Coordinate& c, const QString& language) {
    QUrl url = service;
    // Starts from the query already in the service URL, so parameters set there are kept.
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("jsonv2"));
    query.addQueryItem(QStringLiteral("lat"), QString::number(c.latitude, 'f', 6));
    query.addQueryItem(QStringLiteral("lon"), QString::number(c.longitude, 'f', 6));
    query.addQueryItem(QStringLiteral("zoom"), QStringLiteral("18"));
    query.addQueryItem(QStringLiteral("addressdetails"), QStringLiteral("1"));
    // A locale name such as en_US is sent as the language tag en-US.
    if (!language.isEmpty())
        query.addQueryItem(QStringLiteral("accept-language"),
                           QString(language).replace(QLatin1Char('_'), QLatin1Char('-')));
    url.setQuery(query);
    return url;
}

std::optional<Placemark> OnlineGeocoder::placemarkFromJson(const QByteArray& json, QString* error) {
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
    // Text that does not parse gives a null document, so this test covers broken JSON as well as
    // an array.
    if (!document.isObject()) {
        *error = QStringLiteral("not a geocoder answer");
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    // `error` is left alone here: pump() then takes the empty result for a real answer and caches
    // it.
    if (root.contains(QStringLiteral("error")))
        return std::nullopt; // no address at this place
    const QJsonObject address = root.value(QStringLiteral("address")).toObject();
    const QString road = first(address, {"road", "pedestrian", "footway", "path", "square"});
    const QString number = address.value(QStringLiteral("house_number")).toString();
    const QString city =
        first(address, {"city", "town", "village", "hamlet", "municipality", "suburb"});
    const QString postcode = address.value(QStringLiteral("postcode")).toString();
    const QString state = first(address, {"state", "region", "province"});
    const QString country = address.value(QStringLiteral("country")).toString();
    const QString countryCode = address.value(QStringLiteral("country_code")).toString().toUpper();
    const QString name = root.value(QStringLiteral("name")).toString();

    // House numbers go before the street where the country writes them so.
    static const QStringList numberFirst =
        QStringLiteral("US GB CA AU NZ IE FR IN ZA SG PH MY").split(QLatin1Char(' '));
    QString street = road;
    // Number 10 in Main Street becomes "10 Main Street" for US and "Main Street 10" for DE. A
    // number without a road is dropped.
    if (!road.isEmpty() && !number.isEmpty())
        street = numberFirst.contains(countryCode) ? number + QLatin1Char(' ') + road
                                                   : road + QLatin1Char(' ') + number;
    QStringList lines;
    // The name is left out where it would only repeat the road or the city.
    if (!name.isEmpty() && name != road && name != city)
        lines << name;
    if (!street.isEmpty())
        lines << street;
    // Trimming removes the space left over when the postcode or the city is missing.
    const QString locality = (postcode + QLatin1Char(' ') + city).trimmed();
    if (!locality.isEmpty())
        lines << locality;
    // A city that is its own state, such as Berlin, gets one line, not two.
    if (!state.isEmpty() && state != city)
        lines << state;
    if (!country.isEmpty())
        lines << country;
    if (lines.isEmpty())
        lines << root.value(QStringLiteral("display_name")).toString();

    Placemark placemark;
    // The position is the one in the answer, not the one asked for; a missing number reads as 0.
    placemark.coordinate = {root.value(QStringLiteral("lat")).toString().toDouble(),
                            root.value(QStringLiteral("lon")).toString().toDouble()};
    placemark.addressDictionary = {
        {QStringLiteral("FormattedAddressLines"), lines},
        {QStringLiteral("Name"), name},
        {QStringLiteral("Street"), street},
        {QStringLiteral("City"), city},
        {QStringLiteral("PostalCode"), postcode},
        {QStringLiteral("State"), state},
        {QStringLiteral("Country"), country},
        {QStringLiteral("CountryCode"), countryCode},
    };
    return placemark;
}

void OnlineGeocoder::reverseGeocode(const Coordinate& coordinate, const QString& language,
                                    QObject* context, Completion done) {
    m_queue.enqueue({coordinate, language, context, std::move(done)});
    // Answers, cached ones included, always come later, never inside this call.
    QMetaObject::invokeMethod(this, &OnlineGeocoder::pump, Qt::QueuedConnection);
}

void OnlineGeocoder::pump() {
    while (!m_queue.isEmpty() && !m_busy) {
        // Only looked at, not taken out: a request that has to wait for the timer keeps its place.
        Pending& head = m_queue.head();
        if (!head.context) {
            m_queue.dequeue();
            continue;
        }
        const QString key = cacheKey(head.coordinate, head.language);
        if (const auto cached = m_cache.constFind(key); cached != m_cache.constEnd()) {
            // Taken off the queue before the callback runs, since the callback may queue another
            // request and that can invalidate `head`.
            Pending pending = m_queue.dequeue();
            pending.done(*cached, QString());
            continue;
        }
        // Comes after the cache, so known places are still answered offline. This error is not
        // cached.
        if (NetworkPolicy::isOffline()) {
            Pending pending = m_queue.dequeue();
            pending.done(std::nullopt, QStringLiteral("offline"));
            continue;
        }
        // Spacing is measured from the start of the last request: 300 ms after it, the timer runs
        // for 700 ms. Before the first request the clock is invalid and nothing waits. Starting a
        // running timer again only resets it, so repeated calls lead to one timeout.
        if (m_lastRequest.isValid() && m_lastRequest.elapsed() < kSpacingMs) {
            m_timer->start(int(kSpacingMs - m_lastRequest.elapsed()));
            return;
        }
        Pending pending = m_queue.dequeue();
        QNetworkRequest request(requestUrl(m_service, pending.coordinate, pending.language));
        request.setHeader(QNetworkRequest::UserAgentHeader, NetworkPolicy::userAgent());
        m_busy = true;
        m_lastRequest.start();
        ++m_networkRequests;
        BoundedReply::get(*m_network, request, m_limits, this,
                          [this, key, pending = std::move(pending)](
                              QNetworkReply*, const QByteArray& body, QString error) {
                              // Cleared first, or the pump() at the end of this handler would stop
                              // at once.
                              m_busy = false;
                              std::optional<Placemark> placemark;
                              if (error.isEmpty())
                                  placemark = placemarkFromJson(body, &error);
                              // Tested again because parsing may have set the error. "No address"
                              // is cached like a placemark; a failure is not, so that place can be
                              // asked again.
                              if (error.isEmpty()) {
                                  // At 2000 entries the whole cache is emptied, which bounds
                                  // memory without tracking the age of entries.
                                  if (m_cache.size() >= kCacheLimit)
                                      m_cache.clear();
                                  m_cache.insert(key, placemark);
                              }
                              // The context may have gone while the request was under way; the
                              // answer is in the cache all the same.
                              if (pending.context)
                                  pending.done(placemark, error);
                              pump();
                          });
    }
}
