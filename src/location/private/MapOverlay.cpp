/*
 * Paints a marker pin and a line of attribution text onto pictures. drawPin renders the pin at the
 * picture's own device pixel ratio and places it by pinBounds and pinCenterOffset, so those two
 * and the path in pinImage must agree that the tip is the middle of the bottom edge.
 * drawAttribution works on the caller's open painter.
 */
#include "location/private/MapOverlay.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace MapOverlay {

namespace {

constexpr double kPinWidth = 28;
constexpr double kPinHeight = 40;

} // namespace

QSizeF pinBounds() {
    return {kPinWidth, kPinHeight};
}

QPointF pinCenterOffset() {
    // Negative y is up: the pin's centre sits 20 units above the marked point, which leaves the
    // tip on it.
    return {0, -kPinHeight / 2};
}

QImage pinImage(double scale) {
    QImage image(qCeil(kPinWidth * scale), qCeil(kPinHeight * scale),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Set before the painter opens, so the path keeps its 28 x 40 units at any scale; at 1.5 the
    // image has 42 x 60 pixels.
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double cx = kPinWidth / 2;
    const double tip = kPinHeight;
    const double r = 11;
    const double headY = r + 2;
    QPainterPath pin;
    pin.moveTo(cx, tip);
    pin.cubicTo(cx - 3, tip - 10, cx - r, tip - 16, cx - r, headY);
    // The negative sweep runs clockwise, from the left side over the top to the right.
    pin.arcTo(QRectF(cx - r, headY - r, 2 * r, 2 * r), 180, -180);
    pin.cubicTo(cx + r, tip - 16, cx + 3, tip - 10, cx, tip);
    painter.setPen(QPen(QColor(120, 20, 16), 1));
    painter.setBrush(QColor(228, 52, 42));
    painter.drawPath(pin);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(cx, headY), 4, 4);
    return image;
}

void drawPin(QImage& picture, const QPointF& point) {
    const double scale = picture.devicePixelRatio();
    const QImage pin = pinImage(scale);
    const QSizeF bounds = pinBounds();
    const QPointF offset = pinCenterOffset();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A point at (100, 100) puts the top-left corner at (86, 60).
    painter.drawImage(QPointF(point.x() - bounds.width() / 2 + offset.x(),
                              point.y() - bounds.height() / 2 + offset.y()),
                      pin);
}

void drawAttribution(QPainter& painter, const QSizeF& size, const QString& text, bool dark) {
    if (text.isEmpty())
        return;
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    // The 8 is 4 units of padding per side; text wider than the picture loses its beginning.
    const double width = std::min(metrics.horizontalAdvance(text) + 8, size.width());
    const QRectF box(size.width() - width, 0, width, metrics.height() + 2);
    painter.fillRect(box, dark ? QColor(0, 0, 0, 150) : QColor(255, 255, 255, 170));
    painter.setPen(dark ? QColor(220, 220, 220) : QColor(40, 40, 40));
    painter.drawText(box.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                     metrics.elidedText(text, Qt::ElideLeft, box.width() - 8));
    painter.restore();
}

} // namespace MapOverlay
