#pragma once

#include <QColor>

class QWidget;

// The page colours. Dark or light follows the application palette, which follows the
// desktop's colour scheme, so every colour is looked up when it is painted, never cached.
class Palette {
public:
    // True when the application palette is a dark one (dark window background).
    static bool isDark();

    static QColor color1();
    static QColor color2();
    static QColor color3();
    static QColor color4();
    static QColor color5();
    static QColor color6();
    static QColor color7();
    static QColor color8();
    static QColor color9();
    // Page backgrounds.
    static QColor newBgColor();
    // Table backgrounds.
    static QColor bgColor();
    // Link text of the name bar.
    static QColor mainColor();
    // The system background: the palette's base colour.
    static QColor systemBackground();
    // Thin row separators of the tables.
    static QColor separatorColor();

    // Sets the text colour of a label or button.
    static void setTextColor(QWidget* widget, const QColor& color);
};
