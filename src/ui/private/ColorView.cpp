/*
 * Fills its whole area with one stored colour; setting a new one schedules a repaint.
 */
#include "ui/private/ColorView.h"

#include <QPainter>

ColorView::ColorView(const QColor& color, QWidget* parent) : QWidget(parent), m_color(color) {}

void ColorView::setColor(const QColor& color) {
    m_color = color;
    update();
}

void ColorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
}
