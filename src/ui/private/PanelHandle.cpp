/*
 * Turns a left-button drag on a thin vertical strip into a panel width. The press records the
 * pointer's global x and the current width, each move derives the new width from those two, and a
 * release ends the drag.
 */
#include "ui/private/PanelHandle.h"

#include "ui/Palette.h"
#include "ui/PanelLayout.h"

#include <QMouseEvent>
#include <QPainter>

PanelHandle::PanelHandle(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::SplitHCursor);
    // The pager leaves drags that start here to the handle.
    setProperty("keepsDrags", true);
}

void PanelHandle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Palette::newBgColor());
    painter.fillRect(QRect(width() / 2, 0, 1, height()), Palette::separatorColor());
}

void PanelHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_layout || !parentWidget())
        return;
    m_dragging = true;
    m_pressX = qRound(event->globalPosition().x());
    m_pressWidth = m_layout->panelWidthFor(parentWidget()->width());
}

void PanelHandle::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging || !m_layout)
        return;
    // The panel is on the right: moving the line left widens it.
    const int width = m_pressWidth - (qRound(event->globalPosition().x()) - m_pressX);
    const int pageWidth = parentWidget()->width();
    // Pressed at x 1000 with width 300 and moved to 960, the handle asks for 340; the cap leaves
    // room for the handle and kMinPictureWidth.
    m_layout->setPanelWidth(
        std::min(width, pageWidth - PanelLayout::kHandleWidth - PanelLayout::kMinPictureWidth));
}

void PanelHandle::mouseReleaseEvent(QMouseEvent*) {
    m_dragging = false;
}
