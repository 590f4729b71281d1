/*
 * Maps the three-way vertical setting onto QLabel's alignment flags, keeping the horizontal flag
 * that is set and falling back to left where there is none, since setAlignment replaces both.
 */
#include "ui/private/VerticalLabel.h"

VerticalLabel::VerticalLabel(QWidget* parent) : QLabel(parent) {
    setVerticalAlignment(Middle);
}

void VerticalLabel::setVerticalAlignment(VerticalAlignment alignment) {
    m_verticalAlignment = alignment;
    const Qt::Alignment horizontal = this->alignment() & Qt::AlignHorizontal_Mask;
    const Qt::Alignment vertical = alignment == Top      ? Qt::AlignTop
                                   : alignment == Bottom ? Qt::AlignBottom
                                                         : Qt::AlignVCenter;
    setAlignment((horizontal ? horizontal : Qt::AlignLeft) | vertical);
}
