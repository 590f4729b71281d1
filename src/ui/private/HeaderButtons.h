#pragma once

#include <QString>

class QPushButton;
class QWidget;

// The round picture buttons that page headers lay over their pictures.
class HeaderButtons {
public:
    // A flat 50 x 50 button showing the named picture with `inset` pixels around it.
    static QPushButton* make(QWidget* parent, const QString& imageName, int inset, qreal opacity);
    // Lets a flat button be reached with Tab and pressed with Space, Enter or Return, and
    // draws a ring in the highlight colour (with corners of `radius`) while it has the focus.
    static void makeKeyboardReachable(QPushButton* button, int radius);
    // The button's accessible name and tooltip, from localization keys.
    static void name(QPushButton* button, const QString& nameKey, const QString& toolTipKey);
};
