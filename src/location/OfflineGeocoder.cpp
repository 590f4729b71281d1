#include "location/OfflineGeocoder.h"

#include "location/AddressText.h"
#include "location/PlaceIndex.h"
#include "location/RegionIndex.h"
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

namespace {

// Places within this distance are weighed against each other; a point farther from every
// place of its country is named by the nearest of them within kRemoteKm.
constexpr double kTownSearchKm = 100;
constexpr double kRemoteKm = 400;

// Texts that differ only in case or accents name the same thing ("Reunion", "Réunion").
QString folded(const QString& text) {
    QString plain;
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c;
    return plain.toCaseFolded();
}

// "Place, Region, Country" without a part that repeats the one before or the country.
QStringList addressLines(const QString& first, const QString& region, const QString& country) {
    QStringList lines;
    if (!first.isEmpty())
        lines << first;
    const QString regionKey = folded(region);
    if (!region.isEmpty() && regionKey != folded(first) && regionKey != folded(country))
        lines << region;
    if (!country.isEmpty() && folded(country) != folded(first))
        lines << country;
    return lines;
}

} // namespace

std::optional<Placemark> reverseGeocode(const Coordinate& coordinate, const QString& language) {
    // (0, 0) is a receiver without a fix, not a place in the Gulf of Guinea.
    if (!Photo::isValidCoordinate(coordinate))
        return std::nullopt;
    const PlaceIndex* index = PlaceIndex::shared();
    if (!index)
        return std::nullopt;
    const RegionIndex* regions = RegionIndex::shared();
    const QString lang = language.isEmpty() ? AddressText::userLanguage() : language;

    // The country and region by the land the point is on; none at sea.
    const QString countryCode = regions ? regions->countryAt(coordinate) : QString();
    std::optional<Place> place;
    QString firstLine;
    QString region;
    if (!countryCode.isEmpty()) {
        region = regions->regionAt(coordinate, lang);
        place = index->town(coordinate, countryCode, kTownSearchKm);
        if (!place)
            place = index->town(coordinate, countryCode, kRemoteKm);
        if (place) {
            const double reach = PlaceIndex::reachKm(place->population, kNearbyKm);
            firstLine = place->distanceKm > reach
                            ? AddressText::distanceLine(place->distanceKm, place->name)
                            : place->name;
        }
    } else {
        place = index->nearest(coordinate);
        if (!place)
            return std::nullopt;
        // Without the outlines every point is measured from its nearest place, as on land.
        firstLine = place->distanceKm <= kNearbyKm ? place->name
                    : regions ? AddressText::atSeaLine(place->distanceKm, place->name)
                              : AddressText::distanceLine(place->distanceKm, place->name);
    }
    if (place && region.isEmpty())
        region = place->region;
    const QString code = !countryCode.isEmpty() ? countryCode
                         : place                ? place->countryCode
                                                : QString();
    const QString country = code.isEmpty() ? QString() : countryName(code, lang);
    const QStringList lines = addressLines(firstLine, region, country);
    if (lines.isEmpty())
        return std::nullopt;

    Placemark placemark;
    placemark.coordinate = place ? place->coordinate : coordinate;
    placemark.distanceKm = place ? place->distanceKm : 0;
    placemark.addressDictionary = {
        {QStringLiteral("FormattedAddressLines"), lines},
        {QStringLiteral("State"), region},
        {QStringLiteral("Country"), country},
        {QStringLiteral("CountryCode"), code},
    };
    if (place) {
        placemark.addressDictionary.insert(QStringLiteral("Name"), place->name);
        placemark.addressDictionary.insert(QStringLiteral("City"), place->name);
    }
    return placemark;
}

} // namespace OfflineGeocoder
