#pragma once

#include "metadata/Coordinate.h"

#include <QVariantMap>

// One result of a reverse geocoding. `addressDictionary` holds the parts under the names the
// address text reads: "FormattedAddressLines" (a QStringList, most specific first), and where
// known "Name", "Street", "City", "SubAdministrativeArea", "State", "PostalCode", "Country",
// "CountryCode".
struct Placemark {
    QVariantMap addressDictionary;
    Coordinate coordinate; // of the place found, not of the request
    double distanceKm = 0; // from the requested coordinate to the place found
};
