#pragma once

#include <QObject>

// How a window lays out its pages. A narrow window shows each page as one column: the header
// picture above the metadata. A window at least kWideWidth wide shows the picture whole on
// the left and the metadata in a panel on the right, whose width the user sets by dragging
// the line between them; the pages of a window share that width. GUI thread only.
class PanelLayout : public QObject {
    Q_OBJECT
public:
    static constexpr int kWideWidth = 900;
    static constexpr int kDefaultPanelWidth = 420;
    static constexpr int kMinPanelWidth = 320;
    // The picture keeps at least this much of the page.
    static constexpr int kMinPictureWidth = 400;
    static constexpr int kHandleWidth = 6;

    explicit PanelLayout(QObject* parent = nullptr);

    static bool isWide(int pageWidth) { return pageWidth >= kWideWidth; }

    // The width the user chose (or the default).
    int panelWidth() const { return m_panelWidth; }
    void setPanelWidth(int width);
    // The panel's width on a page of this width: the chosen width within the limits.
    int panelWidthFor(int pageWidth) const;

signals:
    void panelWidthChanged(int width);

private:
    int m_panelWidth = kDefaultPanelWidth;
};
