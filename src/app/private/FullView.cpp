/*
 * Draws one picture, scaled and panned, over its parent, with keys, mouse and wheel changing the
 * view. The state is a scale in logical pixels per file pixel and a centre in file pixels;
 * pictureRect() turns both into the drawn rectangle. Because they refer to the file's size and not
 * the loaded image's, a larger image can replace the preview without moving the view. Zooming
 * about a point goes through setScale(), panning changes the centre and then calls clampCentre(),
 * and while the fitted flag is set a resize fits again.
 */
#include "app/private/FullView.h"

#include "format/Localizer.h"
#include "page/PageLoader.h"
#include "ui/TextMeasure.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kMaxZoom = 16;
constexpr double kStep = 1.25;
} // namespace

FullView::FullView(QWidget* parent) : QWidget(parent) {
    // Qt then erases nothing beforehand, so paintEvent() has to fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(Localizer::text(QStringLiteral("FullView")));
    hide();
}

FullView::~FullView() {
    cancelLoad();
}

void FullView::cancelLoad() {
    if (m_ticket)
        PageLoader::shared().cancel(m_ticket);
    m_ticket = 0;
}

void FullView::showPicture(const QUrl& url, PageModel::Kind kind, const QImage& picture,
                           qint64 pixelSide) {
    cancelLoad();
    // Read before m_url and the visibility change below: showing the open picture again keeps its
    // zoom and pan, while another one starts fitted.
    const bool samePicture = isVisible() && url == m_url;
    m_url = url;
    m_image = picture;
    // Without a known side the picture counts as full size, so nothing is loaded below.
    m_pixelSide = pixelSide > 0 ? double(pixelSide) : std::max(picture.width(), picture.height());
    if (!samePicture)
        m_fitted = true;
    // Comes before fit(), which reads the view's width and height.
    setGeometry(parentWidget()->rect());
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    if (m_fitted)
        fit();
    update();
    const int have = std::max(picture.width(), picture.height());
    if (url.isEmpty() || have >= m_pixelSide)
        return;
    // The picture at its own size (bounded by the reader's limit), off the GUI thread.
    PageRequest request;
    request.url = url;
    request.kind = kind;
    request.fitArea = QSizeF(m_pixelSide, m_pixelSide);
    m_ticket = PageLoader::shared().request(request, this, [this, url](const PageResult& result) {
        m_ticket = 0;
        const QImage& full = result.picture;
        // A result for another picture, a failed read or one no larger than what is shown leaves
        // the view as it is.
        if (url != m_url || full.isNull() ||
            std::max(full.width(), full.height()) <= std::max(m_image.width(), m_image.height()))
            return;
        m_image = full;
        m_image.setDevicePixelRatio(1);
        if (m_fitted)
            fit();
        update();
    });
}

void FullView::close() {
    if (!isVisible())
        return;
    cancelLoad();
    hide();
    m_image = QImage();
    m_url = QUrl();
    emit closed();
}

QSizeF FullView::fullSize() const {
    if (m_image.isNull())
        return {};
    const double longest = std::max(m_image.width(), m_image.height());
    // A 1000 x 500 preview with a file side of 4000 gives 4000 x 2000.
    return QSizeF(m_image.size()) * (m_pixelSide / longest);
}

double FullView::fitScale() const {
    const QSizeF full = fullSize();
    if (full.isEmpty())
        return 1;
    // Whole in the view, and never past 100 %.
    return std::min({width() / full.width(), height() / full.height(), 1.0 / devicePixelRatioF()});
}

double FullView::zoom() const {
    return m_scale * devicePixelRatioF();
}

void FullView::fit() {
    m_fitted = true;
    m_scale = fitScale();
    const QSizeF full = fullSize();
    m_centre = QPointF(full.width() / 2, full.height() / 2);
    update();
}

void FullView::actualSize(QPointF at) {
    setScale(1.0 / devicePixelRatioF(), at);
}

void FullView::zoomBy(double factor, QPointF at) {
    setScale(m_scale * factor, at);
}

void FullView::setScale(double scale, QPointF at) {
    const double least = std::min(fitScale(), 1.0 / devicePixelRatioF());
    scale = std::clamp(scale, least, kMaxZoom / devicePixelRatioF());
    // The file pixel under `at` stays under it.
    const QPointF viewCentre(width() / 2.0, height() / 2.0);
    // Example across, at scale 0.5 in a view 800 wide with the centre at 1000: a point at 600 lies
    // over file pixel 1000 + 200 / 0.5 = 1400. At scale 1 the centre becomes 1400 - 200 = 1200.
    const QPointF under = m_centre + (at - viewCentre) / m_scale;
    m_scale = scale;
    m_centre = under - (at - viewCentre) / m_scale;
    // Zooming back to the fit scale counts as fitted again, so later resizes refit; the tolerance
    // absorbs rounding.
    m_fitted = std::abs(m_scale - fitScale()) < 1e-9;
    clampCentre();
    update();
}

void FullView::clampCentre() {
    const QSizeF full = fullSize();
    // Half the view in file pixels: 800 wide at scale 0.5 gives 800, so a picture 4000 wide keeps
    // its centre between 800 and 3200.
    const double halfW = width() / 2.0 / m_scale;
    const double halfH = height() / 2.0 / m_scale;
    // A picture wider than the view pans up to its edges; a narrower one stays centred.
    m_centre.setX(full.width() <= 2 * halfW
                      ? full.width() / 2
                      : std::clamp(m_centre.x(), halfW, full.width() - halfW));
    m_centre.setY(full.height() <= 2 * halfH
                      ? full.height() / 2
                      : std::clamp(m_centre.y(), halfH, full.height() - halfH));
}

QRectF FullView::pictureRect() const {
    const QSizeF full = fullSize();
    const QPointF viewCentre(width() / 2.0, height() / 2.0);
    const QPointF topLeft = viewCentre - m_centre * m_scale;
    return QRectF(topLeft, full * m_scale);
}

void FullView::resizeEvent(QResizeEvent*) {
    if (m_fitted)
        fit();
    else
        clampCentre();
}

void FullView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(16, 16, 16));
    if (m_image.isNull())
        return;
    // Smooth when scaled down or a little up; plain pixels when zoomed far in.
    const double perImagePixel =
        m_scale * m_pixelSide / std::max(m_image.width(), m_image.height());
    // A 1000-pixel preview of a 4000-pixel file at scale 0.5 gives 2 logical pixels per image
    // pixel: smooth at a device ratio of 1, plain at 2, where the product is 4.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, perImagePixel * devicePixelRatioF() < 3);
    painter.drawImage(pictureRect(), m_image);
    if (!m_fitted) {
        const QString text = QStringLiteral("%1 %").arg(qRound(zoom() * 100));
        painter.setFont(TextMeasure::systemFont(13));
        const QRect box(width() - 90, height() - 40, 74, 26);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 150));
        painter.drawRoundedRect(box, 13, 13);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, text);
    }
}

void FullView::keyPressEvent(QKeyEvent* event) {
    const QPointF centre(width() / 2.0, height() / 2.0);
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_1:
        // At 100 % already, the key goes back to the fit.
        if (!m_fitted && std::abs(zoom() - 1) < 1e-9)
            fit();
        else
            actualSize(centre);
        return;
    case Qt::Key_0:
        fit();
        return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomBy(kStep, centre);
        return;
    case Qt::Key_Minus:
        zoomBy(1 / kStep, centre);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Dividing by the scale makes a press worth 60 logical pixels at any zoom, until clamping
        // stops it.
        m_centre.ry() += (event->key() == Qt::Key_Up ? -60 : 60) / m_scale;
        clampCentre();
        update();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void FullView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragFrom = event->position();
        setCursor(Qt::ClosedHandCursor);
    }
}

void FullView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging)
        return;
    m_centre -= (event->position() - m_dragFrom) / m_scale;
    // Each move is measured from the last one, so this advances even when clamping held the
    // picture.
    m_dragFrom = event->position();
    clampCentre();
    update();
}

void FullView::mouseReleaseEvent(QMouseEvent*) {
    m_dragging = false;
    unsetCursor();
}

void FullView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!m_fitted)
        fit();
    else
        actualSize(event->position());
}

void FullView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        // A wheel notch is 120, so one zooms by 1.25, two by 1.5625 and one back by 0.8; finer
        // steps multiply up to the same result.
        zoomBy(std::pow(kStep, delta.y() / 120.0), event->position());
        event->accept();
        return;
    }
    // A notch pans 60 logical pixels, as an arrow key does.
    m_centre -= QPointF(delta.x(), delta.y()) / 2.0 / m_scale;
    clampCentre();
    update();
    event->accept();
}
