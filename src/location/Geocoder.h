#pragma once

#include "location/Placemark.h"
#include "metadata/Coordinate.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class SettingInstance;

// A page's geocoder: reverse geocoding of one coordinate at a time, answered later on the
// thread that asked. Addresses come from the bundled places; when the user set an online
// geocoder (and the run is not `--offline`) from that service, falling back to the bundled
// places when it cannot be reached.
//
// Threading: make it and call it on a thread with an event loop (the GUI thread); answers
// come there, never inside the call, and not after the geocoder is destroyed. The bundled
// lookup runs on the thread pool.
class Geocoder : public QObject {
    Q_OBJECT
public:
    using Completion =
        std::function<void(const QList<Placemark>& placemarks, const QString& error)>;

    explicit Geocoder(const SettingInstance& settings, QObject* parent = nullptr);

    // `language` empty: the user's language.
    void reverseGeocodeLocation(const Coordinate& coordinate, Completion completion,
                                const QString& language = QString());

private:
    void lookUpOffline(const Coordinate& coordinate, const QString& language, Completion completion,
                       const QString& onlineError);

    const SettingInstance& m_settings;
};
