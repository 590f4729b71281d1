#include "OfflineGeocoder.h"

#include "AddressText.h"
#include "LocationData.h"
#include "Photo.h"
#include "PlaceIndex.h"

#include <QStringList>

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace OfflineGeocoder {

QString countryName(const QString& countryCode, const QString& language) {
    const icu::Locale country("", countryCode.toLatin1().constData());
    const icu::Locale display(language.toLatin1().constData());
    icu::UnicodeString name;
    country.getDisplayCountry(display, name);
    const QString text = QString::fromUtf16(name.getBuffer(), name.length());
    return text.isEmpty() ? countryCode : text;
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
