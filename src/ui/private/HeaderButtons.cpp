/*
 * Builds icon buttons that paint themselves. make() gives a button for the mouse alone,
 * makeKeyboardReachable() adds focus, ring and Enter keys to it, and name() gives it localized
 * texts. Because paintEvent() does not call the base class, a button's text or frame would not
 * show.
 */
#include "ui/private/HeaderButtons.h"

#include "format/Localizer.h"
#include "ui/ImageAssets.h"

#include <QPainter>
#include <QShortcut>

FlatButton::FlatButton(QWidget* parent) : QPushButton(parent) {
    setFlat(true);
}

void FlatButton::setOpacity(qreal opacity) {
    m_opacity = opacity;
    update();
}

void FlatButton::setFocusRing(int radius) {
    m_ringRadius = radius;
    update();
}

void FlatButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!icon().isNull()) {
        const QSize side = iconSize();
        const QRect target(QPoint((width() - side.width()) / 2, (height() - side.height()) / 2),
                           side);
        painter.setOpacity(m_opacity);
        icon().paint(&painter, target, Qt::AlignCenter,
                     isEnabled() ? QIcon::Normal : QIcon::Disabled);
        // The opacity is for the icon alone; the focus ring is drawn in full.
        painter.setOpacity(1);
    }
    if (m_ringRadius >= 0 && hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        // Moved in by 1 so that the 2 pixel pen stays inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), m_ringRadius, m_ringRadius);
    }
}

FlatButton* HeaderButtons::make(QWidget* parent, const QString& imageName, int inset,
                                qreal opacity) {
    auto* button = new FlatButton(parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->resize(50, 50);
    if (!imageName.isEmpty()) {
        button->setIcon(ImageAssets::iconNamed(imageName));
        // An inset of 10 leaves a 30 x 30 icon in the middle.
        button->setIconSize(QSize(50 - 2 * inset, 50 - 2 * inset));
    }
    button->setOpacity(opacity);
    return button;
}

void HeaderButtons::makeKeyboardReachable(FlatButton* button, int radius) {
    // Focus by Tab but not by click, so a mouse press brings up no ring.
    button->setFocusPolicy(Qt::TabFocus);
    button->setFocusRing(radius);
    // A plain button outside a dialog takes only Space.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), button);
        // Active only while this button has the focus, so several buttons in one window can each
        // own Enter.
        shortcut->setContext(Qt::WidgetShortcut);
        QObject::connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    }
}

void HeaderButtons::name(QPushButton* button, const QString& nameKey, const QString& toolTipKey) {
    button->setAccessibleName(Localizer::text(nameKey));
    button->setToolTip(Localizer::text(toolTipKey));
}
