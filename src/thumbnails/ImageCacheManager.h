#pragma once

#include <QSizeF>

// The pixel sizes of the thumbnail size levels.
class ImageCacheManager {
public:
    // The size of a level in pixels: the level's size in device-independent pixels times the
    // primary screen's devicePixelRatio (1 without a QGuiApplication). Level 1 is larger in
    // the tablet idiom, which is in effect only when the "tabletIdiom" setting is on.
    static QSizeF imageSizeWith(unsigned level);

    // The same computation with the scale factor and idiom given.
    static QSizeF imageSizeWith(unsigned level, double scale, bool tabletIdiom);
};
