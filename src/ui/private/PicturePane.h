#pragma once

#include <QImage>
#include <QWidget>

class QPushButton;

// The left pane of a page in a wide window: the picture (or a poster frame with its play
// button) fitted whole on a neutral background, never cropped, with the file's name, its
// capture time and its place among the pages under it. A click, or Enter while it has the
// focus, asks for the full view.
class PicturePane : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 24;
    static constexpr int kCaptionHeight = 56;

    explicit PicturePane(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    QImage image() const { return m_image; }
    // The picture's own longest side in pixels: it is never shown larger than that (0: any).
    void setPixelSide(qint64 side);
    // Why there is no picture, shown in its place; empty for none.
    void setMessage(const QString& message);
    QString message() const { return m_message; }
    void setName(const QString& name);
    void setTime(const QString& time);
    void setPosition(const QString& position);
    QString name() const { return m_name; }
    QString position() const { return m_position; }
    QPushButton* playButton() const { return m_playButton; }

    // Where the picture is drawn (fitted whole in the area above the caption).
    QRect pictureRect() const;
    // The size of the area the picture is fitted into, in device pixels.
    QSize pictureArea() const;
    // The pane's background in the current appearance.
    static QColor backgroundColor();

signals:
    void activated();
    void playClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage m_image;
    qint64 m_pixelSide = 0;
    QString m_message;
    QString m_name;
    QString m_time;
    QString m_position;
    QPushButton* m_playButton = nullptr;
};
