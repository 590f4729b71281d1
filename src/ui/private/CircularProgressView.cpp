/*
 * Paints a faint full circle with a white arc over it, repainted whenever the progress is set.
 */
#include "ui/private/CircularProgressView.h"

#include <QPainter>

#include <algorithm>

CircularProgressView::CircularProgressView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(40, 40);
}

void CircularProgressView::setProgress(double progress) {
    m_progress = std::clamp(progress, 0.0, 1.0);
    update();
}

void CircularProgressView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal line = 3;
    // The stroke is centred on the outline, so a 40 pixel view gets a ring of 37.
    const qreal side = std::min(width(), height()) - line;
    const QRectF ring((width() - side) / 2, (height() - side) / 2, side, side);
    painter.setPen(QPen(QColor(255, 255, 255, 70), line));
    painter.drawEllipse(ring);
    painter.setPen(QPen(Qt::white, line, Qt::SolidLine, Qt::RoundCap));
    // Sixteenths of a degree from the top, negative for clockwise: 0.25 spans -1440.
    painter.drawArc(ring, 90 * 16, -static_cast<int>(m_progress * 360 * 16));
}
