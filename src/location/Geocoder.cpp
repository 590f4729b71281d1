/*
 * Answers a coordinate with placemarks from the online geocoder when the settings give one, and
 * from the bundled places otherwise or after an online error. Either path ends in the caller's
 * completion, with a list of placemarks or an error text.
 */
#include "location/Geocoder.h"

#include "location/AddressText.h"
#include "location/OfflineGeocoder.h"
#include "location/private/OnlineGeocoder.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

Geocoder::Geocoder(const SettingInstance& settings, QObject* parent)
    : QObject(parent), m_settings(settings) {}

void Geocoder::reverseGeocodeLocation(const Coordinate& coordinate, Completion completion,
                                      const QString& language) {
    const QString lang = language.isEmpty() ? AddressText::userLanguage() : language;
    if (OnlineGeocoder* online = OnlineGeocoder::shared(m_settings)) {
        online->reverseGeocode(
            coordinate, lang, this,
            [this, coordinate, lang, completion](const std::optional<Placemark>& placemark,
                                                 const QString& error) {
                // No error makes the online answer final, even without a placemark: the completion
                // then gets an empty list and no offline lookup follows.
                if (error.isEmpty()) {
                    completion(placemark ? QList<Placemark>{*placemark} : QList<Placemark>{},
                               QString());
                    return;
                }
                lookUpOffline(coordinate, lang, completion, error);
            });
        return;
    }
    lookUpOffline(coordinate, lang, completion, QString());
}

void Geocoder::lookUpOffline(const Coordinate& coordinate, const QString& language,
                             Completion completion, const QString& onlineError) {
    using Result = std::optional<Placemark>;
    auto* watcher = new QFutureWatcher<Result>(this);
    // Connected before setFuture so that a lookup that ends at once is not missed. The watcher is
    // a child of the geocoder, so destroying the geocoder drops the answer.
    connect(watcher, &QFutureWatcher<Result>::finished, this, [watcher, completion, onlineError] {
        watcher->deleteLater();
        const Result placemark = watcher->result();
        if (placemark)
            completion({*placemark}, QString());
        else
            completion({}, onlineError.isEmpty() ? QStringLiteral("no place data") : onlineError);
    });
    // The task works on copies and touches no member, so it may outlive the geocoder.
    watcher->setFuture(QtConcurrent::run(
        [coordinate, language] { return OfflineGeocoder::reverseGeocode(coordinate, language); }));
}
