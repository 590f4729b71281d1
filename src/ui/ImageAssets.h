#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// The bundled pictures by name ("arrow", "player", ...), drawn from their vector sources at
// the requested size and pixel ratio. GUI thread only (pixmaps).
class ImageAssets {
public:
    // A pixmap of `size` device-independent pixels at `devicePixelRatio`; null for an
    // unknown name.
    static QPixmap imageNamed(const QString& name, const QSize& size, qreal devicePixelRatio = 1);
    // An icon that renders sharp at every size; drawn once per name and shared after that.
    static QIcon iconNamed(const QString& name);
    // The resource path of a picture.
    static QString path(const QString& name);
};
