#include "PageText.h"

#include "DictionaryMerge.h"
#include "Localizer.h"
#include "PrivacySummary.h"

#include <QJsonArray>

namespace {

// "Address: Paris, Île-de-France, France", for a located item whose place was found.
QString addressLine(const PageModel& model) {
    if (model.address.isEmpty())
        return {};
    return Localizer::text(QStringLiteral("AddressTitle")) + QStringLiteral(": ") + model.address +
           QLatin1Char('\n');
}

QString imageText(const PageModel& model) {
    const CaptureSummary& summary = model.summary;
    QString text;
    text += model.name + QLatin1Char('\n');
    text += model.sizeText + QLatin1Char('\n');
    if (summary.noData) {
        text += Localizer::text(QStringLiteral("ExifNoData")) + QLatin1Char('\n');
    } else {
        text += QStringLiteral("%1  %2  %3  %4\n")
                    .arg(summary.aperture, summary.exposure, summary.iso, summary.focalLength);
    }
    text += summary.model + QLatin1Char('\n');
    if (!summary.time.isEmpty())
        text += summary.time + QLatin1Char('\n');
    text += addressLine(model);
    for (const PageSection& section : model.sections) {
        text += QLatin1Char('\n') + section.displayTitle + QLatin1Char('\n');
        for (const PageRow& row : section.rows)
            text += QStringLiteral("  ") + row.title + QStringLiteral(": ") + row.value +
                    QLatin1Char('\n');
    }
    return text;
}

QString videoText(const PageModel& model) {
    const VideoFigures& figures = model.video;
    QString text = model.name + QLatin1Char('\n');
    if (!model.timeText.isEmpty())
        text += model.timeText + QLatin1Char('\n');
    text += QStringLiteral("%1: %2  %3: %4  %5: %6\n")
                .arg(Localizer::text(QStringLiteral("FileSize")), figures.fileSizeText,
                     Localizer::text(QStringLiteral("VideoSize")), figures.frameSizeText,
                     Localizer::text(QStringLiteral("TimeLength")), figures.durationText);
    text += addressLine(model);
    text += QLatin1Char('\n');
    for (const PageSection& section : model.sections) {
        for (const PageRow& row : section.rows)
            text += QStringLiteral("  ") + row.title + QStringLiteral(": ") + row.value +
                    QLatin1Char('\n');
    }
    return text;
}

QJsonObject coordinateJson(const PageModel& model) {
    return QJsonObject{{QStringLiteral("latitude"), model.coordinate.latitude},
                       {QStringLiteral("longitude"), model.coordinate.longitude},
                       {QStringLiteral("valid"), model.located}};
}

QJsonObject imageJson(const PageModel& model) {
    const CaptureSummary& summary = model.summary;
    QJsonObject summaryJson;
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
    for (const PageSection& section : model.sections) {
        QJsonArray rowsJson;
        for (const PageRow& row : section.rows)
            rowsJson.append(QJsonObject{{QStringLiteral("key"), row.key},
                                        {QStringLiteral("title"), row.title},
                                        {QStringLiteral("value"), row.value}});
        sectionsJson.append(QJsonObject{{QStringLiteral("title"), section.title},
                                        {QStringLiteral("displayTitle"), section.displayTitle},
                                        {QStringLiteral("rows"), rowsJson}});
    }
    return QJsonObject{
        {QStringLiteral("file"), model.file},
        {QStringLiteral("kind"), QStringLiteral("image")},
        {QStringLiteral("name"), model.name},
        {QStringLiteral("sizeText"), model.sizeText},
        {QStringLiteral("summary"), summaryJson},
        {QStringLiteral("coordinate"), coordinateJson(model)},
        {QStringLiteral("address"), model.address},
        {QStringLiteral("sections"), sectionsJson},
    };
}

QJsonObject videoJson(const PageModel& model) {
    const VideoFigures& figures = model.video;
    QJsonArray rowsJson;
    for (const PageSection& section : model.sections) {
        for (const PageRow& row : section.rows) {
            // The location row carries its coordinate, every other row its text.
            QJsonValue value = row.value;
            if (row.key == QLatin1String("location") && model.mapLocation) {
                value =
                    QJsonObject{{QStringLiteral("Latitude"),
                                 model.mapLocation->value(QStringLiteral("Latitude")).toDouble()},
                                {QStringLiteral("Longitude"),
                                 model.mapLocation->value(QStringLiteral("Longitude")).toDouble()}};
            }
            rowsJson.append(QJsonObject{{QStringLiteral("key"), row.key},
                                        {QStringLiteral("title"), row.title},
                                        {QStringLiteral("value"), value}});
        }
    }
    return QJsonObject{
        {QStringLiteral("file"), model.file},
        {QStringLiteral("kind"), QStringLiteral("video")},
        {QStringLiteral("name"), model.name},
        {QStringLiteral("creationDateText"), model.timeText},
        {QStringLiteral("fileSize"), figures.fileSize},
        {QStringLiteral("fileSizeText"), figures.fileSizeText},
        {QStringLiteral("frameSizeText"), figures.frameSizeText},
        {QStringLiteral("duration"), figures.duration},
        {QStringLiteral("durationText"), figures.durationText},
        {QStringLiteral("fps"), figures.fps},
        {QStringLiteral("coordinate"), coordinateJson(model)},
        {QStringLiteral("address"), model.address},
        {QStringLiteral("rows"), rowsJson},
    };
}

} // namespace

namespace PageText {

QString text(const PageModel& model) {
    return model.kind == PageModel::Kind::Image ? imageText(model) : videoText(model);
}

QJsonObject json(const PageModel& model) {
    return model.kind == PageModel::Kind::Image ? imageJson(model) : videoJson(model);
}

QString copyText(const PageModel& model) {
    if (model.properties.isEmpty())
        return {};
    return DictionaryMerge::textWithDictionary(model.properties.map());
}

QString privacyText(const PageModel& model) {
    const QList<PrivacyFinding> findings = model.findings.value_or(QList<PrivacyFinding>());
    QString text = model.name + QLatin1Char('\n');
    if (findings.isEmpty())
        text += QStringLiteral("  ") + Localizer::text(QStringLiteral("PrivacyNothing")) +
                QLatin1Char('\n');
    for (const PrivacyFinding& finding : findings)
        text += QStringLiteral("  ") + PrivacySummary::categoryName(finding.category) +
                QStringLiteral(": ") + finding.text + QLatin1Char('\n');
    return text;
}

QJsonObject privacyJson(const PageModel& model) {
    const QList<PrivacyFinding> findings = model.findings.value_or(QList<PrivacyFinding>());
    QJsonArray findingsJson;
    QJsonArray categories;
    for (const PrivacyFinding& finding : findings) {
        const QString category = PrivacySummary::categoryId(finding.category);
        if (!categories.contains(category))
            categories.append(category);
        findingsJson.append(
            QJsonObject{{QStringLiteral("category"), category},
                        {QStringLiteral("id"), finding.id},
                        {QStringLiteral("text"), finding.text},
                        {QStringLiteral("keys"), QJsonArray::fromStringList(finding.keys)}});
    }
    return QJsonObject{
        {QStringLiteral("file"), model.file},
        {QStringLiteral("kind"),
         model.kind == PageModel::Kind::Image ? QStringLiteral("image") : QStringLiteral("video")},
        {QStringLiteral("name"), model.name},
        {QStringLiteral("identifies"), PrivacySummary::identifies(findings)},
        {QStringLiteral("categories"), categories},
        {QStringLiteral("findings"), findingsJson},
    };
}

} // namespace PageText
