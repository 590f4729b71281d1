#include "format/Localizer.h"

#include "format/MessageCatalog.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QStringList>
#include <QTranslator>

#include <libintl.h>

#include <atomic>
#include <memory>
#include <unordered_map>
#include <utility>

namespace {

// Bumped whenever the tables change, so that the per-thread caches below start over.
std::atomic<quint64> g_generation{0};

// The language of the installed table, and the reader library's catalog for it (loaded on
// first use, kept until the language changes).
QMutex g_languageMutex;
QString g_language = QStringLiteral("en");
std::shared_ptr<const MessageCatalog> g_valueCatalog;
bool g_valueCatalogLoaded = false;

std::shared_ptr<const MessageCatalog> valueCatalog() {
    const QMutexLocker lock(&g_languageMutex);
    if (!g_valueCatalogLoaded) {
        g_valueCatalogLoaded = true;
        if (g_language != QLatin1String("en")) {
            // Exiv2 0.27 binds its domain next to the running program ("<bin>/../share/locale"),
            // which holds its catalog only when the program is installed beside the library;
            // the system's place for catalogs is where the library's package puts it.
            QStringList dirs;
            if (const char* bound = bindtextdomain("exiv2", nullptr))
                dirs << QString::fromLocal8Bit(bound);
            dirs << QStringLiteral("/usr/share/locale");
            dirs.removeDuplicates();
            for (const QString& dir : std::as_const(dirs)) {
                auto catalog = std::make_shared<MessageCatalog>(MessageCatalog::load(
                    dir + QLatin1Char('/') + g_language + QStringLiteral("/LC_MESSAGES/exiv2.mo")));
                if (!catalog->isEmpty()) {
                    g_valueCatalog = catalog;
                    break;
                }
            }
        }
    }
    return g_valueCatalog;
}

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
    QString installed = QStringLiteral("en");
    if (loaded && local->language() != QLatin1String("en")) {
        QCoreApplication::installTranslator(local);
        // A table without a language of its own is the one asked for.
        const QString name = !local->language().isEmpty() ? local->language()
                             : !language.isEmpty()        ? language
                                                          : QLocale().name();
        installed = name.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0);
    } else {
        delete local;
    }
    {
        const QMutexLocker lock(&g_languageMutex);
        g_language = installed;
        g_valueCatalog.reset();
        g_valueCatalogLoaded = false;
    }
    g_generation.fetch_add(1);
}

QString language() {
    const QMutexLocker lock(&g_languageMutex);
    return g_language;
}

QString valueText(const QString& english) {
    if (english.isEmpty())
        return english;
    const QString ours = text(english);
    if (ours != english)
        return ours;
    if (const auto catalog = valueCatalog()) {
        const QString theirs = catalog->translate(english);
        if (!theirs.isEmpty())
            return theirs;
    }
    return english;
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
