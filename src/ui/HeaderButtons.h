#pragma once

#include <QString>

class QPushButton;
class QWidget;

// The round picture buttons that page headers lay over their pictures.
class HeaderButtons {
public:
    // A flat 50 x 50 button showing the named picture with `inset` pixels around it.
    static QPushButton* make(QWidget* parent, const QString& imageName, int inset, qreal opacity);
};
