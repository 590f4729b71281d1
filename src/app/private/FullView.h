#pragma once

#include "page/PageModel.h"

#include <QImage>
#include <QPointF>
#include <QUrl>
#include <QWidget>

// The picture of the current page over the whole window: fitted at first (a panorama or a
// portrait video whole), at 100 % with panning after a double-click or `1`, zoomed with
// Ctrl and the wheel or + and -. The picture the page has shows at once; the file's picture
// at full size is read off the GUI thread and takes its place. Escape closes it. GUI thread
// only.
class FullView : public QWidget {
    Q_OBJECT
public:
    explicit FullView(QWidget* parent);
    ~FullView() override;

    // Shows a page's picture; `pixelSide` is the longest side of the picture in the file.
    void showPicture(const QUrl& url, PageModel::Kind kind, const QImage& picture,
                     qint64 pixelSide);
    void close();
    bool isOpen() const { return isVisible(); }

    // Screen pixels per pixel of the picture in the file (1: 100 %).
    double zoom() const;
    bool isFitted() const { return m_fitted; }
    void fit();
    // 100 %, the picture's point under `at` (a point of the view) kept where it is.
    void actualSize(QPointF at);
    void zoomBy(double factor, QPointF at);
    // Where the picture is drawn, in the view's coordinates.
    QRectF pictureRect() const;
    QImage image() const { return m_image; }

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The picture's size in the file, in its upright orientation.
    QSizeF fullSize() const;
    double fitScale() const;
    void setScale(double scale, QPointF at);
    void clampCentre();
    void cancelLoad();

    QImage m_image;
    QUrl m_url;
    double m_pixelSide = 0;
    bool m_fitted = true;
    // Logical pixels per file pixel, and the file pixel shown at the view's centre.
    double m_scale = 1;
    QPointF m_centre;
    QPointF m_dragFrom;
    bool m_dragging = false;
    quint64 m_ticket = 0;
};
