#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// The address text of a geocoder result, and the language addresses are asked in.
namespace AddressText {

// The address lines ("FormattedAddressLines") of a placemark's address dictionary, joined
// with ", "; the empty text when there is no dictionary or it holds no line array.
QString addressFormater(const std::optional<QVariantMap>& addressDictionary);

// "≈ 7 km from Paris" in the user's language, for a place farther than about 2 km.
QString distanceLine(double distanceKm, const QString& place);
// "At sea, 1,917 km from Hilo" in the user's language, for a point off every coast.
QString atSeaLine(double distanceKm, const QString& place);

// The language the user reads (as "de" or "pt_BR"): the program's language setting
// (LUMIVANT_LANG) when given, else the system locale's.
QString userLanguage();

} // namespace AddressText
