#include "ui/InfoCollectionViewCell.h"

#include "format/ValueManager.h"
#include "page/ImagePageBuilder.h"
#include "page/PageLoader.h"
#include "thumbnails/ImageCacheManager.h"
#include "ui/ImageExifHeaderView.h"
#include "ui/private/PictureView.h"
#include "ui/private/PrivacyLineView.h"
#include "ui/private/TableView.h"

InfoCollectionViewCell::InfoCollectionViewCell(const QString& reuseIdentifier, QWidget* parent)
    : ExifCollectionViewCell(reuseIdentifier, parent),
      m_privacyLine(new PrivacyLineView(headerView())) {}

InfoCollectionViewCell::~InfoCollectionViewCell() {
    cancelRequest();
}

int InfoCollectionViewCell::thumbnailSide(const QSizeF& headerSize, double devicePixelRatio,
                                          qint64 pixelWidth, qint64 pixelHeight) {
    return ImagePageBuilder::thumbnailSide(headerSize * devicePixelRatio,
                                           ImageCacheManager::imageSizeWith(2).width(), pixelWidth,
                                           pixelHeight);
}

void InfoCollectionViewCell::cancelRequest() {
    if (m_ticket)
        pageLoader().cancel(m_ticket);
    m_ticket = 0;
}

void InfoCollectionViewCell::display(const ProviderData& item) {
    cancelRequest();
    if (item.url.isEmpty()) {
        setLoaded(true);
        return;
    }
    headerView()->setName(item.url.fileName(QUrl::FullyDecoded));
    headerView()->showProgress(true);
    m_privacyLine->setFindings(std::nullopt);
    PageRequest request;
    request.url = item.url;
    request.kind = PageModel::Kind::Image;
    request.privacy = true;
    request.pictureArea = QSizeF(std::max(columnWidth(), 1), ImageExifHeaderView::kPictureHeight) *
                          devicePixelRatioF();
    request.levelSize = ImageCacheManager::imageSizeWith(2);
    m_ticket = pageLoader().request(request, this, [this](const PageResult& result) {
        m_ticket = 0;
        showModel(result.model, result.picture);
    });
}

void InfoCollectionViewCell::showModel(const PageModel& model, const QImage& thumbnail) {
    m_model = model;
    setModel(model);

    QImage picture = thumbnail;
    picture.setDevicePixelRatio(1);
    headerView()->imageView()->setImage(picture);
    headerView()->imageView()->setMessage(readErrorMessage(model.error));
    headerView()->showProgress(false);
    headerView()->setName(model.fileName);
    if (model.located) {
        setAddress(model.address);
        requestAddress(model.coordinate);
    }
    // A file that did not read has no dimensions to show, only its size on disk.
    const bool hasPicture = model.ok() || model.pixelWidth > 0;
    headerView()->setFileSize(hasPicture ? model.sizeText
                                         : ValueManager::sizeStringWithBytes(model.fileSize));
    headerView()->reloadInfo(model.summary);
    m_privacyLine->setFindings(model.findings);
    tableView()->reloadData();
    setLoaded(true);
}

void InfoCollectionViewCell::requestAddress(const Coordinate& coordinate) {
    requestOnlineAddress(coordinate, [this](const QString& address) {
        setAddress(address);
        refreshMapRow();
    });
}

void InfoCollectionViewCell::prepareForReuse() {
    cancelRequest();
    ExifCollectionViewCell::prepareForReuse();
    m_model = PageModel();
    m_privacyLine->setFindings(std::nullopt);
}
