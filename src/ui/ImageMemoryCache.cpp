/*
 * Keeps images in a list ordered by use, with a hash from each key to its list node, so lookup,
 * promotion and removal need no search through the list. The public methods take the mutex
 * themselves and leave list, hash and total cost in agreement. Storing an image or changing a
 * limit ends in evictLocked, which trims from the back.
 */
#include "ui/ImageMemoryCache.h"

#include <QMutexLocker>

ImageMemoryCache& ImageMemoryCache::sharedCache() {
    static ImageMemoryCache cache;
    return cache;
}

void ImageMemoryCache::setTotalCostLimit(qint64 limit) {
    QMutexLocker lock(&m_mutex);
    m_costLimit = std::max<qint64>(0, limit);
    evictLocked();
}

void ImageMemoryCache::setCountLimit(int limit) {
    QMutexLocker lock(&m_mutex);
    m_countLimit = std::max(0, limit);
    evictLocked();
}

qint64 ImageMemoryCache::totalCostLimit() const {
    QMutexLocker lock(&m_mutex);
    return m_costLimit;
}

int ImageMemoryCache::countLimit() const {
    QMutexLocker lock(&m_mutex);
    return m_countLimit;
}

void ImageMemoryCache::setObject(const QString& key, const QImage& image, qint64 cost) {
    if (image.isNull())
        return;
    if (cost < 0)
        cost = image.sizeInBytes();
    QMutexLocker lock(&m_mutex);
    // The old entry goes before the size check, so storing an image that is too large under an
    // existing key leaves that key empty instead of keeping the outdated image.
    if (auto it = m_index.find(key); it != m_index.end()) {
        m_totalCost -= it.value()->cost;
        m_entries.erase(it.value());
        m_index.erase(it);
    }
    if (m_costLimit > 0 && cost > m_costLimit)
        return;
    m_entries.push_front({key, image, cost});
    m_index.insert(key, m_entries.begin());
    m_totalCost += cost;
    evictLocked();
}

QImage ImageMemoryCache::objectForKey(const QString& key) {
    QMutexLocker lock(&m_mutex);
    const auto it = m_index.find(key);
    if (it == m_index.end())
        return {};
    // Splicing moves the node without copying it and keeps its iterator valid, so the index needs
    // no update.
    m_entries.splice(m_entries.begin(), m_entries, it.value());
    return m_entries.front().image;
}

void ImageMemoryCache::removeObjectForKey(const QString& key) {
    QMutexLocker lock(&m_mutex);
    const auto it = m_index.find(key);
    if (it == m_index.end())
        return;
    m_totalCost -= it.value()->cost;
    m_entries.erase(it.value());
    m_index.erase(it);
}

void ImageMemoryCache::removeAllObjects() {
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
    m_index.clear();
    m_totalCost = 0;
}

int ImageMemoryCache::count() const {
    QMutexLocker lock(&m_mutex);
    return static_cast<int>(m_entries.size());
}

qint64 ImageMemoryCache::totalCost() const {
    QMutexLocker lock(&m_mutex);
    return m_totalCost;
}

// The caller must hold m_mutex; it is not recursive, so locking here would deadlock. With a cost
// limit of 100 and entries of 30, 50 and 40 from front to back, the total of 120 drops the 40 and
// stops at 80.
void ImageMemoryCache::evictLocked() {
    while (!m_entries.empty() &&
           ((m_countLimit > 0 && static_cast<int>(m_entries.size()) > m_countLimit) ||
            (m_costLimit > 0 && m_totalCost > m_costLimit))) {
        m_totalCost -= m_entries.back().cost;
        // The key is read from the entry itself, so this has to come before pop_back.
        m_index.remove(m_entries.back().key);
        m_entries.pop_back();
    }
}
