#include "format/Localizer.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QTranslator>

#include <atomic>
#include <unordered_map>
#include <utility>

namespace {

// Bumped whenever the tables change, so that the per-thread caches below start over.
std::atomic<quint64> g_generation{0};

// Pages and batches ask for the same few hundred keys over and over; each lookup in the
// application's translators takes its lock and converts the key, so every thread keeps the
// texts it has looked up. Keys can come from a file (coded values), hence the cap.
constexpr qsizetype kCachedTexts = 4096;

struct TextCache {
    quint64 generation = ~quint64(0);
    const QCoreApplication* app = nullptr;
    QHash<QString, QString> texts;
    // Most keys are copies of the same few strings (the readers' key tables): those are
    // found by where their characters are, without hashing them. The entry holds a copy of
    // the key, so those characters stay as they are and in place while it is kept.
    std::unordered_map<const QChar*, std::pair<QString, QString>> byData;
    void clear() {
        texts.clear();
        byData.clear();
    }
};

QString lookUp(const QString& key) {
    const QByteArray utf8 = key.toUtf8();
    return QCoreApplication::translate("Localizable", utf8.constData());
}

} // namespace

namespace Localizer {

void install(const QString& language) {
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    // Translators installed later are asked first, so English goes in first as the fallback.
    auto* base = new QTranslator(app);
    if (base->load(QStringLiteral(":/i18n/lumivant_en.qm")))
        QCoreApplication::installTranslator(base);

    auto* local = new QTranslator(app);
    const bool loaded = language.isEmpty()
                            ? local->load(QLocale(), QStringLiteral("lumivant"),
                                          QStringLiteral("_"), QStringLiteral(":/i18n"))
                            : local->load(QStringLiteral(":/i18n/lumivant_") + language);
    if (loaded && local->language() != QLatin1String("en"))
        QCoreApplication::installTranslator(local);
    else
        delete local;
    g_generation.fetch_add(1);
}

QString text(const QString& key) {
    if (key.isEmpty())
        return key;
    thread_local TextCache cache;
    const quint64 generation = g_generation.load();
    const QCoreApplication* app = QCoreApplication::instance();
    if (cache.generation != generation || cache.app != app) {
        cache.clear();
        cache.generation = generation;
        cache.app = app;
    }
    if (const auto it = cache.byData.find(key.constData());
        it != cache.byData.end() && it->second.first.size() == key.size())
        return it->second.second;
    QString result;
    if (const auto it = cache.texts.constFind(key); it != cache.texts.constEnd()) {
        result = *it;
    } else {
        result = lookUp(key);
        if (cache.texts.size() < kCachedTexts)
            cache.texts.insert(key, result);
    }
    // Only characters the key shares by reference: raw data could be freed and reused.
    if (key.data_ptr().isMutable() && qsizetype(cache.byData.size()) < kCachedTexts)
        cache.byData.insert_or_assign(key.constData(), std::pair(key, result));
    return result;
}

QString text(const QString& key, const char* english) {
    const QString localized = text(key);
    return localized == key ? QString::fromUtf8(english) : localized;
}

} // namespace Localizer
