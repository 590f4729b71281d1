#include "location/private/LocationData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace LocationData {

namespace {

QStringList candidates() {
    QStringList dirs;
    const QString overridden = qEnvironmentVariable("LUMIVANT_DATA_DIR");
    if (!overridden.isEmpty())
        return {overridden}; // a test or a packager names the one place to look
    const QString appDir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    const QString buildDir = QStringLiteral(LUMIVANT_BUILD_DATA_DIR);
    // A binary inside the build tree reads the data that tree built, not an older install.
    if (!appDir.isEmpty() &&
        QDir::cleanPath(appDir).startsWith(QDir::cleanPath(QStringLiteral(LUMIVANT_BUILD_DIR))))
        dirs << buildDir;
    if (!appDir.isEmpty())
        dirs << QDir::cleanPath(appDir + QStringLiteral("/../share/lumivant"));
    dirs << QStringLiteral(LUMIVANT_INSTALL_DATA_DIR) << buildDir;
    return dirs;
}

} // namespace

QString directoryFor(const QString& fileName) {
    for (const QString& dir : candidates())
        if (QFileInfo(dir + QLatin1Char('/') + fileName).isFile())
            return dir;
    return {};
}

QString pathOf(const QString& fileName) {
    const QString dir = directoryFor(fileName);
    return dir.isEmpty() ? QString() : dir + QLatin1Char('/') + fileName;
}

} // namespace LocationData
