#include "location/AddressText.h"

#include "format/DebugLog.h"
#include "format/Localizer.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace AddressText {

QString addressFormater(const std::optional<QVariantMap>& addressDictionary) {
    qCDebug(lumivantDebug) << "address---info-----------:"
                           << (addressDictionary ? *addressDictionary : QVariantMap());
    if (!addressDictionary)
        return {};
    const QVariant lines = addressDictionary->value(QStringLiteral("FormattedAddressLines"));
    if (lines.typeId() != QMetaType::QStringList && lines.typeId() != QMetaType::QVariantList)
        return {};
    QStringList parts;
    for (const QString& line : lines.toStringList())
        if (!line.trimmed().isEmpty())
            parts << line.trimmed();
    // Lines joined with nothing between them run together ("1 Main StreetSpringfield").
    return parts.join(QStringLiteral(", "));
}

namespace {

// A pattern with the distance (%1, in whole km) and the place (%2).
QString distanceText(const char* key, const char* fallback, double distanceKm,
                     const QString& place) {
    const long km = std::max(1L, std::lround(distanceKm));
    QString pattern = Localizer::text(QLatin1String(key));
    // Without the translations (a library user that installed none) the key comes back.
    if (!pattern.contains(QLatin1String("%1")) || !pattern.contains(QLatin1String("%2")))
        pattern = QString::fromUtf8(fallback);
    // The number as the text around it writes numbers: 1.917 km in German, 1,917 km in English.
    const QLocale locale(Localizer::language());
    return pattern.arg(locale.toString(qlonglong(km)), place);
}

} // namespace

QString distanceLine(double distanceKm, const QString& place) {
    return distanceText("DistanceFromPlace", "\u2248 %1 km from %2", distanceKm, place);
}

QString atSeaLine(double distanceKm, const QString& place) {
    return distanceText("AtSeaFromPlace", "At sea, %1 km from %2", distanceKm, place);
}

QString userLanguage() {
    const QString chosen = qEnvironmentVariable("LUMIVANT_LANG");
    return chosen.isEmpty() ? QLocale().name() : chosen;
}

} // namespace AddressText
