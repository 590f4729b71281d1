/*
 * Turns an image's properties into display texts and writes them as plain text or JSON. build()
 * does all the formatting and localizing once; toText() and toJson() only arrange the stored
 * strings, so both outputs show the same values. The raw keys and section titles are kept beside
 * the localized ones, and only the JSON carries them.
 */
#include "ImageReport.h"

#include "Localizer.h"
#include "Photo.h"
#include "ValueManager.h"

#include <QJsonArray>

ImageReport ImageReport::build(const ImageProperties& properties, const QString& file,
                               const QString& name, qint64 fileSize)
{
    const Photo photo(properties);
    const ValueManager& values = ValueManager::shareInstance();

    ImageReport report;
    report.file = file;
    report.name = name;
    // Height first, then width: the order the page header uses.
    report.sizeText = QStringLiteral("%1 \u00D7 %2 (%3)")
                          .arg(photo.pixelHeight())
                          .arg(photo.pixelWidth())
                          .arg(ValueManager::sizeStringWithBytes(fileSize));
    report.summary = CaptureSummary::fromProperties(photo.ref());
    report.coordinate = photo.coordinate();
    report.coordinateValid = photo.hasLocation();
    for (const SectionValue& node : photo.allList()) {
        Section section;
        section.title = node.title();
        // The lookup uses the name from getName(), while `title` keeps the stored form, so JSON
        // readers get an identifier that does not change with the language.
        section.displayTitle = Localizer::text(ValueManager::getName(node.title()));
        for (const SectionValue& row : node.getList())
            section.rows.append({row.title(), Localizer::text(row.title()),
                                 values.formatForKey(row.title(), row.value())});
        // Sections and rows are appended in the order the photo lists them, and both outputs keep
        // that order.
        report.sections.append(section);
    }
    return report;
}

QString ImageReport::toText() const
{
    QString text;
    text += name + QLatin1Char('\n');
    text += sizeText + QLatin1Char('\n');
    if (summary.noData) {
        text += Localizer::text(QStringLiteral("ExifNoData")) + QLatin1Char('\n');
    } else {
        // All four values go into one arg() call, so a percent sign inside a value is not read as
        // a placeholder.
        text += QStringLiteral("%1  %2  %3  %4\n")
                    .arg(summary.aperture, summary.exposure, summary.iso, summary.focalLength);
    }
    // The model line is written even when it is empty, whereas an empty time leaves no line at
    // all.
    text += summary.model + QLatin1Char('\n');
    if (!summary.time.isEmpty())
        text += summary.time + QLatin1Char('\n');
    for (const Section& section : sections) {
        text += QLatin1Char('\n') + section.displayTitle + QLatin1Char('\n');
        for (const Row& row : section.rows)
            text += QStringLiteral("  ") + row.title + QStringLiteral(": ") + row.value +
                    QLatin1Char('\n');
    }
    return text;
}

QJsonObject ImageReport::toJson() const
{
    QJsonObject summaryJson;
    // With no capture data the four exposure keys are absent and `noData` is present; it is never
    // written as false. `model` and `time` are inserted in both cases, possibly empty.
    if (summary.noData) {
        summaryJson.insert(QStringLiteral("noData"), true);
    } else {
        summaryJson.insert(QStringLiteral("aperture"), summary.aperture);
        summaryJson.insert(QStringLiteral("exposure"), summary.exposure);
        summaryJson.insert(QStringLiteral("iso"), summary.iso);
        summaryJson.insert(QStringLiteral("focalLength"), summary.focalLength);
    }
    summaryJson.insert(QStringLiteral("model"), summary.model);
    summaryJson.insert(QStringLiteral("time"), summary.time);

    QJsonArray sectionsJson;
    for (const Section& section : sections) {
        QJsonArray rowsJson;
        for (const Row& row : section.rows)
            rowsJson.append(QJsonObject{{QStringLiteral("key"), row.key},
                                        {QStringLiteral("title"), row.title},
                                        {QStringLiteral("value"), row.value}});
        sectionsJson.append(QJsonObject{{QStringLiteral("title"), section.title},
                                        {QStringLiteral("displayTitle"), section.displayTitle},
                                        {QStringLiteral("rows"), rowsJson}});
    }
    // The coordinate object is included for images without a location too, so readers must check
    // `valid` before using the numbers.
    return QJsonObject{
        {QStringLiteral("file"), file},
        {QStringLiteral("kind"), QStringLiteral("image")},
        {QStringLiteral("name"), name},
        {QStringLiteral("sizeText"), sizeText},
        {QStringLiteral("summary"), summaryJson},
        {QStringLiteral("coordinate"),
         QJsonObject{{QStringLiteral("latitude"), coordinate.latitude},
                     {QStringLiteral("longitude"), coordinate.longitude},
                     {QStringLiteral("valid"), coordinateValid}}},
        {QStringLiteral("sections"), sectionsJson},
    };
}
