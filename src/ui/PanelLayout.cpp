/*
 * Holds the panel width chosen for a window and fits it to each page on request, leaving the
 * stored choice untouched.
 */
#include "ui/PanelLayout.h"

#include <algorithm>

PanelLayout::PanelLayout(QObject* parent) : QObject(parent) {}

void PanelLayout::setPanelWidth(int width) {
    width = std::max(width, kMinPanelWidth);
    if (width == m_panelWidth)
        return;
    m_panelWidth = width;
    emit panelWidthChanged(width);
}

int PanelLayout::panelWidthFor(int pageWidth) const {
    // A page of 900 allows at most 900 - 6 - 400 = 494. Below 726 the limit stays at 320, because
    // std::clamp needs low <= high.
    const int most = std::max(kMinPanelWidth, pageWidth - kHandleWidth - kMinPictureWidth);
    return std::clamp(m_panelWidth, kMinPanelWidth, most);
}
