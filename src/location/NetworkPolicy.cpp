/*
 * Holds the offline switch of the whole process and joins it with the settings: each permission
 * needs the switch off and the matching setting made.
 */
#include "location/NetworkPolicy.h"

#include "settings/SettingInstance.h"

#include <atomic>

namespace NetworkPolicy {

namespace {
std::atomic<bool> offline{false};
} // namespace

void takeOfflineOption(QStringList& arguments) {
    // The option only turns the switch on; a command line without it leaves an earlier setOffline
    // in force.
    if (arguments.removeAll(QStringLiteral("--offline")) > 0)
        setOffline(true);
}

void setOffline(bool value) {
    offline.store(value);
}

bool isOffline() {
    return offline.load();
}

bool allowsOnlineTiles(const SettingInstance& settings) {
    return !isOffline() && settings.onlineMapTiles();
}

bool allowsOnlineGeocoder(const SettingInstance& settings) {
    return !isOffline() && !settings.geocoderUrl().isEmpty();
}

QByteArray userAgent() {
    return QByteArrayLiteral("Lumivant/" LUMIVANT_VERSION " (photo metadata viewer; Qt)");
}

} // namespace NetworkPolicy
