#pragma once

#include <QWidget>

class PanelLayout;

// The line between the picture pane and the metadata panel of a wide page: dragging it sets
// the panel's width for every page of the window.
class PanelHandle : public QWidget {
    Q_OBJECT
public:
    explicit PanelHandle(QWidget* parent = nullptr);
    void setLayout(PanelLayout* layout) { m_layout = layout; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PanelLayout* m_layout = nullptr;
    int m_pressX = 0;
    int m_pressWidth = 0;
    bool m_dragging = false;
};
