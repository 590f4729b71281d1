/*
 * Turns a movie or audio file into a report, as display text and as JSON, and extracts its poster
 * frame. The report path loads the asset and blocks until its metadata keys settle, builds a Video
 * with the metadata attached, flattens the item values into rows, and writes both outputs from the
 * same rows and strings. A failed load still runs the whole path, with an empty Video and an error
 * text beside it. The poster path is independent and reads the file through ImageUtil.
 */
#include "VideoFiles.h"

#include "AVAsset.h"
#include "DictionaryMerge.h"
#include "ImageUtil.h"
#include "Localizer.h"
#include "THMetadata.h"
#include "TextNumber.h"
#include "ValueManager.h"
#include "Video.h"

#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

#include <future>

namespace VideoFiles {

namespace {

// The path is made absolute first, because a file URL built from a relative path would not say
// which directory it starts from.
QUrl urlFor(const QString& path) {
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

// What the video page does with a movie: make the item at once, load the metadata keys, then
// attach the metadata, or fall back to the empty video when they do not load.
Video loadVideo(const QString& path, QString* error) {
    const std::shared_ptr<AVAsset> asset = AVAsset::assetWithURL(urlFor(path));
    Video video(*asset, true);
    // Turns the asynchronous load into a blocking one. The callback holds `loaded` by reference,
    // which works because this frame waits for it. It must run exactly once, since a second
    // set_value throws, and must not depend on this thread's event loop, which stands still during
    // the wait.
    std::promise<void> loaded;
    asset->loadValuesAsynchronouslyForKeys({QStringLiteral("commonMetadata"),
                                            QStringLiteral("availableMetadataFormats"),
                                            QStringLiteral("metadata")},
                                           [&loaded] { loaded.set_value(); });
    loaded.get_future().wait();
    QString reason;
    // Only two of the three requested keys decide; the status of "metadata" is not looked at. The
    // test stops at the first key that is not loaded, so `reason` belongs to that key.
    if (asset->statusOfValueForKey(QStringLiteral("commonMetadata"), &reason) !=
            AVKeyValueStatus::Loaded ||
        asset->statusOfValueForKey(QStringLiteral("availableMetadataFormats"), &reason) !=
            AVKeyValueStatus::Loaded) {
        *error = reason.isEmpty() ? QStringLiteral("not a readable movie or audio file") : reason;
        return Video();
    }
    auto metadata = std::make_shared<THMetadata>(*asset);
    // A date in the metadata wins; the item's date only fills a gap, and does so before the
    // metadata is attached.
    if (!metadata->creationDate() && video.creationDate())
        metadata->setCreationDate(ValueManager::dateTextWithDate3(*video.creationDate()));
    video.setMetaData(metadata);
    return video;
}

struct Row {
    QString key;
    QString title;
    QString text;     // as displayed
    QJsonValue value; // the coordinate object for the location row, else the text
};

QList<Row> rowsOf(const Video& video) {
    QList<Row> rows;
    for (const SectionValue& row : video.itemValueList()) {
        Row out;
        // The untranslated title serves as the key, so the JSON key does not change with the
        // language.
        out.key = row.title();
        out.title = Localizer::text(row.title());
        if (row.title() == QLatin1String("location")) {
            const QVariantMap coordinate = row.value().toMap();
            const double latitude = coordinate.value(QStringLiteral("Latitude")).toDouble();
            const double longitude = coordinate.value(QStringLiteral("Longitude")).toDouble();
            out.text = ValueManager::plainText(latitude) + QStringLiteral(", ") +
                       ValueManager::plainText(longitude);
            out.value = QJsonObject{{QStringLiteral("Latitude"), latitude},
                                    {QStringLiteral("Longitude"), longitude}};
        } else {
            // Only texts show; a picture (the artwork) leaves the value empty.
            out.text =
                row.value().typeId() == QMetaType::QString ? row.value().toString() : QString();
            out.value = out.text;
        }
        rows.append(out);
    }
    return rows;
}

} // namespace

FileReport report(const QString& path) {
    QString error;
    const Video video = loadVideo(path, &error);

    const QString fileSizeText = ValueManager::sizeStringWithBytes(qint64(video.fileSize()));
    const QString frameSizeText = TextNumber::format("%.0f x %.0f", video.naturalSize().width(),
                                                     video.naturalSize().height());
    const QList<Row> rows = rowsOf(video);

    // Both stay 0 without a location, and 0, 0 is also a real place, so readers of the JSON need
    // `valid` to tell the two apart.
    double latitude = 0, longitude = 0;
    if (const auto metadata = video.metaData()) {
        const QVariantMap location = metadata->gpsLocation().value_or(QVariantMap());
        latitude =
            DictionaryMerge::saveObjectForKey(location, QStringLiteral("Latitude")).toDouble();
        longitude =
            DictionaryMerge::saveObjectForKey(location, QStringLiteral("Longitude")).toDouble();
    }
    // Looks at the first row only, so it relies on the location row leading the list.
    const bool located = !rows.isEmpty() && rows.first().key == QLatin1String("location");

    QString text = video.fileName() + QLatin1Char('\n');
    if (!video.creationDateText().isEmpty())
        text += video.creationDateText() + QLatin1Char('\n');
    // The six values go in through one arg() call: chained calls would take a "%1" inside an
    // inserted text for a marker and replace it.
    text += QStringLiteral("%1: %2  %3: %4  %5: %6\n")
                .arg(Localizer::text(QStringLiteral("FileSize")), fileSizeText,
                     Localizer::text(QStringLiteral("VideoSize")), frameSizeText,
                     Localizer::text(QStringLiteral("TimeLength")), video.durationText());
    text += QLatin1Char('\n');
    QJsonArray rowsJson;
    for (const Row& row : rows) {
        text +=
            QStringLiteral("  ") + row.title + QStringLiteral(": ") + row.text + QLatin1Char('\n');
        rowsJson.append(QJsonObject{{QStringLiteral("key"), row.key},
                                    {QStringLiteral("title"), row.title},
                                    {QStringLiteral("value"), row.value}});
    }

    const QJsonObject json{
        {QStringLiteral("file"), path},
        {QStringLiteral("kind"), QStringLiteral("video")},
        {QStringLiteral("name"), video.fileName()},
        {QStringLiteral("creationDateText"), video.creationDateText()},
        {QStringLiteral("fileSize"), video.fileSize()},
        {QStringLiteral("fileSizeText"), fileSizeText},
        {QStringLiteral("frameSizeText"), frameSizeText},
        {QStringLiteral("duration"), video.duration()},
        {QStringLiteral("durationText"), video.durationText()},
        {QStringLiteral("fps"), video.fps()},
        {QStringLiteral("coordinate"), QJsonObject{{QStringLiteral("latitude"), latitude},
                                                   {QStringLiteral("longitude"), longitude},
                                                   {QStringLiteral("valid"), located}}},
        {QStringLiteral("rows"), rowsJson},
    };
    return {error, text, json};
}

// `error` must point to a string; it is written only when no frame comes out and otherwise keeps
// its value.
QImage poster(const QString& path, QString* error) {
    const QImage image = ImageUtil::getImageFromVideoURL(urlFor(path));
    if (image.isNull())
        *error = QStringLiteral("no video frame");
    return image;
}

} // namespace VideoFiles
