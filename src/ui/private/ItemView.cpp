/*
 * Stacks two centred labels, the subtitle in the upper half and the title in the lower, and
 * recolours both when the palette changes.
 */
#include "ui/private/ItemView.h"

#include "ui/Palette.h"
#include "ui/TextMeasure.h"

#include <QEvent>
#include <QLabel>

ItemView::ItemView(QWidget* parent) : QWidget(parent) {
    m_titleLabel = new QLabel(this);
    m_titleLabel->setFont(TextMeasure::systemFont(12, true));
    // Top-aligned here and bottom-aligned for the subtitle, so both texts stay close to the
    // middle.
    m_titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_subTitleLabel = new QLabel(this);
    m_subTitleLabel->setFont(TextMeasure::systemFont(14));
    m_subTitleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    applyColors();
}

void ItemView::resizeEvent(QResizeEvent*) {
    const int h = height();
    m_subTitleLabel->setGeometry(0, 0, width(), h / 2);
    // At a height of 50 the subtitle takes 0 to 25 and the title 23 pixels from 27.
    m_titleLabel->setGeometry(0, h / 2 + 2, width(), h / 2 - 2);
}

void ItemView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        applyColors();
    QWidget::changeEvent(event);
}

void ItemView::applyColors() {
    Palette::setTextColor(m_titleLabel, Palette::color2());
    Palette::setTextColor(m_subTitleLabel,
                          Palette::isDark() ? QColor(Qt::white) : Palette::color3());
}
