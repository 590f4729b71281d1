/*
 * Computes thumbnail sizes in pixels: a fixed size per level in device-independent pixels,
 * multiplied by a scale. The one-argument form supplies the screen's scale and the stored idiom
 * setting, then calls the other, which depends on its arguments alone.
 */
#include "thumbnails/ImageCacheManager.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

namespace {

bool tabletIdiomSetting() {
    // Read once: the idiom of a running process does not change.
    static const bool tablet = [] {
        const QSettings store(QSettings::IniFormat, QSettings::UserScope,
                              QStringLiteral("Lumivant"), QStringLiteral("Lumivant"));
        return store.value(QStringLiteral("tabletIdiom"), false).toBool();
    }();
    return tablet;
}

double screenScale() {
    // QScreen needs a QGuiApplication; a process with only a QCoreApplication gets 1.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return screen->devicePixelRatio();
    }
    return 1.0;
}

} // namespace

QSizeF ImageCacheManager::imageSizeWith(unsigned level) {
    return imageSizeWith(level, screenScale(), tabletIdiomSetting());
}

QSizeF ImageCacheManager::imageSizeWith(unsigned level, double scale, bool tabletIdiom) {
    QSizeF points;
    switch (level) {
    case 0:
        points = QSizeF(30, 30);
        break;
    case 1:
        points = tabletIdiom ? QSizeF(80, 80) : QSizeF(60, 60);
        break;
    case 2:
        points = QSizeF(200, 158);
        break;
    case 3:
        points = QSizeF(500, 500);
        break;
    default:
        // An unknown level gives a zero size, not a default one.
        return QSizeF(0, 0);
    }
    // Level 2 at scale 2 gives 400 x 316.
    return QSizeF(points.width() * scale, points.height() * scale);
}
