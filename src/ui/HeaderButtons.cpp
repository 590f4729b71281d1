/*
 * Builds the flat buttons laid over header pictures, leaving their position, name and click
 * handling to the caller.
 */
#include "HeaderButtons.h"

#include "ImageAssets.h"

#include <QGraphicsOpacityEffect>
#include <QPushButton>

QPushButton* HeaderButtons::make(QWidget* parent, const QString& imageName, int inset,
                                 qreal opacity) {
    auto* button = new QPushButton(parent);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    button->resize(50, 50);
    if (!imageName.isEmpty()) {
        button->setIcon(ImageAssets::iconNamed(imageName));
        // The inset counts on both sides: 12 leaves a 26 x 26 icon in the 50 x 50 button.
        button->setIconSize(QSize(50 - 2 * inset, 50 - 2 * inset));
    }
    // An opaque button gets no effect, which spares it the offscreen drawing a graphics effect
    // brings.
    if (opacity < 1) {
        auto* effect = new QGraphicsOpacityEffect(button);
        effect->setOpacity(opacity);
        button->setGraphicsEffect(effect);
    }
    return button;
}
