#pragma once

#include <QFont>
#include <QSize>
#include <QSizeF>
#include <QString>

// Text measurement for layout.
class TextMeasure {
public:
    // The bounding box of `text` in `font`, wrapped by words within `box`, each dimension
    // rounded up to a whole pixel and at most the box.
    static QSize calculateSize(const QString& text, const QFont& font, const QSizeF& box);

    // The system font at a pixel size (sizes are device-independent pixels).
    static QFont systemFont(int pixelSize, bool bold = false);
};
