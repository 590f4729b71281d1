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
    m_network->setTransferTimeout(kTimeoutMs);
}

TileFetcher::~TileFetcher() = default;

void TileFetcher::fetch(const QUrl& url, QObject* context,
                        std::function<void(const QByteArray&, const QString&)> done) {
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
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::PreferNetwork);
        request.setTransferTimeout(kTimeoutMs);
        ++m_active[host];
        QNetworkReply* reply = m_network->get(request);
        connect(reply, &QNetworkReply::finished, this,
                [this, reply, pending = std::move(pending), host]() mutable {
                    --m_active[host];
                    finished(reply, std::move(pending));
                    startNext(host);
                });
    }
}

void TileFetcher::finished(QNetworkReply* reply, Pending pending) {
    reply->deleteLater();
    if (!reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool())
        ++m_networkRequests;
    if (!pending.context)
        return;
    QString error;
    QByteArray tile;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError)
        error = reply->errorString();
    else if (status != 0 && (status < 200 || status >= 300))
        error = QStringLiteral("HTTP %1").arg(status);
    else
        tile = reply->readAll();
    pending.done(tile, error);
}
