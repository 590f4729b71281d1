#pragma once

#include "location/Placemark.h"
#include "metadata/Coordinate.h"

#include <QString>

#include <optional>

// Reverse geocoding without a network, over the bundled gazetteer and outlines: the country
// and first-level region the point is in, and the town a person would name (weighed by its
// population, in the same region). The address reads "Place, Region, Country"; outside a
// town's reach "≈ 7 km from Place, Region, Country", and off every coast "At sea, 40 km from
// Place, Region, Country". Country names come in the user's language where ICU knows them,
// region names where the outlines' data has them.
//
// Threading: synchronous and safe from any thread at once (a page's worker, the command
// line). The index is opened on the first lookup, once; a run that looks nothing up never
// opens it.
namespace OfflineGeocoder {

// Farther than this, the address says how far the place is.
constexpr double kNearbyKm = 2.0;

// The placemark of a coordinate, or none when the data is missing or the coordinate is not a
// place (out of range, or exactly (0, 0)). `language` as "de" or "pt_BR"; empty means the user's
// language.
std::optional<Placemark> reverseGeocode(const Coordinate& coordinate,
                                        const QString& language = QString());

// True when the compiled place data can be found (without opening it).
bool isAvailable();

// The name of a country (ISO 3166-1 alpha-2) in a language, from ICU; the code itself when
// ICU has no name for it.
QString countryName(const QString& countryCode, const QString& language);

} // namespace OfflineGeocoder
