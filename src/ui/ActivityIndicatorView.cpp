/*
 * Draws a spinner of twelve spokes whose fading tail moves on by one spoke per timer tick. The
 * timer is also the running state: starting and stopping it shows and hides the widget, and each
 * timeout advances the step that paintEvent turns into spoke opacities.
 */
#include "ui/ActivityIndicatorView.h"

#include <QPainter>
#include <QTimer>

ActivityIndicatorView::ActivityIndicatorView(QWidget* parent)
    : QWidget(parent), m_timer(new QTimer(this)), m_color(Qt::gray) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(sizeHint());
    hide();
    // Twelve steps of 80 ms make one turn in 960 ms.
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % 12;
        update();
    });
}

void ActivityIndicatorView::startAnimating() {
    m_timer->start();
    show();
    raise();
}

void ActivityIndicatorView::stopAnimating() {
    m_timer->stop();
    hide();
}

bool ActivityIndicatorView::isAnimating() const {
    return m_timer->isActive();
}

void ActivityIndicatorView::setColor(const QColor& color) {
    m_color = color;
    update();
}

void ActivityIndicatorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    const double radius = std::min(width(), height()) / 2.0;
    for (int i = 0; i < 12; ++i) {
        QColor spoke = m_color;
        // Opacity runs from 0.15 to 1. At step 0 spoke 11 is the brightest and spoke 0 the
        // faintest; at step 1 spoke 0 is the brightest, so the bright end moves clockwise.
        spoke.setAlphaF(0.15 + 0.85 * ((i + 12 - m_step) % 12) / 11.0);
        painter.setPen(QPen(spoke, 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.9));
        painter.rotate(30);
    }
}
