#pragma once

#include <QByteArray>
#include <QStringList>

class SettingInstance;

// Whether this run may send anything about a file over the network. Nothing does unless the
// user chose it in the settings (online map tiles, an online geocoder), and `--offline`
// forbids it for the whole run whatever the settings say.
//
// Threading: the switch is atomic; set it before the first page or lookup and read it anywhere.
namespace NetworkPolicy {

// Removes every "--offline" from a command line and, when there was one, turns the switch on.
void takeOfflineOption(QStringList& arguments);

void setOffline(bool offline);
bool isOffline();

// True when map tiles may be fetched: the user chose online tiles and the run is not offline.
bool allowsOnlineTiles(const SettingInstance& settings);
// True when addresses may be asked of the online geocoder.
bool allowsOnlineGeocoder(const SettingInstance& settings);

// "Lumivant/VERSION (...)": how every request names the program, as tile and geocoding
// services ask.
QByteArray userAgent();

} // namespace NetworkPolicy
