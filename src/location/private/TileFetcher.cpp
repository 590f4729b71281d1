/*
 * Downloads tiles through one network manager, with a queue and a count of running requests for
 * each host. fetch() queues a request and startNext() sends as many as the host's limit allows;
 * each finished reply frees its slot and calls startNext() again, so a queue drains by itself. The
 * queues and counts have no lock and must stay on the object's thread.
 */
#include "location/private/TileFetcher.h"

#include "location/NetworkPolicy.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStandardPaths>

TileFetcher& TileFetcher::shared() {
    static QPointer<TileFetcher> fetcher;
    if (!fetcher) {
        // $XDG_CACHE_HOME/Lumivant/tiles
        const QString cache =
            QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        fetcher =
            new TileFetcher(cache.isEmpty() ? QString() : cache + QStringLiteral("/Lumivant/tiles"),
                            QCoreApplication::instance());
    }
    return *fetcher;
}

TileFetcher::TileFetcher(const QString& cacheDirectory, QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)) {
    if (!cacheDirectory.isEmpty()) {
        auto* cache = new QNetworkDiskCache(m_network);
        cache->setCacheDirectory(cacheDirectory);
        cache->setMaximumCacheSize(200LL * 1024 * 1024);
        m_network->setCache(cache);
    }
}

TileFetcher::~TileFetcher() = default;

void TileFetcher::fetch(const QUrl& url, QObject* context,
                        std::function<void(const QByteArray&, const QString&)> done) {
    // Here `done` runs before fetch() returns, so a caller must have its own state ready before
    // the call.
    if (NetworkPolicy::isOffline()) {
        done({}, QStringLiteral("offline"));
        return;
    }
    const QString host = url.host();
    m_queues[host].enqueue({url, context, std::move(done)});
    startNext(host);
}

void TileFetcher::startNext(const QString& host) {
    QQueue<Pending>& queue = m_queues[host];
    while (m_active.value(host) < kMaxPerHost && !queue.isEmpty()) {
        Pending pending = queue.dequeue();
        if (!pending.context)
            continue; // nobody waits for it any more
        QNetworkRequest request(pending.url);
        request.setHeader(QNetworkRequest::UserAgentHeader, NetworkPolicy::userAgent());
        // A cached tile that is still fresh is used; a stale one goes back to the network.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::PreferNetwork);
        // Counted before sending, so that the loop condition sees this request.
        ++m_active[host];
        BoundedReply::get(*m_network, request, m_limits, this,
                          [this, pending = std::move(pending), host](
                              QNetworkReply* reply, const QByteArray& tile, const QString& error) {
                              // The slot is freed before the callback runs, so a fetch() made
                              // inside it can already use the slot.
                              --m_active[host];
                              finished(reply, pending, tile, error);
                              startNext(host);
                          });
    }
}

void TileFetcher::finished(QNetworkReply* reply, const Pending& pending, const QByteArray& tile,
                           const QString& error) {
    // Failed requests count too; only replies served from the disk cache do not.
    if (!reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool())
        ++m_networkRequests;
    if (pending.context)
        pending.done(tile, error);
}
