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

#include <algorithm>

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
// A point this close to a country's land is on it: a harbour, a pier, a beach, an islet the
// outlines leave out.
constexpr double kCoastKm = 2.5;
// A point on land outside every region outline (between two outlines, or on an islet) is in
// the nearest region of its country this close.
constexpr double kRegionGapKm = 10;

// Texts that differ only in case or accents name the same thing ("Reunion", "Réunion").
QString folded(const QString& text) {
    // Most names are plain ASCII, which has no accents to take off.
    const bool ascii =
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii)
        return text.toLower();
    QString plain;
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c;
    return plain.toCaseFolded();
}

// "Place, Region, Country" without a region that repeats the place's name (in the reader's
// language or in its default one: "Prague" and "Prag") or the country's, nor a country that
// the place's name repeats.
QStringList addressLines(const QString& first, const QString& placeName, const QString& region,
                         const QString& regionDefault, const QString& country) {
    QStringList lines;
    if (!first.isEmpty())
        lines << first;
    const QString place = folded(placeName);
    const QString countryKey = folded(country);
    if (!region.isEmpty()) {
        const QString regionKey = folded(region);
        if (regionKey != place && regionKey != countryKey &&
            (regionDefault == region || folded(regionDefault) != place))
            lines << region;
    }
    if (!country.isEmpty() && countryKey != place)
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
    const QString countryCode = regions ? regions->countryAt(coordinate, kCoastKm) : QString();
    std::optional<Place> place;
    QString firstLine;
    quint32 area = RegionIndex::kNoRegion;
    if (!countryCode.isEmpty()) {
        area = regions->regionAt(coordinate, countryCode, kRegionGapKm);
        place = index->town(coordinate, countryCode, kTownSearchKm, area);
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
    // The region the point is in; else the one of the place named, by the same outlines
    // where they hold it, else as the gazetteer names it.
    if (area == RegionIndex::kNoRegion && place)
        area = place->area;
    QString region = regions ? regions->regionName(area, lang) : QString();
    QString regionDefault = regions ? regions->regionName(area, QString()) : QString();
    if (region.isEmpty() && place)
        region = regionDefault = place->region;
    const QString code = !countryCode.isEmpty() ? countryCode
                         : place                ? place->countryCode
                                                : QString();
    const QString country = code.isEmpty() ? QString() : countryName(code, lang);
    const QStringList lines =
        addressLines(firstLine, place ? place->name : QString(), region, regionDefault, country);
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
