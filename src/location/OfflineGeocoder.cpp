#include "location/OfflineGeocoder.h"

#include "location/AddressText.h"
#include "location/PlaceIndex.h"
#include "location/private/LocationData.h"
#include "metadata/Photo.h"

#include <QHash>
#include <QMutex>
#include <QStringList>

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace OfflineGeocoder {

QString countryName(const QString& countryCode, const QString& language) {
    // ICU builds its display names from locale data on each call; a run of photos asks for
    // the same few countries again and again.
    static QMutex mutex;
    static QHash<QString, QString> names;
    const QString key = countryCode + QLatin1Char('/') + language;
    {
        const QMutexLocker lock(&mutex);
        if (const auto it = names.constFind(key); it != names.constEnd())
            return *it;
    }
    const icu::Locale country("", countryCode.toLatin1().constData());
    const icu::Locale display(language.toLatin1().constData());
    icu::UnicodeString name;
    country.getDisplayCountry(display, name);
    QString text = QString::fromUtf16(name.getBuffer(), name.length());
    if (text.isEmpty())
        text = countryCode;
    const QMutexLocker lock(&mutex);
    names.insert(key, text);
    return text;
}

bool isAvailable() {
    return !LocationData::pathOf(QStringLiteral("places.bin")).isEmpty();
}

std::optional<Placemark> reverseGeocode(const Coordinate& coordinate, const QString& language) {
    // (0, 0) is a receiver without a fix, not a place in the Gulf of Guinea.
    if (!Photo::isValidCoordinate(coordinate))
        return std::nullopt;
    const PlaceIndex* index = PlaceIndex::shared();
    if (!index)
        return std::nullopt;
    const std::optional<Place> place = index->nearest(coordinate);
    if (!place)
        return std::nullopt;
    const QString lang = language.isEmpty() ? AddressText::userLanguage() : language;
    const QString country = countryName(place->countryCode, lang);

    QStringList lines;
    lines << (place->distanceKm > kNearbyKm
                  ? AddressText::distanceLine(place->distanceKm, place->name)
                  : place->name);
    if (!place->region.isEmpty() && place->region != place->name)
        lines << place->region;
    if (!country.isEmpty())
        lines << country;

    Placemark placemark;
    placemark.coordinate = place->coordinate;
    placemark.distanceKm = place->distanceKm;
    placemark.addressDictionary = {
        {QStringLiteral("FormattedAddressLines"), lines},
        {QStringLiteral("Name"), place->name},
        {QStringLiteral("City"), place->name},
        {QStringLiteral("SubAdministrativeArea"), place->subregion},
        {QStringLiteral("State"), place->region},
        {QStringLiteral("Country"), country},
        {QStringLiteral("CountryCode"), place->countryCode},
    };
    return placemark;
}

} // namespace OfflineGeocoder
