#include "page/VideoPageBuilder.h"

#include "av/THArtworkMetadataConverter.h"
#include "av/THMetadata.h"
#include "av/Video.h"
#include "format/Localizer.h"
#include "format/TextNumber.h"
#include "format/ValueManager.h"
#include "metadata/Photo.h"
#include "page/ImagePageBuilder.h"
#include "page/private/PageAddress.h"
#include "platform/AVAsset.h"
#include "platform/AVFoundationKeys.h"
#include "share/CodedSampleFilter.h"
#include "share/DictionaryMerge.h"
#include "share/PrivacySummary.h"
#include "thumbnails/ImageUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// The video of an asset whose metadata has been read, or the empty video when the file does
// not read as a movie or audio file.
Video loadVideo(const AVAsset& asset, ReadError* error) {
    if (!asset.isReadable()) {
        *error = asset.readError();
        return Video();
    }
    Video video(asset, true);
    auto metadata = std::make_shared<THMetadata>(asset);
    if (!metadata->creationDate() && video.creationDate())
        metadata->setCreationDate(ValueManager::dateTextWithDate3(*video.creationDate()));
    video.setMetaData(metadata);
    return video;
}

PageModel modelOf(const Video& video) {
    PageModel model;
    model.kind = PageModel::Kind::Video;
    model.name = video.fileName();
    model.fileName = video.fileName();
    model.timeText = video.creationDateText();
    VideoFigures& figures = model.video;
    figures.fileSize = video.fileSize();
    figures.duration = video.duration();
    figures.fps = video.fps();
    figures.fileSizeText = ValueManager::sizeStringWithBytes(qint64(video.fileSize()));
    if (const auto& sound = video.sound())
        figures.audio =
            AudioFigures{sound->codec, sound->sampleRate, sound->channels, sound->bitRate};
    else
        figures.frameSizeText = TextNumber::format("%.0f \u00D7 %.0f", video.naturalSize().width(),
                                                   video.naturalSize().height());
    figures.durationText = video.durationText();

    model.coordinate = Coordinate{0, 0};
    if (const auto metadata = video.metaData()) {
        const QVariantMap location = metadata->gpsLocation().value_or(QVariantMap());
        model.coordinate.latitude =
            DictionaryMerge::saveObjectForKey(location, QStringLiteral("Latitude")).toDouble();
        model.coordinate.longitude =
            DictionaryMerge::saveObjectForKey(location, QStringLiteral("Longitude")).toDouble();
    }

    model.nodes = video.itemValueList();
    PageSection section;
    for (const SectionValue& node : std::as_const(model.nodes)) {
        PageRow row{node.title(), Localizer::text(node.title()), QString()};
        if (node.title() == QLatin1String("location")) {
            const QVariantMap coordinate = node.value().toMap();
            model.mapLocation = coordinate;
            row.value =
                ValueManager::plainText(coordinate.value(QStringLiteral("Latitude")).toDouble()) +
                QStringLiteral(", ") +
                ValueManager::plainText(coordinate.value(QStringLiteral("Longitude")).toDouble());
        } else if (node.value().typeId() == QMetaType::QString) {
            // Only texts show; a picture (the artwork) leaves the value empty.
            row.value = node.value().toString();
        }
        section.rows.append(row);
    }
    // One rule for a position, as a photo's: a location out of range or at (0, 0) is none.
    model.located = !model.nodes.isEmpty() &&
                    model.nodes.first().title() == QLatin1String("location") &&
                    Photo::isValidCoordinate(model.coordinate);
    if (!model.located)
        model.mapLocation.reset();
    // A position out of range draws no map, and its rows (the location and the latitude and
    // longitude that follow it) say it is invalid, as a photo's GPS rows do.
    if (!model.located && !model.nodes.isEmpty() &&
        model.nodes.first().title() == QLatin1String("location")) {
        const QString invalid = Localizer::text(QStringLiteral("InvalidPosition"));
        for (qsizetype i = 0; i < std::min<qsizetype>(3, section.rows.size()); ++i) {
            PageRow& row = section.rows[i];
            row.value = invalid.arg(row.value);
            model.nodes[i] = SectionValue::row(model.nodes[i].title(), row.value);
        }
    }
    model.sections.append(section);
    PageAddress::lookUp(model);
    return model;
}

// What the player needs: the first video track's frame size and turn, whether there is sound,
// and an audio file's first cover picture.
PlayerMedia playerMediaOf(const AVAsset& asset) {
    PlayerMedia media;
    const QList<AVAssetTrack> video = asset.tracksWithMediaType(AVMediaTypeVideo);
    if (!video.isEmpty()) {
        media.frameSize = video.first().naturalSize();
        const QTransform& matrix = video.first().preferredTransform();
        // Only the turn; where the frame lands is the view's business.
        media.turn = QTransform(matrix.m11(), matrix.m12(), matrix.m21(), matrix.m22(), 0, 0);
    }
    media.sound = !asset.tracksWithMediaType(AVMediaTypeAudio).isEmpty();
    if (media.isAudio()) {
        const THArtworkMetadataConverter artwork;
        for (const AVMetadataItem& item : asset.commonMetadata()) {
            if (item.commonKey() != AVMetadataCommonKeyArtwork)
                continue;
            media.cover = artwork.displayValueFromMetadataItem(item).value<QImage>();
            if (!media.cover.isNull())
                break;
        }
    }
    return media;
}

// An item's key as text: a four-character code (©xyz, cprt) by its characters.
QString keyText(const QVariant& key) {
    if (key.typeId() == QMetaType::QString)
        return key.toString();
    const quint32 code = key.toUInt();
    QString text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text.append(QChar(char16_t((code >> shift) & 0xFF)));
    return text;
}

// A location given as a coordinate is a place when it is a valid one, as in a photo: (0, 0)
// is what a device writes without a fix. A place named in words is one.
bool isPlace(const PrivacySummary::MovieItem& item) {
    const bool coordinate =
        item.value.startsWith(QLatin1Char('+')) || item.value.startsWith(QLatin1Char('-'));
    if (!coordinate || PrivacySummary::commonKeyOf(item) != AVMetadataCommonKeyLocation)
        return true;
    const QVariantMap gps = THMetadata::getGPSLocation(item.value).value_or(QVariantMap());
    return Photo::isValidCoordinate({gps.value(QStringLiteral("Latitude")).toDouble(),
                                     gps.value(QStringLiteral("Longitude")).toDouble()});
}

// What a picture stored inside the movie gives away, read as a photo is (a motion-JPEG frame
// with its own EXIF block); its keys are named as the frame's.
QList<PrivacyFinding> privacyOfPicture(const QByteArray& jpeg) {
    // The image reader reads files: the frame goes into a private file that lives as long
    // as this reading.
    QTemporaryFile file(
        QDir(QDir::tempPath()).filePath(QStringLiteral("lumivant-frame-XXXXXX.jpg")));
    if (!file.open() || file.write(jpeg) != jpeg.size() || !file.flush())
        return {};
    PageRequest request;
    request.url = QUrl::fromLocalFile(file.fileName());
    request.withPicture = false;
    request.privacy = true;
    request.sidecar = false;
    QList<PrivacyFinding> found =
        ImagePageBuilder::build(request).model.findings.value_or(QList<PrivacyFinding>());
    for (PrivacyFinding& finding : found)
        for (QString& key : finding.keys)
            key.prepend(QStringLiteral("frame:"));
    return found;
}

// What an XMP packet the movie carries gives away; its keys are named as the packet's.
QList<PrivacyFinding> privacyOfXmp(const QByteArray& packet) {
    QList<PrivacyFinding> found = ImagePageBuilder::xmpPacketFindings(packet);
    for (PrivacyFinding& finding : found)
        for (QString& key : finding.keys)
            key.prepend(QStringLiteral("xmp:"));
    return found;
}

// What the movie gives away: its metadata items, its timed metadata tracks and what its
// pictures carry themselves (read as a copy without metadata is written).
QList<PrivacyFinding> privacyOf(const AVAsset& asset, const PageModel& model) {
    PrivacySummary::Movie movie;
    QList<QByteArray> pictures;
    QList<QByteArray> xmpPackets;
    if (asset.isReadable()) {
        for (const AVMetadataItem& item : asset.metadata()) {
            if (item.dataType() == AVMetadataDataTypeXmp) {
                xmpPackets.append(item.dataValue().value_or(QByteArray()));
                continue;
            }
            movie.items.append(
                {keyText(item.key()), item.commonKey(), item.stringValue().value_or(QString())});
        }
        for (const AVAssetTrack& track : asset.tracksWithMediaType(AVMediaTypeMetadata))
            movie.metadataTracks.append(track.codecName());
        // User data comes with the first pictures of a stream; two make sure of it.
        for (const AVAssetTrackSamples& track : asset.leadingVideoSamples(2)) {
            if (const auto filter =
                    CodedSampleFilter::forTrack(track.codecName, track.configuration)) {
                const CodedSampleFilter::Found found = filter->find(track);
                movie.items.append(found.items);
                pictures.append(found.pictures);
            }
        }
    }
    movie.items.removeIf([](const PrivacySummary::MovieItem& item) { return !isPlace(item); });
    if (model.located && Photo::isValidCoordinate(model.coordinate))
        movie.position = model.coordinate;
    movie.address = model.address;
    QList<PrivacyFinding> findings = PrivacySummary::findings(movie);
    for (const QByteArray& picture : std::as_const(pictures))
        findings = PrivacySummary::merged(findings, privacyOfPicture(picture));
    for (const QByteArray& packet : std::as_const(xmpPackets))
        findings = PrivacySummary::merged(findings, privacyOfXmp(packet));
    return findings;
}

} // namespace

QSizeF VideoPageBuilder::posterSize(const PageRequest& request) {
    if (request.pictureArea.isEmpty() && request.fitArea.isEmpty())
        return request.levelSize;
    // The poster covers the header, as an image page's picture does: a box twice the larger
    // side of the area covers frames from 1:2 to 3:1 without scaling them up on screen.
    // A fitted poster needs its larger side no larger than the larger side of its area.
    const double side =
        std::max({2.0 * std::max(request.pictureArea.width(), request.pictureArea.height()),
                  request.fitArea.width(), request.fitArea.height()});
    return QSizeF(side, side).expandedTo(request.levelSize);
}

PageResult VideoPageBuilder::build(const PageRequest& request) {
    PageResult result;
    if (request.withPicture)
        result.picture = ImageUtil::getImageFromVideoURL(request.url, posterSize(request));
    const std::shared_ptr<AVAsset> asset = AVAsset::assetWithURL(request.url);
    ReadError error = ReadError::None;
    const Video video = loadVideo(*asset, &error);
    result.model = modelOf(video);
    result.model.url = request.url;
    result.model.file =
        request.url.isLocalFile() ? request.url.toLocalFile() : request.url.toString();
    result.model.error = error;
    if (asset->isReadable())
        result.model.player = playerMediaOf(*asset);
    result.model.fileSize = QFileInfo(result.model.file).size();
    if (request.privacy)
        result.model.findings = privacyOf(*asset, result.model);
    return result;
}
