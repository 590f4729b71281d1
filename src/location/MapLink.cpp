#include "location/MapLink.h"

#include "format/DesktopEntry.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTextStream>

namespace MapLink {

namespace {

const QString kScheme = QStringLiteral("x-scheme-handler/geo");

// The MIME association files, the user's first: mimeapps.list in the configuration and
// application folders, then the caches update-desktop-database writes.
QStringList associationFiles(bool withCaches) {
    QStringList files;
    for (const QString& dir :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        files << dir + QStringLiteral("/mimeapps.list");
    const QStringList applications =
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString& dir : applications)
        files << dir + QStringLiteral("/mimeapps.list");
    if (withCaches)
        for (const QString& dir : applications)
            files << dir + QStringLiteral("/mimeinfo.cache");
    return files;
}

// The desktop entries a group of an association file names for the scheme, in order.
QStringList handlersIn(const QString& path, const QString& group) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    QString current;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')))
            current = line;
        else if (current == group && line.startsWith(kScheme + QLatin1Char('=')))
            return line.mid(kScheme.size() + 1)
                .trimmed()
                .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    return {};
}

// The Name of a desktop entry in the user's language; empty when it cannot be read.
QString entryName(const QString& id) {
    for (const QString& dir :
         QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        // An id names a file in a folder by dashes ("org-example-Maps.desktop" may be
        // org/example/Maps.desktop); the plain file is tried first.
        for (const QString& name : {id, QString(id).replace(QLatin1Char('-'), QLatin1Char('/'))}) {
            const QString path = dir + QLatin1Char('/') + name;
            if (QFile::exists(path))
                return DesktopEntry::localized(DesktopEntry::read(path), QStringLiteral("Name"));
        }
    }
    return {};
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

// The desktop entries the association files name for the scheme, in the order they count:
// the defaults, then the added associations, then the caches. Removed associations name
// none.
QStringList geoHandlers() {
    QStringList ids;
    for (const QString& file : associationFiles(false))
        ids << handlersIn(file, QStringLiteral("[Default Applications]"));
    for (const QString& file : associationFiles(false))
        ids << handlersIn(file, QStringLiteral("[Added Associations]"));
    for (const QString& file : associationFiles(true))
        ids << handlersIn(file, QStringLiteral("[MIME Cache]"));
    return ids;
}

bool hasGeoHandler() {
    return !geoHandlers().isEmpty();
}

QString geoHandlerName() {
    for (const QString& id : geoHandlers()) {
        const QString name = entryName(id);
        if (!name.isEmpty())
            return name;
    }
    return {};
}

QUrl open(const Coordinate& coordinate, bool geoHandler) {
    const QUrl geo = geoUri(coordinate);
    if (geoHandler && QDesktopServices::openUrl(geo))
        return geo;
    const QUrl web = webUrl(coordinate);
    return QDesktopServices::openUrl(web) ? web : QUrl();
}

} // namespace MapLink
