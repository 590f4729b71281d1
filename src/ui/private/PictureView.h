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
    // A text shown in the middle while there is no picture (why the file could not be
    // read); empty for none.
    void setMessage(const QString& message);
    QString message() const { return m_message; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    QColor m_placeholder;
    QString m_message;
};
