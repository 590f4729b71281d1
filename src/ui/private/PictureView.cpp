/*
 * Draws an image scaled to cover the view and centred in it, or the placeholder colour and message
 * while the image is null. The setters store a value and schedule a repaint, and paintEvent()
 * decides which of them shows.
 */
#include "ui/private/PictureView.h"

#include "ui/Palette.h"
#include "ui/TextMeasure.h"

#include <QPainter>

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PictureView::setImage(const QImage& image) {
    m_image = image;
    update();
}

void PictureView::setPlaceholderColor(const QColor& color) {
    m_placeholder = color;
    update();
}

void PictureView::setMessage(const QString& message) {
    m_message = message;
    setAccessibleDescription(message);
    update();
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_image.isNull()) {
        if (m_placeholder.isValid())
            painter.fillRect(rect(), m_placeholder);
        if (!m_message.isEmpty()) {
            // Above the name bar that lies over the lower edge of the picture.
            painter.setFont(TextMeasure::systemFont(15, true));
            // White is meant for the placeholder colour; without one nothing was filled here, so
            // the text takes a palette colour.
            painter.setPen(m_placeholder.isValid() ? QColor(Qt::white) : Palette::color3());
            painter.drawText(rect().adjusted(20, 20, -20, -70), Qt::AlignCenter | Qt::TextWordWrap,
                             m_message);
        }
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF source = m_image.size();
    // The larger ratio leaves no gap: a 1000 x 1000 image in a 400 x 200 view scales by 0.4 to 400
    // x 400 and starts at y -100.
    const double scale = std::max(width() / source.width(), height() / source.height());
    const QSizeF drawn = source * scale;
    const QRectF target((width() - drawn.width()) / 2, (height() - drawn.height()) / 2,
                        drawn.width(), drawn.height());
    painter.setClipRect(rect());
    painter.drawImage(target, m_image);
}
