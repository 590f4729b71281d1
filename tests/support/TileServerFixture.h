#pragma once

#include "LoopbackHttpServer.h"
#include "settings/SettingInstance.h"

#include <QBuffer>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>

// A loopback tile server for map tests: flat tiles of one colour per layer (/std/ light green,
// /sat/ dark green), cacheable for an hour; /fail/ answers 500. `settings()` makes settings
// with online tiles from it.
struct TileServerFixture {
    static inline const QColor kStandard{200, 230, 200};
    static inline const QColor kSatellite{60, 90, 40};

    static LoopbackHttpServer::Response tile(const LoopbackHttpServer::Request& request) {
        if (request.path.startsWith("/fail/"))
            return {500, "text/plain", "broken", {}};
        QImage image(256, 256, QImage::Format_RGB32);
        image.fill(request.path.startsWith("/sat/") ? kSatellite : kStandard);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return {200, "image/png", png, {{"Cache-Control", "max-age=3600"}}};
    }

    LoopbackHttpServer server{&tile};
    QTemporaryDir dir;
    int count = 0;
    // Tiles are kept in the user's tile cache, which outlives the test: a fresh path per
    // fixture keeps an earlier run's tiles (on a port that happens to come again) from
    // answering in place of this server.
    const QString run = QUuid::createUuid().toString(QUuid::Id128);

    // Online tiles with `standardLayer` as the standard source (or `mapTiles` as given).
    SettingInstance settings(const QString& standardLayer = QStringLiteral("std"),
                             const QString& mapTiles = QStringLiteral("online"),
                             bool satellite = false) {
        QSettings store(dir.filePath(QStringLiteral("settings-%1.ini").arg(++count)),
                        QSettings::IniFormat);
        store.setValue(QStringLiteral("mapTiles"), mapTiles);
        store.setValue(QStringLiteral("mapType"), satellite);
        store.setValue(QStringLiteral("standardTiles"),
                       server.base() + "/" + standardLayer + "/" + run + "/{z}/{x}/{y}.png");
        store.setValue(QStringLiteral("satelliteTiles"),
                       server.base() + "/sat/" + run + "/{z}/{x}/{y}.png");
        return SettingInstance(store);
    }
};
