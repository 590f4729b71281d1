/*
 * Stacks the parts of an image page's header and switches between two layouts, with and without
 * the picture. The setters pass each text to the child view that shows it, and a capture summary
 * feeds both the summary strip and the time in the name bar. setPictureShown changes the mode,
 * which resizeEvent, paintEvent, showProgress and summaryBottom then follow. Clicks on the picture
 * leave through the pictureClicked signal.
 */
#include "ui/ImageExifHeaderView.h"

#include "format/Localizer.h"
#include "ui/Palette.h"
#include "ui/private/CircularProgressView.h"
#include "ui/private/ColorView.h"
#include "ui/private/HeaderButtons.h"
#include "ui/private/InfoView.h"
#include "ui/private/NameView.h"
#include "ui/private/PictureView.h"

#include <QPainter>
#include <QPushButton>

ImageExifHeaderView::ImageExifHeaderView(QWidget* parent) : QWidget(parent) {
    m_imageView = new PictureView(this);
    // Siblings stack in the order they are created: the shade lies over the picture, the button
    // over both, and the corner buttons, name bar and progress view over that. Reordering these
    // lines would change what covers what and what gets the clicks.
    m_coverView = new ColorView(QColor(0, 0, 0, 51), this);
    m_coverView->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Transparent and over the whole picture: it carries the picture's name and tooltip.
    auto* button = new FlatButton(this);
    HeaderButtons::makeKeyboardReachable(button, 0);
    m_button = button;
    m_button->setCursor(Qt::PointingHandCursor);
    connect(m_button, &QPushButton::clicked, this, &ImageExifHeaderView::pictureClicked);

    m_revertButton = HeaderButtons::make(this, QStringLiteral("revert"), 12, 0.9);
    m_revertButton->hide();
    // An image page has no library asset, so the favourite control carries no picture and
    // its tap changes nothing: it is left out of sight (and of the keyboard and screen
    // readers).
    m_favButton = HeaderButtons::make(this, QString(), 12, 1);
    m_favButton->hide();
    HeaderButtons::name(m_favButton, QStringLiteral("Favorite"), QStringLiteral("Favorite"));
    HeaderButtons::name(m_revertButton, QStringLiteral("Revert"), QStringLiteral("Revert"));
    m_button->setAccessibleName(Localizer::text(QStringLiteral("Picture")));

    m_nameView = new NameView(this);
    m_infoView = new InfoView(this);
    m_progressView = new CircularProgressView(this);
    m_progressView->hide();
    resize(420, kHeight);
}

void ImageExifHeaderView::setName(const QString& name) {
    m_nameView->setName(name);
    // The whole name, which the name bar may shorten.
    m_button->setToolTip(name);
}

void ImageExifHeaderView::setFileSize(const QString& size) {
    m_nameView->setSize(size);
}

void ImageExifHeaderView::reloadInfo(const ImageProperties& properties) {
    reloadInfo(CaptureSummary::fromProperties(properties));
}

void ImageExifHeaderView::reloadInfo(const CaptureSummary& summary) {
    m_infoView->setSummary(summary);
    m_nameView->setTime(summary.time);
}

void ImageExifHeaderView::showProgress(bool show) {
    // Without the picture there is nothing to lay the progress view over, so a request to show it
    // is dropped, not remembered for a later layout.
    m_progressView->setVisible(show && m_pictureShown);
}

void ImageExifHeaderView::clearData() {
    // Only the summary strip is emptied; the name bar and the tooltip keep their texts until they
    // are set again.
    m_infoView->clearData();
}

void ImageExifHeaderView::setPictureShown(bool shown) {
    if (shown == m_pictureShown)
        return;
    m_pictureShown = shown;
    for (QWidget* view : {static_cast<QWidget*>(m_imageView), static_cast<QWidget*>(m_coverView),
                          static_cast<QWidget*>(m_button), static_cast<QWidget*>(m_nameView)})
        view->setVisible(shown);
    if (!shown)
        m_progressView->hide();
    // Switching the mode need not change the widget's size, so Qt may send no resize event. The
    // handler ignores its argument, which is what makes the null pointer acceptable here.
    resizeEvent(nullptr);
    update();
}

void ImageExifHeaderView::resizeEvent(QResizeEvent*) {
    const int w = width();
    if (!m_pictureShown) {
        m_infoView->setGeometry(0, 0, w, kSummaryHeight);
        // The other views keep their old geometry while hidden; setPictureShown(true) lays them
        // out again.
        return;
    }
    m_imageView->setGeometry(0, 0, w, kPictureHeight);
    m_coverView->setGeometry(0, 0, w, kPictureHeight);
    m_button->setGeometry(0, 0, w, kPictureHeight);
    m_revertButton->move(w - 55, 10);
    m_favButton->move(w - 55, 165);
    // 215 + 50 = 265, so the bar ends exactly at the picture's lower edge.
    m_nameView->setGeometry(0, 215, w, 50);
    // The summary takes what is left: 340 - 265 = 75 at the standard height, and 0 rather than a
    // negative height when the header is shorter than the picture.
    m_infoView->setGeometry(0, kPictureHeight, w, std::max(0, height() - kPictureHeight));
    m_progressView->move((w - m_progressView->width()) / 2,
                         qRound(127.5 - m_progressView->height() / 2.0));
}

void ImageExifHeaderView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_pictureShown) {
        // Only the summary: the panel's own background below it.
        painter.fillRect(rect(), Palette::newBgColor());
        return;
    }
    painter.fillRect(rect(), Palette::isDark() ? QColor(Qt::black) : QColor(0, 0, 0, 51));
}
