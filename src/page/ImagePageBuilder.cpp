#include "page/ImagePageBuilder.h"

#include "format/DebugLog.h"
#include "format/Localizer.h"
#include "format/ReadableValue.h"
#include "format/ValueManager.h"
#include "metadata/Photo.h"
#include "metadata/PropertyGroups.h"
#include "page/private/PageAddress.h"
#include "page/private/XmpSidecar.h"
#include "platform/ImageSource.h"
#include "settings/SettingInstance.h"
#include "share/HiddenPictureCheck.h"
#include "share/PrivacySummary.h"

#include <QFileInfo>

#include <cmath>

namespace {

// Embedded pictures are compared with the main picture at these sizes at most: ample for the
// comparison (made on a grid of 48 points), and cheap to decode (JPEG scales down by eighths
// while it decodes, so a camera picture comes out of the decoder near this size).
constexpr int kComparedSide = 256;
constexpr int kComparedMainSide = 128;

// What the summary reads of a page: its properties and place, and the fields the reader
// found beside them.
PrivacySummary::Image summaryInput(const PageModel& model,
                                   const QList<std::pair<QString, QString>>& fields) {
    PrivacySummary::Image image;
    image.properties = model.properties;
    if (model.located)
        image.position = model.coordinate;
    image.address = model.address;
    image.fields = fields;
    return image;
}

// What the file gives away. `picture` is the main picture when it was decoded already (for
// the page's header); otherwise a small one is, and only when there is something to compare.
QList<PrivacyFinding> privacyOf(const ImageSource& source, const PageModel& model,
                                const QImage& picture, bool comparePictures) {
    const ImageSource::Embedded embedded = source.copyEmbedded(kComparedSide, comparePictures);
    PrivacySummary::Image image = summaryInput(model, embedded.fields);
    if (comparePictures && !embedded.pictures.isEmpty()) {
        QImage main = picture;
        if (main.isNull())
            main = source.createComparisonPicture(kComparedMainSide);
        image.hiddenPictures = HiddenPictureCheck::countDiffering(main, embedded.pictures);
    }
    image.hiddenPictures += embedded.larger;
    return PrivacySummary::findings(image);
}

// The group a row of a section was read from: the section's own, the top level for the
// common fields, and for the EXIF section's auxiliary rows the auxiliary group.
QString groupOf(const ImageProperties& properties, const QString& section, const QString& key) {
    if (!section.startsWith(QLatin1Char('{')))
        return {};
    if (section == PropertyGroups::kExif && !properties.group(PropertyGroups::kExif).contains(key))
        return PropertyGroups::kExifAux;
    return section;
}

// What an encoded row value means (see ReadableValue).
QString readableOf(const ImageProperties& properties, const QString& section, const PageRow& row) {
    const QString group = groupOf(properties, section, row.key);
    const QVariantMap groupMap = group.isEmpty() ? properties.map() : properties.group(group);
    return ReadableValue::text(group, row.key, groupMap, row.value,
                               properties.printed(group, row.key));
}

// What XMP read on its own gives away; `model` is the page of its properties.
QList<PrivacyFinding> privacyOfXmp(const ImageSource::XmpSidecar& xmp, const PageModel& model) {
    return PrivacySummary::findings(summaryInput(model, xmp.fields));
}

// The XMP sidecar beside the model's file, when it has one that reads: its rows as the
// page's last section, led by the sidecar's name, and with `privacy` its findings among the
// file's.
void addSidecar(PageModel& model, bool privacy) {
    const QString path =
        XmpSidecar::pathFor(model.file, SettingInstance::sharedSingleton().maxXmpBytes());
    if (path.isEmpty())
        return;
    ReadError error = ReadError::None;
    const std::optional<ImageSource::XmpSidecar> read =
        ImageSource::readXmpSidecar(path, privacy, &error);
    if (!read) {
        qCDebug(lumivantDebug, "sidecar----:%s: %s", qPrintable(path),
                qPrintable(ReadErrors::text(error)));
        return;
    }
    const QString name = QFileInfo(path).fileName();
    const PageModel sidecar = ImagePageBuilder::fromProperties(read->properties, path, name, 0);
    const QString fileKey = QStringLiteral("SidecarFile");
    QList<SectionValue> nodeRows = {SectionValue::row(fileKey, name)};
    PageSection section{ImagePageBuilder::kSidecarSection,
                        Localizer::text(ValueManager::getName(ImagePageBuilder::kSidecarSection)),
                        {PageRow{fileKey, Localizer::text(fileKey), name, QString()}}};
    for (qsizetype i = 0; i < sidecar.nodes.size() && i < sidecar.sections.size(); ++i) {
        nodeRows.append(sidecar.nodes[i].getList());
        section.rows.append(sidecar.sections[i].rows);
    }
    model.nodes.append(SectionValue::section(ImagePageBuilder::kSidecarSection, nodeRows));
    model.sections.append(section);
    model.sidecarFile = path;
    model.sidecarProperties = read->properties;
    if (privacy)
        model.findings = PrivacySummary::withSidecar(
            model.findings.value_or(QList<PrivacyFinding>()), privacyOfXmp(*read, sidecar), name);
}

} // namespace

QList<PrivacyFinding> ImagePageBuilder::xmpPacketFindings(const QByteArray& packet) {
    const std::optional<ImageSource::XmpSidecar> xmp = ImageSource::readXmpPacket(packet, true);
    if (!xmp)
        return {};
    return privacyOfXmp(*xmp, fromProperties(xmp->properties, QString(), QString(), 0));
}

QString ImagePageBuilder::displayName(const QUrl& url) {
    // The file's own name: "Issue 247-1.nef", never its URL spelling "Issue%20247-1.nef".
    return url.fileName(QUrl::FullyDecoded);
}

int ImagePageBuilder::thumbnailSide(const QSizeF& pictureArea, double levelSide, qint64 pixelWidth,
                                    qint64 pixelHeight, const QSizeF& fitArea) {
    const int level = static_cast<int>(levelSide);
    if (pixelWidth <= 0 || pixelHeight <= 0 || (pictureArea.isEmpty() && fitArea.isEmpty()))
        return level;
    const double longest = std::max(pixelWidth, pixelHeight);
    double side = 0;
    // Aspect-fill: the picture is scaled until it covers the area in both directions.
    if (!pictureArea.isEmpty())
        side = std::max(pictureArea.width() / pixelWidth, pictureArea.height() / pixelHeight) *
               longest;
    // Fitted whole: scaled until it meets the area's nearer edge, never above its own size.
    if (!fitArea.isEmpty())
        side = std::max(
            side, std::min({fitArea.width() / pixelWidth, fitArea.height() / pixelHeight, 1.0}) *
                      longest);
    // A fitted picture may be asked for at its own size (the full view's 100 %).
    const double most = fitArea.isEmpty() ? 4096.0 : 8192.0;
    return std::max(level, static_cast<int>(std::min(std::ceil(side), most)));
}

PageModel ImagePageBuilder::fromProperties(const ImageProperties& properties, const QString& file,
                                           const QString& name, qint64 fileSize) {
    const Photo photo(properties);
    const ValueManager& values = ValueManager::shareInstance();

    PageModel model;
    model.kind = PageModel::Kind::Image;
    model.file = file;
    model.name = name;
    model.fileSize = fileSize;
    model.pixelWidth = photo.pixelWidth();
    model.pixelHeight = photo.pixelHeight();
    // Width first, then height, as every image viewer and the video page write it.
    model.sizeText = QStringLiteral("%1 \u00D7 %2 (%3)")
                         .arg(photo.pixelWidth())
                         .arg(photo.pixelHeight())
                         .arg(ValueManager::sizeStringWithBytes(fileSize));
    model.summary = CaptureSummary::fromProperties(photo.ref());
    model.timeText = model.summary.time;
    model.coordinate = photo.coordinate();
    model.located = photo.hasLocation();
    // A map only for a position that is one (not latitude 213°); the GPS rows stay.
    if (model.located)
        model.mapLocation = photo.gps();
    PageAddress::lookUp(model);
    model.properties = properties;
    model.nodes = photo.allList();
    model.sections.reserve(model.nodes.size());
    for (const SectionValue& node : std::as_const(model.nodes)) {
        PageSection section;
        section.title = node.title();
        section.displayTitle = Localizer::text(ValueManager::getName(node.title()));
        const QList<SectionValue> rows = node.getList();
        section.rows.reserve(rows.size());
        // The GPS rows of a position out of range say so.
        const bool invalid = !model.located && photo.hasLatitudeAndLongitude() &&
                             node.title() == ValueManager::stringForKey(PropertyGroups::kGps);
        for (const SectionValue& row : rows) {
            PageRow pageRow{row.title(), Localizer::text(row.title()),
                            values.formatForKey(row.title(), row.value()), QString()};
            pageRow.readable = readableOf(photo.ref(), node.title(), pageRow);
            if (invalid && (row.title() == QLatin1String("Latitude") ||
                            row.title() == QLatin1String("Longitude")))
                pageRow.value =
                    Localizer::text(QStringLiteral("InvalidPosition")).arg(pageRow.value);
            section.rows.append(pageRow);
        }
        model.sections.append(section);
    }
    return model;
}

PageResult ImagePageBuilder::build(const PageRequest& request) {
    const QUrl& url = request.url;
    ReadError error = ReadError::None;
    const std::unique_ptr<ImageSource> source =
        ImageSource::createWithURL(url, &error, request.privacy);
    ImageProperties properties;
    qint64 fileSize = 0;
    if (source) {
        if (auto read = source->copyPropertiesAtIndex(0))
            properties = std::move(*read);
        if (auto container = source->copyProperties())
            fileSize = container->value(QStringLiteral("FileSize")).toLongLong();
    }
    const QString file = url.isLocalFile() ? url.toLocalFile() : url.toString();
    // A file the reader gives up on still has its size on disk.
    if (fileSize <= 0 && url.isLocalFile())
        fileSize = QFileInfo(file).size();
    PageResult result;
    // An unreadable file still gives its (empty) page, with the reason beside it.
    result.model = fromProperties(properties, file, displayName(url), fileSize);
    result.model.url = url;
    result.model.fileName = url.fileName(QUrl::FullyDecoded);
    result.model.error = error;
    if (source && source->pictureDataMissing())
        result.model.warning = Localizer::text(QStringLiteral("PictureDataMissing"));
    if (source && request.withPicture) {
        ImageSource::ThumbnailOptions options;
        options.thumbnailMaxPixelSize =
            thumbnailSide(request.pictureArea, request.levelSize.width(), result.model.pixelWidth,
                          result.model.pixelHeight, request.fitArea);
        result.picture = source->createThumbnailAtIndex(0, options);
    }
    if (source && request.privacy)
        result.model.findings =
            privacyOf(*source, result.model, result.picture, request.comparePictures);
    if (source && request.sidecar && url.isLocalFile())
        addSidecar(result.model, request.privacy);
    return result;
}
