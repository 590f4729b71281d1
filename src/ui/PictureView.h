#pragma once

#include <QImage>
#include <QWidget>

// An image shown aspect-filled and clipped to the view, as a page header shows its picture.
class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    // A flat colour painted where there is no picture.
    void setPlaceholderColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    QColor m_placeholder;
};
