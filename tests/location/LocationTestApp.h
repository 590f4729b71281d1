#pragma once

#include "SpinUntil.h"
#include "WaitForWorkers.h"
#include "format/Localizer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QStandardPaths>

#include <functional>

// Map pictures draw text, which needs a GUI application (the offscreen platform, set by
// CTest). Settings and caches go to the test locations, never to the user's files.
inline QGuiApplication* ensureGuiApp() {
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QStandardPaths::setTestModeEnabled(true);
        static int argc = 1;
        static char name[] = "lumivant-location-tests";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv); // never destroyed, as Qt's own statics expect
        Localizer::install(QStringLiteral("en"));
        waitForWorkersAtExit();
    }
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance());
}

// Share of the pixels of a picture within `tolerance` of a colour (per channel).
inline double shareOf(const QImage& picture, const QColor& color, int tolerance = 6) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    qint64 hits = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - color.red()) <= tolerance &&
                std::abs(qGreen(p) - color.green()) <= tolerance &&
                std::abs(qBlue(p) - color.blue()) <= tolerance)
                ++hits;
        }
    return double(hits) / std::max<qint64>(1, qint64(image.width()) * image.height());
}

// The tip of the pin: the lowest pixel of its red body in the column band around `near`
// (device pixels); (-1, -1) when there is none.
inline QPoint pinTip(const QImage& picture, const QPoint& near, int band = 20) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QPoint tip(-1, -1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = std::max(0, near.x() - band); x < std::min(image.width(), near.x() + band);
             ++x) {
            const QRgb p = image.pixel(x, y);
            // the pin's red (228, 52, 42) and its dark outline
            if (qRed(p) > 100 && qRed(p) > 2 * qGreen(p) && qRed(p) > 2 * qBlue(p) && y >= tip.y())
                tip = QPoint(x, y);
        }
    return tip;
}
