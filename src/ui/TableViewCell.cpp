/*
 * Paints a row's background and, if switched on, its half-pixel separator; both colours are looked
 * up at each paint, so a palette change needs only a repaint.
 */
#include "ui/TableViewCell.h"

#include "ui/Palette.h"

#include <QPainter>

TableViewCell::TableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent), m_reuseIdentifier(reuseIdentifier) {}

void TableViewCell::setShowsSeparator(bool shows) {
    m_showsSeparator = shows;
    update();
}

void TableViewCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Palette::systemBackground());
    if (m_showsSeparator)
        painter.fillRect(QRectF(15, height() - 0.5, width() - 15, 0.5), Palette::separatorColor());
}
