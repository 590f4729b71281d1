#include "ui/VideoInfoCollectionViewCell.h"

#include "page/PageLoader.h"
#include "thumbnails/ImageCacheManager.h"
#include "ui/private/PictureView.h"
#include "ui/private/PrivacyLineView.h"
#include "ui/private/VideoExifHeaderView.h"

#include <QPushButton>

VideoInfoCollectionViewCell::VideoInfoCollectionViewCell(const QString& reuseIdentifier,
                                                         QWidget* parent)
    : VideoCollectionViewCell(reuseIdentifier, parent),
      m_privacyLine(new PrivacyLineView(headerView())) {}

VideoInfoCollectionViewCell::~VideoInfoCollectionViewCell() {
    cancelRequest();
}

void VideoInfoCollectionViewCell::cancelRequest() {
    if (m_ticket)
        pageLoader().cancel(m_ticket);
    m_ticket = 0;
}

void VideoInfoCollectionViewCell::display(const ProviderData& item) {
    cancelRequest();
    if (item.url.isEmpty()) {
        setLoaded(true);
        return;
    }
    headerView()->favButton()->hide();
    headerView()->revertButton()->hide();
    headerView()->showProgress(true);
    m_privacyLine->setFindings(std::nullopt);

    PageRequest request;
    request.url = item.url;
    request.kind = PageModel::Kind::Video;
    request.privacy = true;
    request.pictureArea = QSizeF(std::max(columnWidth(), 1), VideoExifHeaderView::kPictureHeight) *
                          devicePixelRatioF();
    request.levelSize = ImageCacheManager::imageSizeWith(2);
    m_ticket = pageLoader().request(request, this, [this](const PageResult& result) {
        m_ticket = 0;
        headerView()->imageView()->setImage(result.picture);
        displayModel(result.model);
        m_privacyLine->setFindings(result.model.findings);
    });
}

void VideoInfoCollectionViewCell::prepareForReuse() {
    cancelRequest();
    VideoCollectionViewCell::prepareForReuse();
    m_privacyLine->setFindings(std::nullopt);
}
