#include "VideoInfoCollectionViewCell.h"

#include "AVAsset.h"
#include "ImageUtil.h"
#include "PictureView.h"
#include "THMetadata.h"
#include "ValueManager.h"
#include "VideoExifHeaderView.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>

VideoInfoCollectionViewCell::VideoInfoCollectionViewCell(const QString& reuseIdentifier,
                                                         QWidget* parent)
    : VideoCollectionViewCell(reuseIdentifier, parent) {}

void VideoInfoCollectionViewCell::display(const ProviderData& item) {
    const quint64 generation = ++m_generation;
    if (item.url.isEmpty()) {
        setLoaded(true);
        return;
    }
    // The poster covers the header in device pixels, as the image page's picture does: a box
    // twice the page's width covers frames from 1:2 to 3:1 without scaling them up on screen.
    const double side =
        2.0 * std::max(width(), VideoExifHeaderView::kPictureHeight) * devicePixelRatioF();
    headerView()->imageView()->setImage(
        ImageUtil::getImageFromVideoURL(item.url, QSizeF(side, side)));
    headerView()->playButton()->show();
    headerView()->favButton()->hide();
    headerView()->revertButton()->hide();

    const std::shared_ptr<AVAsset> asset = AVAsset::assetWithURL(item.url);
    const qint64 requestIndex = index();
    QPointer<VideoInfoCollectionViewCell> page(this);
    asset->loadValuesAsynchronouslyForKeys(
        {QStringLiteral("commonMetadata"), QStringLiteral("availableMetadataFormats"),
         QStringLiteral("metadata")},
        [asset, page, requestIndex, generation] {
            // On a worker thread: the file has been read, so the models are made here and
            // the page only shows them.
            Video video;
            if (asset->statusOfValueForKey(QStringLiteral("commonMetadata")) ==
                    AVKeyValueStatus::Loaded &&
                asset->statusOfValueForKey(QStringLiteral("availableMetadataFormats")) ==
                    AVKeyValueStatus::Loaded) {
                video = Video(*asset, true);
                auto metaData = std::make_shared<THMetadata>(*asset);
                if (!metaData->creationDate() && video.creationDate())
                    metaData->setCreationDate(
                        ValueManager::dateTextWithDate3(*video.creationDate()));
                video.setMetaData(metaData);
            }
            QMetaObject::invokeMethod(
                qApp,
                [page, requestIndex, generation, video] {
                    if (!page || page->index() != requestIndex || page->m_generation != generation)
                        return; // the page shows another item by now
                    page->displayVideo(video);
                },
                Qt::QueuedConnection);
        });
}

void VideoInfoCollectionViewCell::prepareForReuse() {
    ++m_generation;
    VideoCollectionViewCell::prepareForReuse();
}
