/*
 * Builds its child views once and places them by hand from the current width and fixed offsets.
 * m_pictureShown picks one of two layouts: picture, name bar and summary from top to bottom, or
 * the summary alone at the top. reloadData fills in the texts and leaves the picture and the play
 * button as they are; showProgress brings up either the play button or the progress view, and
 * neither without the picture.
 */
#include "ui/private/VideoExifHeaderView.h"

#include "format/Localizer.h"
#include "page/PageModel.h"
#include "ui/Palette.h"
#include "ui/private/CircularProgressView.h"
#include "ui/private/ColorView.h"
#include "ui/private/HeaderButtons.h"
#include "ui/private/PictureView.h"
#include "ui/private/VideoInfoView.h"
#include "ui/private/VideoNameView.h"

#include <QPainter>
#include <QPushButton>

VideoExifHeaderView::VideoExifHeaderView(QWidget* parent) : QWidget(parent) {
    m_imageView = new PictureView(this);
    m_imageView->setPlaceholderColor(QColor(40, 40, 44));
    // Made after the picture and before the buttons: later siblings are drawn on top, so it dims
    // the picture (black at 51 of 255, a fifth) but not the buttons.
    m_coverView = new ColorView(QColor(0, 0, 0, 51), this);
    m_coverView->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_revertButton = HeaderButtons::make(this, QStringLiteral("revert"), 12, 0.9);
    m_revertButton->hide();
    m_favButton = HeaderButtons::make(this, QStringLiteral("fav"), 12, 1);
    FlatButton* play = HeaderButtons::make(this, QStringLiteral("player"), 0, 0.8);
    m_playButton = play;
    HeaderButtons::makeKeyboardReachable(play, 25);
    m_playButton->hide();
    connect(m_playButton, &QPushButton::clicked, this, &VideoExifHeaderView::playClicked);

    HeaderButtons::name(m_playButton, QStringLiteral("Play"), QStringLiteral("PlayTip"));
    HeaderButtons::name(m_favButton, QStringLiteral("Favorite"), QStringLiteral("Favorite"));
    HeaderButtons::name(m_revertButton, QStringLiteral("Revert"), QStringLiteral("Revert"));

    m_nameView = new VideoNameView(this);
    m_infoView = new VideoInfoView(this);
    m_progressView = new CircularProgressView(this);
    m_progressView->hide();
    resize(420, kHeight);
}

void VideoExifHeaderView::reloadData(const PageModel& video) {
    m_nameView->setName(video.fileName);
    m_nameView->setTime(video.timeText);
    m_infoView->reloadData(video.video);
}

void VideoExifHeaderView::showProgress(bool show) {
    m_progressView->setVisible(show && m_pictureShown);
    m_playButton->setVisible(!show && m_pictureShown);
}

void VideoExifHeaderView::clearData() {
    m_imageView->setImage({});
    m_imageView->setMessage({});
    m_playButton->hide();
    m_progressView->hide();
    m_progressView->setProgress(0);
    m_nameView->setName(QString());
    m_nameView->setTime(QString());
    m_infoView->clearData();
}

void VideoExifHeaderView::setPictureShown(bool shown) {
    if (shown == m_pictureShown)
        return;
    m_pictureShown = shown;
    for (QWidget* view : {static_cast<QWidget*>(m_imageView), static_cast<QWidget*>(m_coverView),
                          static_cast<QWidget*>(m_nameView)})
        view->setVisible(shown);
    // Both go when the picture goes, but showing the picture again brings neither back; that takes
    // a call of showProgress.
    if (!shown) {
        m_playButton->hide();
        m_progressView->hide();
    }
    // The widget may keep its size here, and then Qt sends no resize event. The handler ignores
    // its argument, so null will do.
    resizeEvent(nullptr);
    update();
}

void VideoExifHeaderView::resizeEvent(QResizeEvent*) {
    const int w = width();
    if (!m_pictureShown) {
        m_infoView->setGeometry(0, 0, w, kSummaryHeight);
        return;
    }
    m_imageView->setGeometry(0, 0, w, kPictureHeight);
    m_coverView->setGeometry(0, 0, w, kPictureHeight);
    m_revertButton->move(w - 50, 10);
    m_playButton->move((w - 50) / 2, qRound(107.5));
    m_favButton->move(w - 55, 165);
    m_nameView->setGeometry(0, 225, w, 40);
    // At the full height of 340 this leaves 75, which is kSummaryHeight; a widget lower than the
    // picture gets 0, not a negative height.
    m_infoView->setGeometry(0, kPictureHeight, w, std::max(0, height() - kPictureHeight));
    // Centred on 132.5, half the picture's height, whatever size the progress view has.
    m_progressView->move((w - m_progressView->width()) / 2,
                         qRound(132.5 - m_progressView->height() / 2.0));
}

void VideoExifHeaderView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(),
                     Palette::isDark() ? Palette::systemBackground() : QColor(240, 240, 240));
}
