#pragma once

#include "location/private/BoundedReply.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// Fetches map tiles the way tile servers ask to be used: an identifying User-Agent, a disk
// cache that honours the HTTP expiry headers (a fresh tile is not fetched again), at most two
// requests at a time per host, and only the tiles a picture needs (no prefetching). Each
// request is bounded (see BoundedReply): a tile of a few MB at most, a time-out between two
// bytes and a deadline for the whole tile, redirects only to the same server.
//
// Threading: a QObject of the thread that made it; call `fetch` on that thread, which gets
// every answer too. The thread needs an event loop.
class TileFetcher : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxPerHost = 2;
    static constexpr int kTimeoutMs = 10000;
    static constexpr int kDeadlineMs = 20000;
    // A 512-pixel tile of imagery is a few hundred KB; anything this large is not a tile.
    static constexpr qint64 kMaxTileBytes = 4 * 1024 * 1024;

    // The process's fetcher (made on first use, on the calling thread, owned by the
    // application object), caching in the user's cache directory.
    static TileFetcher& shared();

    // `cacheDirectory` empty: no disk cache.
    explicit TileFetcher(const QString& cacheDirectory, QObject* parent = nullptr);
    ~TileFetcher() override;

    // The tile's bytes (decoded later, off this thread), or an error text. `done` runs on this
    // object's thread unless `context` is gone by then.
    void fetch(const QUrl& url, QObject* context,
               std::function<void(const QByteArray& tile, const QString& error)> done);

    // Requests sent to the network (not answered from the cache) since this fetcher was made.
    int networkRequests() const { return m_networkRequests; }

    // The bounds of each request (tests make them small).
    void setLimits(const BoundedReply::Limits& limits) { m_limits = limits; }
    const BoundedReply::Limits& limits() const { return m_limits; }

private:
    struct Pending {
        QUrl url;
        QPointer<QObject> context;
        std::function<void(const QByteArray&, const QString&)> done;
    };
    void startNext(const QString& host);
    void finished(QNetworkReply* reply, const Pending& pending, const QByteArray& tile,
                  const QString& error);

    QNetworkAccessManager* m_network = nullptr;
    QHash<QString, QQueue<Pending>> m_queues;
    QHash<QString, int> m_active;
    BoundedReply::Limits m_limits{kMaxTileBytes, kTimeoutMs, kDeadlineMs};
    int m_networkRequests = 0;
};
