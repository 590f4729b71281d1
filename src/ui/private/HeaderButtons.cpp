#include "ui/private/HeaderButtons.h"

#include "format/Localizer.h"
#include "ui/ImageAssets.h"

#include <QGraphicsOpacityEffect>
#include <QPushButton>
#include <QShortcut>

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
        button->setIconSize(QSize(50 - 2 * inset, 50 - 2 * inset));
    }
    if (opacity < 1) {
        auto* effect = new QGraphicsOpacityEffect(button);
        effect->setOpacity(opacity);
        button->setGraphicsEffect(effect);
    }
    return button;
}

void HeaderButtons::makeKeyboardReachable(QPushButton* button, int radius) {
    button->setFocusPolicy(Qt::TabFocus);
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"
                                         "QPushButton:focus { border: 2px solid palette(highlight);"
                                         " border-radius: %1px; }")
                              .arg(radius));
    // A plain button outside a dialog takes only Space.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), button);
        shortcut->setContext(Qt::WidgetShortcut);
        QObject::connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    }
}

void HeaderButtons::name(QPushButton* button, const QString& nameKey, const QString& toolTipKey) {
    button->setAccessibleName(Localizer::text(nameKey));
    button->setToolTip(Localizer::text(toolTipKey));
}
