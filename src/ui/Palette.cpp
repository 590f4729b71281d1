/*
 * Computes page colours at the moment of the call: some pick a light or dark variant through
 * isDark(), the system background reads the application palette, and a few are fixed. No colour is
 * stored here, so a new desktop scheme shows at the next lookup, whereas a colour handed to
 * setTextColor() stays in that widget's palette until it is set again.
 */
#include "ui/Palette.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

namespace {
QColor grey(int level, qreal alpha = 1.0) {
    QColor c(level, level, level);
    c.setAlphaF(static_cast<float>(alpha));
    return c;
}
QColor black(qreal alpha) {
    return grey(0, alpha);
}
QColor white(qreal alpha) {
    return grey(255, alpha);
}
} // namespace

// Lightness runs from 0 to 255, so a window grey of 127 counts as dark and 128 as light. Without a
// QGuiApplication there is no palette to ask, and the answer is light.
bool Palette::isDark() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < 128;
}

QColor Palette::color1() {
    return grey(240);
}
QColor Palette::color2() {
    return grey(135);
}
QColor Palette::color3() {
    return isDark() ? white(1) : black(1);
}
QColor Palette::color4() {
    return isDark() ? white(1) : black(1);
}
QColor Palette::color5() {
    return systemBackground();
}
QColor Palette::color6() {
    return isDark() ? white(0.8) : black(0.6);
}
QColor Palette::color7() {
    return isDark() ? white(1) : black(0.8);
}
QColor Palette::color8() {
    return isDark() ? white(0.3) : black(0.1);
}
QColor Palette::color9() {
    return isDark() ? black(1) : white(1);
}
QColor Palette::newBgColor() {
    return systemBackground();
}

// Opaque in dark mode but only 20 % opaque in light mode, so whatever lies beneath a light table
// shows through.
QColor Palette::bgColor() {
    if (isDark())
        return black(1);
    QColor c(235, 235, 240);
    c.setAlphaF(0.2f);
    return c;
}

QColor Palette::mainColor() {
    return QColor(255, 175, 0);
}

QColor Palette::systemBackground() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return Qt::white;
    return QGuiApplication::palette().color(QPalette::Base);
}

QColor Palette::separatorColor() {
    return isDark() ? white(0.12) : black(0.1);
}

void Palette::setTextColor(QWidget* widget, const QColor& color) {
    // Starts from the widget's own palette so that its other roles survive the change.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    // Inside a scroll area the background role is Base, which paints labels in Text.
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}
