/*
 * Takes an image page from a file URL to a filled header, privacy line, picture pane and table.
 * display sends a request to the page loader and keeps its ticket; the answer arrives in
 * showModel, which stores the model, fills the views and marks the page loaded. In a wide layout
 * sharpen may then ask for a larger picture, and does so again after a resize. A located image
 * also starts an address request whose answer updates the map row. Reuse and destruction cancel
 * the pending page request.
 */
#include "ui/InfoCollectionViewCell.h"

#include "format/ValueManager.h"
#include "page/ImagePageBuilder.h"
#include "page/PageLoader.h"
#include "thumbnails/ImageCacheManager.h"
#include "ui/ImageExifHeaderView.h"
#include "ui/MapTableViewCell.h"
#include "ui/PanelLayout.h"
#include "ui/private/PicturePane.h"
#include "ui/private/PictureView.h"
#include "ui/private/PrivacyLineView.h"
#include "ui/private/SectionView.h"
#include "ui/private/TableView.h"

#include <QPushButton>

InfoCollectionViewCell::InfoCollectionViewCell(const QString& reuseIdentifier, QWidget* parent)
    : ExifCollectionViewCell(reuseIdentifier, parent),
      m_privacyLine(new PrivacyLineView(headerView())) {}

InfoCollectionViewCell::~InfoCollectionViewCell() {
    // The pending callback captures this, so its ticket must not outlive the page.
    cancelRequest();
}

int InfoCollectionViewCell::thumbnailSide(const QSizeF& headerSize, double devicePixelRatio,
                                          qint64 pixelWidth, qint64 pixelHeight) {
    return ImagePageBuilder::thumbnailSide(headerSize * devicePixelRatio,
                                           ImageCacheManager::imageSizeWith(2).width(), pixelWidth,
                                           pixelHeight);
}

void InfoCollectionViewCell::cancelRequest() {
    // Ticket 0 means that nothing is pending, which makes repeated calls harmless.
    if (m_ticket)
        pageLoader().cancel(m_ticket);
    m_ticket = 0;
}

void InfoCollectionViewCell::display(const ProviderData& item) {
    // Comes first so that a late answer for the previous item cannot fill the page now meant for
    // this one.
    cancelRequest();
    if (item.url.isEmpty()) {
        setLoaded(true);
        return;
    }
    headerView()->setName(item.url.fileName(QUrl::FullyDecoded));
    headerView()->showProgress(true);
    m_privacyLine->setFindings(std::nullopt);
    picturePane()->setName(item.url.fileName(QUrl::FullyDecoded));
    PageRequest request = pictureRequest(item.url);
    // Set here and not in pictureRequest, because sharpen shares that function and takes only a
    // picture from the result.
    request.privacy = true;
    m_ticket = pageLoader().request(request, this, [this](const PageResult& result) {
        m_ticket = 0;
        showModel(result.model, result.picture);
    });
}

PageRequest InfoCollectionViewCell::pictureRequest(const QUrl& url) const {
    PageRequest request;
    request.url = url;
    request.kind = PageModel::Kind::Image;
    // The header's picture for the narrow page, and in a wide window the pane's whole picture.
    const QSizeF pane = paneArea();
    // Without a pane the picture spans the page's own column; with one, the header is measured at
    // the default panel width. A column of 420 at pixel ratio 2 asks for 840 x 530 device pixels.
    // The lower bound of 1 covers a page that has no width yet.
    const int column = pane.isEmpty() ? columnWidth() : PanelLayout::kDefaultPanelWidth;
    request.pictureArea =
        QSizeF(std::max(column, 1), ImageExifHeaderView::kPictureHeight) * devicePixelRatioF();
    request.fitArea = pane;
    request.levelSize = ImageCacheManager::imageSizeWith(2);
    return request;
}

void InfoCollectionViewCell::setPicture(const QImage& thumbnail) {
    QImage picture = thumbnail;
    // At ratio 1 the image's logical size equals its pixel size, whatever ratio the loader's image
    // carried.
    picture.setDevicePixelRatio(1);
    m_picture = picture;
    headerView()->imageView()->setImage(picture);
    picturePane()->setImage(picture);
}

void InfoCollectionViewCell::sharpen() {
    // Only a wide page has the pane that needs more pixels, and without a readable model there is
    // no file or size to ask for.
    if (!isWide() || !isLoaded() || !m_model.ok() || m_model.url.isEmpty())
        return;
    const QSizeF area = paneArea();
    // The empty header size and the zero level leave the pane's area and the image's own
    // dimensions to decide the side, which is then compared with the longer side of the picture
    // already held.
    const int needed =
        ImagePageBuilder::thumbnailSide({}, 0, m_model.pixelWidth, m_model.pixelHeight, area);
    sharpenPicture(pictureRequest(m_model.url), std::max(m_picture.width(), m_picture.height()),
                   needed, [this](const QImage& picture) { setPicture(picture); });
}

void InfoCollectionViewCell::layoutChanged(bool wide) {
    // Done before the base call, so that wideHeaderExtra already answers for the new layout if the
    // base measures the header.
    m_privacyLine->setInlineTop(wide ? ImageExifHeaderView::kSummaryHeight : -1);
    ExifCollectionViewCell::layoutChanged(wide);
}

void InfoCollectionViewCell::resizeEvent(QResizeEvent* event) {
    ExifCollectionViewCell::resizeEvent(event);
    sharpen();
}

int InfoCollectionViewCell::wideHeaderExtra() const {
    return m_privacyLine->inlineHeight();
}

QList<QWidget*> InfoCollectionViewCell::keyboardTargets() const {
    QList<QWidget*> targets;
    // The picture's target depends on the layout: the pane when wide, otherwise the transparent
    // button over the header picture.
    targets.append(isWide() ? static_cast<QWidget*>(picturePane())
                            : static_cast<QWidget*>(headerView()->pictureButton()));
    targets.append(m_privacyLine);
    const QList<QWidget*> sections = ExifCollectionViewCell::keyboardTargets();
    for (QWidget* section : sections) {
        targets.append(section);
        // The address bar of a located photo's map follows the header of its section.
        if (section == sections.first() && !dataList().isEmpty() && hasMapRow(0) &&
            dataList().first().expand()) {
            // The cast gives null when the first row is not a map cell, and the list then goes on
            // without the address bar.
            if (auto* map = qobject_cast<MapTableViewCell*>(tableView()->cellForRow(0, 0)))
                targets.append(map->mapButton());
        }
    }
    return targets;
}

void InfoCollectionViewCell::showModel(const PageModel& model, const QImage& thumbnail) {
    m_model = model;
    setModel(model);

    setPicture(thumbnail);
    // A file that reads may still have no picture to show: the page says why.
    const QString message = model.ok() ? model.warning : readErrorMessage(model.error);
    headerView()->imageView()->setMessage(message);
    picturePane()->setMessage(message);
    picturePane()->setPixelSide(std::max(model.pixelWidth, model.pixelHeight));
    picturePane()->setName(model.fileName);
    picturePane()->setTime(model.summary.time);
    headerView()->showProgress(false);
    headerView()->setName(model.fileName);
    // The model's address is in place before the table reloads; an online answer may replace it
    // later through refreshMapRow.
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
    // The findings have to be set first, since the privacy line's inline height counts towards the
    // header in a wide layout.
    updateHeaderHeight();
    tableView()->reloadData();
    // Must precede sharpen, which returns at once on a page not yet loaded.
    setLoaded(true);
    sharpen();
}

void InfoCollectionViewCell::requestAddress(const Coordinate& coordinate) {
    requestOnlineAddress(coordinate, [this](const QString& address) {
        setAddress(address);
        refreshMapRow();
    });
}

void InfoCollectionViewCell::prepareForReuse() {
    // Loading and sharpening stop before the model and picture are cleared, so neither can refill
    // the page afterwards.
    cancelRequest();
    cancelSharpen();
    ExifCollectionViewCell::prepareForReuse();
    m_model = PageModel();
    m_picture = QImage();
    m_privacyLine->setFindings(std::nullopt);
}
