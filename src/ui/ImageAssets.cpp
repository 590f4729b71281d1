/*
 * Turns picture names into pixmaps and icons by rendering SVG resources. iconNamed collects
 * several renderings from imageNamed and keeps the result for the life of the program.
 */
#include "ui/ImageAssets.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

QString ImageAssets::path(const QString& name) {
    return QStringLiteral(":/images/%1.svg").arg(name);
}

QPixmap ImageAssets::imageNamed(const QString& name, const QSize& size, qreal devicePixelRatio) {
    QSvgRenderer renderer(path(name));
    if (!renderer.isValid() || size.isEmpty())
        return {};
    // The buffer is in device pixels: 24 x 24 at ratio 2 makes 48 x 48.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
    }
    // Set only after drawing, because a painter opened on a scaled pixmap would work in logical
    // units and the device-pixel rectangle above would overshoot it.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon ImageAssets::iconNamed(const QString& name) {
    // Every page makes its buttons anew; drawing a dozen sizes of a picture each time cost
    // a page turn several milliseconds.
    static QHash<QString, QIcon> drawn;
    if (const auto found = drawn.constFind(name); found != drawn.constEnd())
        return found.value();
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 96}) {
        for (qreal ratio : {1.0, 2.0})
            icon.addPixmap(imageNamed(name, QSize(side, side), ratio));
    }
    drawn.insert(name, icon);
    return icon;
}
