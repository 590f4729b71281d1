#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>

#include <list>

// A memory cache of decoded images with a total cost limit and a count limit; the least
// recently used entries go first when either limit is passed. Safe from any thread.
class ImageMemoryCache {
public:
    // The cache shared by the whole window (map pictures live here).
    static ImageMemoryCache& sharedCache();

    ImageMemoryCache() = default;

    void setTotalCostLimit(qint64 limit); // 0: no limit
    void setCountLimit(int limit);        // 0: no limit
    qint64 totalCostLimit() const;
    int countLimit() const;

    // Stores an image; the cost is its byte count unless given. An image whose cost alone
    // passes the limit is not kept.
    void setObject(const QString& key, const QImage& image, qint64 cost = -1);
    // The image under a key (null when absent); marks it as most recently used.
    QImage objectForKey(const QString& key);
    void removeObjectForKey(const QString& key);
    void removeAllObjects();

    int count() const;
    qint64 totalCost() const;

private:
    struct Entry {
        QString key;
        QImage image;
        qint64 cost = 0;
    };
    void evictLocked();

    mutable QMutex m_mutex;
    std::list<Entry> m_entries; // front: most recently used
    QHash<QString, std::list<Entry>::iterator> m_index;
    qint64 m_totalCost = 0;
    qint64 m_costLimit = 0;
    int m_countLimit = 0;
};
