/*
 * Runs a video or audio page through one asynchronous load. display() cancels the earlier request
 * and asks the page loader for the poster and the model; the callback then fills the header, the
 * pane and the table from that one result. The ticket ties the two together, with zero for no
 * pending request. sharpen() runs after a load and after each resize, so the wide layout can ask
 * for a poster that suits its pane.
 */
#include "ui/VideoInfoCollectionViewCell.h"

#include "page/PageLoader.h"
#include "thumbnails/ImageCacheManager.h"
#include "ui/PanelLayout.h"
#include "ui/private/PicturePane.h"
#include "ui/private/PictureView.h"
#include "ui/private/PrivacyLineView.h"
#include "ui/private/VideoExifHeaderView.h"

#include <QPushButton>
#include <QtMath>

VideoInfoCollectionViewCell::VideoInfoCollectionViewCell(const QString& reuseIdentifier,
                                                         QWidget* parent)
    : VideoCollectionViewCell(reuseIdentifier, parent),
      m_privacyLine(new PrivacyLineView(headerView())) {}

// The callback captures this, so a pending request must not outlive the page.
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
    // Without a URL there is nothing to request, and the page counts as loaded at once.
    if (item.url.isEmpty()) {
        setLoaded(true);
        return;
    }
    headerView()->favButton()->hide();
    headerView()->revertButton()->hide();
    headerView()->showProgress(true);
    m_privacyLine->setFindings(std::nullopt);

    picturePane()->setName(item.url.fileName(QUrl::FullyDecoded));
    PageRequest request = pictureRequest(item.url);
    // Set here rather than in pictureRequest(), which sharpen() also uses just to get a picture.
    request.privacy = true;
    m_ticket = pageLoader().request(request, this, [this](const PageResult& result) {
        // The request is finished, so a later cancelRequest() must not cancel its ticket.
        m_ticket = 0;
        setPicture(result.picture);
        m_privacyLine->setFindings(result.model.findings);
        // Must come before pixelSide() and sharpen(), which read the page's model.
        displayModel(result.model);
        picturePane()->setPixelSide(pixelSide());
        updateHeaderHeight();
        sharpen();
    });
}

PageRequest VideoInfoCollectionViewCell::pictureRequest(const QUrl& url) const {
    PageRequest request;
    request.url = url;
    request.kind = PageModel::Kind::Video;
    const QSizeF pane = paneArea();
    const int column = pane.isEmpty() ? columnWidth() : PanelLayout::kDefaultPanelWidth;
    // In device pixels: a column of 360 at a ratio of 2 asks for a width of 720. The floor of 1
    // keeps the width positive before the page has a size.
    request.pictureArea =
        QSizeF(std::max(column, 1), VideoExifHeaderView::kPictureHeight) * devicePixelRatioF();
    request.fitArea = pane;
    request.levelSize = ImageCacheManager::imageSizeWith(2);
    return request;
}

void VideoInfoCollectionViewCell::setPicture(const QImage& picture) {
    m_picture = picture;
    headerView()->imageView()->setImage(picture);
    picturePane()->setImage(picture);
}

qint64 VideoInfoCollectionViewCell::pixelSide() const {
    const QSizeF shown = model().player.displaySize();
    return qRound64(std::max(shown.width(), shown.height()));
}

void VideoInfoCollectionViewCell::sharpen() {
    if (!isWide() || !isLoaded() || !model().ok() || m_picture.isNull())
        return;
    // The poster fitted whole in the pane, never above the frame's own size.
    const QSizeF area = paneArea();
    // Audio is measured by its picture, video by the display size of its frame.
    const QSizeF frame =
        model().player.isAudio() ? QSizeF(m_picture.size()) : model().player.displaySize();
    if (frame.isEmpty())
        return;
    // A 3840 x 2160 frame in a 960 x 720 area gives min(0.25, 0.33, 1) = 0.25, so 960 pixels are
    // needed; a 640 x 360 frame stops at 1 and needs 640.
    const double scale =
        std::min({area.width() / frame.width(), area.height() / frame.height(), 1.0});
    const int needed = qCeil(scale * std::max(frame.width(), frame.height()));
    sharpenPicture(pictureRequest(model().url), std::max(m_picture.width(), m_picture.height()),
                   needed, [this](const QImage& picture) { setPicture(picture); });
}

void VideoInfoCollectionViewCell::layoutChanged(bool wide) {
    // Set before the base call, so wideHeaderExtra() already answers for the new layout.
    m_privacyLine->setInlineTop(wide ? VideoExifHeaderView::kSummaryHeight : -1);
    VideoCollectionViewCell::layoutChanged(wide);
}

void VideoInfoCollectionViewCell::resizeEvent(QResizeEvent* event) {
    VideoCollectionViewCell::resizeEvent(event);
    sharpen();
}

int VideoInfoCollectionViewCell::wideHeaderExtra() const {
    return m_privacyLine->inlineHeight();
}

void VideoInfoCollectionViewCell::prepareForReuse() {
    // Both requests stop before the picture is dropped, so neither can fill the reused page. The
    // null picture also makes sharpen() return early until the next load.
    cancelRequest();
    cancelSharpen();
    m_picture = QImage();
    VideoCollectionViewCell::prepareForReuse();
    m_privacyLine->setFindings(std::nullopt);
}
