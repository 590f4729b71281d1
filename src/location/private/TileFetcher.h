#pragma once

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
// requests at a time per host, a time-out on every request, and only the tiles a picture
// needs (no prefetching).
//
// Threading: a QObject of the thread that made it; call `fetch` on that thread, which gets
// every answer too. The thread needs an event loop.
class TileFetcher : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxPerHost = 2;
    static constexpr int kTimeoutMs = 10000;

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

private:
    struct Pending {
        QUrl url;
        QPointer<QObject> context;
        std::function<void(const QByteArray&, const QString&)> done;
    };
    void startNext(const QString& host);
    void finished(QNetworkReply* reply, Pending pending);

    QNetworkAccessManager* m_network = nullptr;
    QHash<QString, QQueue<Pending>> m_queues;
    QHash<QString, int> m_active;
    int m_networkRequests = 0;
};
