/*
 * Lets name and time share one line: the time is measured first, and the name gets what is left.
 */
#include "ui/private/VideoNameView.h"

#include "ui/TextMeasure.h"

#include <QLabel>

VideoNameView::VideoNameView(QWidget* parent) : NameView(parent) {
    m_nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void VideoNameView::layoutLabels() {
    const int w = width();
    const int h = height();
    const QSize timeSize =
        TextMeasure::calculateSize(m_timeLabel->text(), m_timeLabel->font(), {double(w), 100});
    // With a width of 420 and a time 100 wide, the name gets 280.
    m_nameLabel->setGeometry(15, 0, std::max(0, w - timeSize.width() - 40), h);
    m_timeLabel->setGeometry(15, 0, std::max(0, w - 30), h);
    m_sizeLabel->setGeometry(15, 0, 0, 0);
    elideName();
}
