/*
 * Condenses the EXIF and TIFF properties of a picture into short display texts. Time and model are
 * filled in first; if aperture, exposure time, ISO and focal length are all absent, the summary is
 * marked as having no data and returned at once. Otherwise each of the four gets its text.
 */
#include "metadata/CaptureSummary.h"

#include "format/Localizer.h"
#include "format/ReadableValue.h"
#include "format/TextNumber.h"
#include "format/ValueManager.h"
#include "metadata/PropertyGroups.h"

#include <QStringList>

CaptureSummary CaptureSummary::fromProperties(const ImageProperties& properties) {
    CaptureSummary summary;
    const QVariantMap exif = properties.group(PropertyGroups::kExif);
    const QVariantMap tiff = properties.group(PropertyGroups::kTiff);

    QString time = exif.value(QStringLiteral("DateTimeOriginal")).toString();
    // The time of digitizing stands in when the time of taking is missing.
    if (time.isEmpty())
        time = exif.value(QStringLiteral("DateTimeDigitized")).toString();
    summary.time = time;

    const QString model = tiff.value(QStringLiteral("Model")).toString();
    summary.model = model.isEmpty() ? Localizer::text(QStringLiteral("Unknown")) : model;

    const QVariant fNumber = exif.value(QStringLiteral("FNumber"));
    const QVariant exposure = exif.value(QStringLiteral("ExposureTime"));
    const QVariant iso = exif.value(QStringLiteral("ISOSpeedRatings"));
    const QVariant focal35 = exif.value(QStringLiteral("FocalLenIn35mmFilm"));
    const QVariant focal = exif.value(QStringLiteral("FocalLength"));
    summary.noData =
        !fNumber.isValid() && !focal.isValid() && !exposure.isValid() && !iso.isValid();
    // Time and model are already set at this point and remain usable.
    if (summary.noData)
        return summary;

    // A value of zero or less is shown as "-", not as an f-number.
    const double aperture = TextNumber::toDouble(fNumber);
    // Numbers as people write them: f/3.6 and 9.4 mm, not f/3.563595 and 9.40625 mm.
    summary.aperture = aperture > 0 ? QStringLiteral("f/") + ReadableValue::rounded(aperture, 1)
                                    : QStringLiteral("-");
    summary.exposure = ValueManager::exposureTime(exposure);

    QString isoText;
    // Only a list gives text here; otherwise the text stays empty and "-" is shown.
    if (iso.typeId() == QMetaType::QVariantList)
        isoText = ValueManager::joinedText(iso, QStringLiteral("."));
    summary.iso = isoText.isEmpty() ? QStringLiteral("-") : QStringLiteral("ISO ") + isoText;

    // The 35 mm equivalent wins over the real length: with 28 and 4.2 present, 28 is shown.
    const QVariant focalValue = focal35.isValid() ? focal35 : focal;
    // Numbers are rounded to one decimal; other values go through as plain text.
    const QString focalText = TextNumber::isNumber(focalValue)
                                  ? ReadableValue::rounded(focalValue.toDouble(), 1)
                                  : ValueManager::plainText(focalValue);
    summary.focalLength =
        focalValue.isValid() ? focalText + QStringLiteral(" mm") : QStringLiteral("-");
    return summary;
}
