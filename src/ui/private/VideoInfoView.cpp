/*
 * Lays out three title-and-value items side by side with a thin line in each gap. The titles are
 * set once in the constructor, except the middle one: reloadData chooses it by whether the figures
 * carry audio, so clearData has to put it back as well as empty the values.
 */
#include "ui/private/VideoInfoView.h"

#include "format/Localizer.h"
#include "page/PageModel.h"
#include "ui/Palette.h"
#include "ui/private/ColorView.h"
#include "ui/private/ItemView.h"

#include <QLabel>
#include <QPainter>

VideoInfoView::VideoInfoView(QWidget* parent) : QWidget(parent) {
    const char* titles[3] = {"FileSize", "VideoSize", "TimeLength"};
    for (int i = 0; i < 3; ++i) {
        m_items[i] = new ItemView(this);
        m_items[i]->titleLabel()->setText(Localizer::text(QString::fromLatin1(titles[i])));
    }
    for (auto*& line : m_lines) {
        line = new ColorView(QColor(170, 170, 170, 51), this);
    }
}

void VideoInfoView::reloadData(const VideoFigures& video) {
    m_items[0]->subTitleLabel()->setText(video.fileSizeText);
    // An audio file has no frames: its codec stands there.
    m_items[1]->titleLabel()->setText(
        Localizer::text(video.audio ? QStringLiteral("CodecTitle") : QStringLiteral("VideoSize")));
    m_items[1]->subTitleLabel()->setText(video.audio ? video.audio->codec : video.frameSizeText);
    m_items[2]->subTitleLabel()->setText(video.durationText);
}

void VideoInfoView::clearData() {
    for (ItemView* item : m_items)
        item->subTitleLabel()->clear();
    m_items[1]->titleLabel()->setText(Localizer::text(QStringLiteral("VideoSize")));
}

void VideoInfoView::resizeEvent(QResizeEvent*) {
    // Keeps 15 free at either side. A width of 420 gives items of 130 starting at 15, 145 and 275,
    // and lines at 145 and 275.
    const double itemWidth = (width() - 30) / 3.0;
    const int h = height();
    for (int i = 0; i < 3; ++i)
        m_items[i]->setGeometry(qRound(15 + i * itemWidth), 0, qRound(itemWidth), h);
    for (int i = 0; i < 2; ++i)
        m_lines[i]->setGeometry(qRound(15 + (i + 1) * itemWidth), h / 4, 1, h / 2);
}

void VideoInfoView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(),
                     Palette::isDark() ? Palette::systemBackground() : QColor(240, 240, 240));
    // A hairline along the bottom edge, painted last so that the background does not cover it.
    painter.fillRect(QRectF(0, height() - 0.5, width(), 0.5), Palette::color8());
}
