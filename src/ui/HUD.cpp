/*
 * Puts a centred confirmation panel over a window and takes it away without help from the caller.
 * showSuccess builds the widget, starts the fade in and schedules the fade out; both fades drive
 * the one opacity effect the constructor installs. paintEvent lays out the mark and the text with
 * the same constants and font the constructor sized the panel with, so the two have to change
 * together.
 */
#include "ui/HUD.h"

#include "ui/TextMeasure.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTimer>

namespace {
constexpr int kPadding = 18;
constexpr int kMark = 36;
constexpr int kMaxTextWidth = 220;
} // namespace

HUD* HUD::showSuccess(QWidget* over, const QString& text) {
    if (!over)
        return nullptr;
    auto* hud = new HUD(over->window(), text);
    hud->show();
    hud->raise();
    hud->fade(0, 1, 150, false);
    // The wait includes the 150 ms fade in, so the fade out starts 1350 ms after the call. With
    // hud as the context object, the timer does nothing if the window was destroyed first and took
    // the panel with it.
    QTimer::singleShot(1200 + 150, hud, [hud] { hud->fade(1, 0, 200, true); });
    return hud;
}

HUD::HUD(QWidget* parent, const QString& text) : QWidget(parent), m_text(text) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    const QSize textSize =
        TextMeasure::calculateSize(text, TextMeasure::systemFont(15, true), {kMaxTextWidth, 200});
    // Short texts keep the 140 minimum: a text 90 wide would need only 90 + 36 = 126. One 200 wide
    // gives 236.
    const int width = std::max(140, textSize.width() + 2 * kPadding);
    const int height = kPadding + kMark + 12 + textSize.height() + kPadding;
    resize(width, height);
    move((parent->width() - width) / 2, (parent->height() - height) / 2);
    m_opacity = new QGraphicsOpacityEffect(this);
    // Starts invisible, so a paint before the first animation step shows nothing.
    m_opacity->setOpacity(0);
    setGraphicsEffect(m_opacity);
}

void HUD::fade(qreal from, qreal to, int ms, bool deleteAfter) {
    auto* animation = new QPropertyAnimation(m_opacity, "opacity", this);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(ms);
    if (deleteAfter)
        connect(animation, &QPropertyAnimation::finished, this, &QObject::deleteLater);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void HUD::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()), 14, 14);
    painter.fillPath(panel, QColor(30, 30, 30, 225));

    const QRectF mark((width() - kMark) / 2.0, kPadding, kMark, kMark);
    QPen pen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    // The inset is half the 3 pixel pen, which keeps the whole stroke inside the mark's square.
    painter.drawEllipse(mark.adjusted(1.5, 1.5, -1.5, -1.5));
    QPainterPath check;
    check.moveTo(mark.left() + kMark * 0.28, mark.top() + kMark * 0.52);
    check.lineTo(mark.left() + kMark * 0.44, mark.top() + kMark * 0.68);
    check.lineTo(mark.left() + kMark * 0.73, mark.top() + kMark * 0.36);
    painter.drawPath(check);

    painter.setFont(TextMeasure::systemFont(15, true));
    painter.drawText(QRectF(kPadding, mark.bottom() + 12, width() - 2 * kPadding,
                            height() - mark.bottom() - 12 - kPadding),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_text);
}
