#include "InfoCollectionViewCell.h"

#include "ImageCacheManager.h"
#include "ImageExifHeaderView.h"
#include "ImageSource.h"
#include "Localizer.h"
#include "PictureView.h"
#include "TableView.h"
#include "ValueManager.h"

#include <QFileInfo>

#include <cmath>

InfoCollectionViewCell::InfoCollectionViewCell(const QString& reuseIdentifier, QWidget* parent)
    : ExifCollectionViewCell(reuseIdentifier, parent) {}

void InfoCollectionViewCell::display(const ProviderData& item) {
    if (item.url.isEmpty()) {
        setLoaded(true);
        return;
    }
    reloadDataWithURL(item.url);
}

int InfoCollectionViewCell::thumbnailSide(const QSizeF& headerSize, double devicePixelRatio,
                                          qint64 pixelWidth, qint64 pixelHeight) {
    const int level = static_cast<int>(ImageCacheManager::imageSizeWith(2).width());
    if (pixelWidth <= 0 || pixelHeight <= 0 || headerSize.isEmpty())
        return level;
    // Aspect-fill: the picture is scaled until it covers the header in both directions.
    const double scale =
        std::max(headerSize.width() / pixelWidth, headerSize.height() / pixelHeight) *
        devicePixelRatio;
    const double side = std::ceil(scale * std::max(pixelWidth, pixelHeight));
    return std::max(level, static_cast<int>(std::min(side, 4096.0)));
}

void InfoCollectionViewCell::reloadDataWithURL(const QUrl& url) {
    if (url.isEmpty())
        return;
    const std::unique_ptr<ImageSource> source = ImageSource::createWithURL(url);
    ImageProperties properties;
    qint64 fileSize = 0;
    if (source) {
        if (auto read = source->copyPropertiesAtIndex(0))
            properties = std::move(*read);
        if (auto container = source->copyProperties())
            fileSize = container->value(QStringLiteral("FileSize")).toLongLong();
    }
    const QString name = url.isLocalFile() ? QFileInfo(url.toLocalFile()).fileName()
                                           : url.fileName(QUrl::FullyDecoded);

    m_photo = Photo(properties);
    const ValueManager& values = ValueManager::shareInstance();
    QList<SectionValue> sections = m_photo.allList();
    QList<QList<QPair<QString, QString>>> texts;
    texts.reserve(sections.size());
    for (const SectionValue& section : sections) {
        QList<QPair<QString, QString>> rows;
        for (const SectionValue& row : section.getList())
            rows.append(
                {Localizer::text(row.title()), values.formatForKey(row.title(), row.value())});
        texts.append(rows);
    }
    setSections(sections, texts);
    if (m_photo.gps())
        setGpsInfo(m_photo.gps());

    QImage thumbnail;
    if (source) {
        ImageSource::ThumbnailOptions options;
        options.thumbnailMaxPixelSize =
            thumbnailSide(QSizeF(std::max(width(), 1), ImageExifHeaderView::kPictureHeight),
                          devicePixelRatioF(), m_photo.pixelWidth(), m_photo.pixelHeight());
        thumbnail = source->createThumbnailAtIndex(0, options);
        thumbnail.setDevicePixelRatio(1);
    }
    headerView()->imageView()->setImage(thumbnail);
    headerView()->showProgress(false);
    headerView()->setName(name);

    const Coordinate coordinate = m_photo.coordinate();
    if (m_photo.hasLocation())
        updateCoordinate(coordinate);

    headerView()->setFileSize(QStringLiteral("%1 \u00D7 %2 (%3)")
                                  .arg(m_photo.pixelHeight())
                                  .arg(m_photo.pixelWidth())
                                  .arg(ValueManager::sizeStringWithBytes(fileSize)));
    headerView()->reloadInfo(m_photo.ref());
    tableView()->reloadData();
    setLoaded(true);
}

void InfoCollectionViewCell::prepareForReuse() {
    ExifCollectionViewCell::prepareForReuse();
    m_photo = Photo();
}
