#include "location/MapLink.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTextStream>

namespace MapLink {

namespace {

const QString kScheme = QStringLiteral("x-scheme-handler/geo");

// A MIME association file names a handler for the scheme: "x-scheme-handler/geo=app.desktop;"
// in mimeapps.list (user and system) or mimeinfo.cache (made by update-desktop-database).
bool namesHandler(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(kScheme + QLatin1Char('=')) &&
            !line.mid(kScheme.size() + 1).remove(QLatin1Char(';')).trimmed().isEmpty())
            return true;
    }
    return false;
}

QString coordinateText(double value) {
    return QString::number(value, 'f', 6);
}

} // namespace

QUrl geoUri(const Coordinate& c) {
    return QUrl(
        QStringLiteral("geo:%1,%2").arg(coordinateText(c.latitude), coordinateText(c.longitude)));
}

QUrl webUrl(const Coordinate& c) {
    const QString lat = coordinateText(c.latitude);
    const QString lon = coordinateText(c.longitude);
    return QUrl(QStringLiteral("https://www.openstreetmap.org/?mlat=%1&mlon=%2#map=15/%1/%2")
                    .arg(lat, lon));
}

bool hasGeoHandler() {
    QStringList files;
    for (const QString& dir :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        files << dir + QStringLiteral("/mimeapps.list");
    for (const QString& dir :
         QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        files << dir + QStringLiteral("/mimeapps.list") << dir + QStringLiteral("/mimeinfo.cache");
    for (const QString& file : std::as_const(files))
        if (namesHandler(file))
            return true;
    return false;
}

QUrl open(const Coordinate& coordinate, bool geoHandler) {
    const QUrl geo = geoUri(coordinate);
    if (geoHandler && QDesktopServices::openUrl(geo))
        return geo;
    const QUrl web = webUrl(coordinate);
    return QDesktopServices::openUrl(web) ? web : QUrl();
}

} // namespace MapLink
