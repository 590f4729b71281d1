/*
 * Measures word-wrapped text in whole pixels and supplies application fonts at a given pixel size.
 */
#include "ui/TextMeasure.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <cmath>

QSize TextMeasure::calculateSize(const QString& text, const QFont& font, const QSizeF& box) {
    if (text.isEmpty() || box.width() <= 0 || box.height() <= 0)
        return {0, 0};
    const QFontMetricsF metrics(font);
    const QRectF bounds =
        metrics.boundingRect(QRectF(0, 0, box.width(), box.height()),
                             Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    // Rounding up keeps a fraction of a pixel from cutting off text: 80.2 in a box of 100 gives
    // 81. Text that overflows is held to the rounded box, so 120 in a box of 99.5 gives 100.
    const double width = std::min(std::ceil(bounds.width()), std::ceil(box.width()));
    const double height = std::min(std::ceil(bounds.height()), std::ceil(box.height()));
    return {static_cast<int>(width), static_cast<int>(height)};
}

QFont TextMeasure::systemFont(int pixelSize, bool bold) {
    // Without a GUI application a default QFont stands in for the application's font.
    QFont font = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                     ? QGuiApplication::font()
                     : QFont();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
