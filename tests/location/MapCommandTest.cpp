#include "LocationTestApp.h"
#include "LoopbackHttpServer.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

bool tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

} // namespace

// Without a network (and with online tiles chosen in the settings, which --offline
// overrides), --map draws the bundled map: land and water at a coastal place, the pin on it.
TEST(MapCommand, OfflineRunDrawsTheBundledMapAndSendsNothing) {
    ensureGuiApp();
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Response{404, "text/plain", "", {}};
    });
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("rio.jpg"));
    ASSERT_TRUE(tool(QStringLiteral("convert"), {"-size", "64x48", "xc:gray", photo}));
    ASSERT_TRUE(tool(QStringLiteral("exiftool"),
                     {"-overwrite_original", "-GPSLatitude=22.9519", "-GPSLatitudeRef=S",
                      "-GPSLongitude=43.2105", "-GPSLongitudeRef=W", photo}));
    const QString config = dir.filePath(QStringLiteral("config"));
    {
        QSettings store(config + QStringLiteral("/Lumivant/Lumivant.ini"), QSettings::IniFormat);
        store.setValue(QStringLiteral("mapTiles"), QStringLiteral("online"));
        store.setValue(QStringLiteral("standardTiles"),
                       QString::fromLatin1(server.base() + "/{z}/{x}/{y}.png"));
    }

    const QString out = dir.filePath(QStringLiteral("map.png"));
    QProcess lumivant;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
    lumivant.setProcessEnvironment(env);
    lumivant.start(QStringLiteral(LUMIVANT_BINARY),
                   {"--offline", "--map", out, photo, "--size", "420x200"});
    // The loop runs meanwhile, so the server would see a request if one were sent.
    ASSERT_TRUE(spinUntil([&] { return lumivant.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(lumivant.exitCode(), 0) << lumivant.readAllStandardError().toStdString();
    EXPECT_TRUE(server.requests().isEmpty());

    const QImage map(out);
    ASSERT_EQ(map.size(), QSize(420, 200));
    EXPECT_GT(shareOf(map, QColor(170, 211, 223)), 0.05); // water
    EXPECT_GT(shareOf(map, QColor(242, 239, 233)), 0.05); // land
    const QPoint tip = pinTip(map, QPoint(210, 100));
    EXPECT_LE(std::abs(tip.x() - 210), 1);
    EXPECT_LE(std::abs(tip.y() - 100), 1);

    // A file without a place has no map.
    const QString plain = dir.filePath(QStringLiteral("plain.jpg"));
    ASSERT_TRUE(tool(QStringLiteral("convert"), {"-size", "8x8", "xc:gray", plain}));
    QProcess none;
    none.setProcessEnvironment(env);
    const QString noMap = dir.filePath(QStringLiteral("none.png"));
    none.start(QStringLiteral(LUMIVANT_BINARY), {"--offline", "--map", noMap, plain});
    ASSERT_TRUE(none.waitForFinished(60000));
    EXPECT_EQ(none.exitCode(), 1);
    EXPECT_FALSE(QFile::exists(noMap));
}

// The command line gives every page its address: a located photo the nearest place (here
// south and west of Greenwich, which the old validity rule left out), a photo without a place
// an empty one; --print shows the line only where there is an address.
TEST(MapCommand, JsonAndPrintCarryTheAddress) {
    ensureGuiApp();
    QTemporaryDir dir;
    const QString located = dir.filePath(QStringLiteral("buenos-aires.jpg"));
    const QString plain = dir.filePath(QStringLiteral("plain.jpg"));
    ASSERT_TRUE(tool(QStringLiteral("convert"), {"-size", "16x12", "xc:gray", located}));
    ASSERT_TRUE(tool(QStringLiteral("convert"), {"-size", "16x12", "xc:gray", plain}));
    ASSERT_TRUE(tool(QStringLiteral("exiftool"),
                     {"-overwrite_original", "-GPSLatitude=34.6", "-GPSLatitudeRef=S",
                      "-GPSLongitude=58.4", "-GPSLongitudeRef=W", located}));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LUMIVANT_LANG"), QStringLiteral("en"));

    QProcess json;
    json.setProcessEnvironment(env);
    json.start(QStringLiteral(LUMIVANT_BINARY), {"--json", located, plain});
    ASSERT_TRUE(json.waitForFinished(60000));
    ASSERT_EQ(json.exitCode(), 0) << json.readAllStandardError().toStdString();
    const QJsonArray pages = QJsonDocument::fromJson(json.readAllStandardOutput()).array();
    ASSERT_EQ(pages.size(), 2);
    const QString address = pages[0].toObject().value(QStringLiteral("address")).toString();
    EXPECT_TRUE(address.contains(QStringLiteral("Buenos Aires"))) << address.toStdString();
    EXPECT_TRUE(address.endsWith(QStringLiteral("Argentina"))) << address.toStdString();
    EXPECT_TRUE(pages[1].toObject().contains(QStringLiteral("address")));
    EXPECT_TRUE(pages[1].toObject().value(QStringLiteral("address")).toString().isEmpty());

    QProcess print;
    print.setProcessEnvironment(env);
    print.start(QStringLiteral(LUMIVANT_BINARY), {"--print", located, plain});
    ASSERT_TRUE(print.waitForFinished(60000));
    const QString text = QString::fromUtf8(print.readAllStandardOutput());
    EXPECT_EQ(text.count(QStringLiteral("Address: ")), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Address: ") + address)) << text.toStdString();
}
