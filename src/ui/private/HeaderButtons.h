#pragma once

#include <QPushButton>
#include <QString>

class QWidget;

// A push button that draws only its icon (at an opacity) and, when it is reachable from the
// keyboard, a ring in the highlight colour while it has the focus. The page's buttons lie
// over pictures and rows and show nothing else; drawing them here rather than through a
// style sheet spares every page a style object and a parse per button as it is made.
class FlatButton : public QPushButton {
public:
    explicit FlatButton(QWidget* parent = nullptr);
    void setOpacity(qreal opacity);
    // Corners of the focus ring; negative for no ring.
    void setFocusRing(int radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_opacity = 1;
    int m_ringRadius = -1;
};

// The round picture buttons that page headers lay over their pictures.
class HeaderButtons {
public:
    // A flat 50 x 50 button showing the named picture with `inset` pixels around it.
    static FlatButton* make(QWidget* parent, const QString& imageName, int inset, qreal opacity);
    // Lets a flat button be reached with Tab and pressed with Space, Enter or Return, and
    // draws a ring in the highlight colour (with corners of `radius`) while it has the focus.
    static void makeKeyboardReachable(FlatButton* button, int radius);
    // The button's accessible name and tooltip, from localization keys.
    static void name(QPushButton* button, const QString& nameKey, const QString& toolTipKey);
};
