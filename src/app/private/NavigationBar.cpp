/*
 * Lays out and paints a fixed-height bar with two stacked labels and three tool buttons, placing
 * them by hand instead of with a Qt layout. A new title, a new position or a resize runs
 * layoutBar(), which works out the rectangles again and shortens the title to the room left.
 * Colours take a separate path: applyColors() sets those of the text at construction and on a
 * palette change, while paintEvent() asks for the background's at each paint.
 */
#include "app/private/NavigationBar.h"

#include "format/Localizer.h"
#include "ui/ImageAssets.h"
#include "ui/Palette.h"
#include "ui/TextMeasure.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {
QToolButton* barButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // Tab reaches the buttons, but a click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}
} // namespace

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent) {
    m_titleLabel = new QLabel(this);
    m_titleLabel->setFont(TextMeasure::systemFont(16, true));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_positionLabel = new QLabel(this);
    m_positionLabel->setFont(TextMeasure::systemFont(12));
    m_positionLabel->setAlignment(Qt::AlignCenter);

    m_done = barButton(this);
    m_done->setText(Localizer::text(QStringLiteral("Done")));
    m_done->setFont(TextMeasure::systemFont(16, true));
    m_done->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_done->setToolTip(Localizer::text(QStringLiteral("DoneTip")));
    m_done->setAccessibleName(Localizer::text(QStringLiteral("Done")));

    m_share = barButton(this);
    m_share->setIcon(ImageAssets::iconNamed(QStringLiteral("share")));
    m_share->setIconSize(QSize(24, 24));
    m_share->setToolTip(Localizer::text(QStringLiteral("ShareTip")));
    m_share->setAccessibleName(Localizer::text(QStringLiteral("Share")));

    m_app = barButton(this);
    m_app->setIcon(ImageAssets::iconNamed(QStringLiteral("exifapp")));
    m_app->setIconSize(QSize(28, 28));
    m_app->setToolTip(Localizer::text(QStringLiteral("OpenAppTip")));
    m_app->setAccessibleName(Localizer::text(QStringLiteral("OpenApp")));

    setFixedHeight(kHeight);
    // Needs the labels and Done, so it comes after they are made.
    applyColors();
}

void NavigationBar::setTitle(const QString& title) {
    m_title = title;
    layoutBar();
}

void NavigationBar::setPosition(const QString& position) {
    m_positionLabel->setText(position);
    m_positionLabel->setVisible(!position.isEmpty());
    layoutBar();
}

void NavigationBar::resizeEvent(QResizeEvent*) {
    layoutBar();
}

void NavigationBar::layoutBar() {
    const int w = width();
    const int h = height();
    const int buttonHeight = 40;
    const int y = (h - buttonHeight) / 2;
    // The translated text may need more than 64 pixels, and the title's margin below follows this
    // width.
    const int doneWidth = std::max(64, m_done->sizeHint().width() + 12);
    m_done->setGeometry(8, y, doneWidth, buttonHeight);
    m_share->setGeometry(w - 8 - 44, y, 44, buttonHeight);
    m_app->setGeometry(w - 8 - 44 - 4 - 44, y, 44, buttonHeight);
    // The title is centred on the bar and kept clear of the buttons on both sides.
    const int side = std::max(8 + doneWidth, 8 + 44 + 4 + 44) + 8;
    // In a bar 400 wide with Done at 64, the right-hand buttons decide: side is 100 + 8 = 108 and
    // the title gets 184. A very narrow bar gives 0, not a negative width.
    const int titleWidth = std::max(0, w - 2 * side);
    // With a position under it, the title moves up to make room.
    const bool position = !m_positionLabel->text().isEmpty();
    // At height 64 the title spans 10 to 38 with a position, otherwise the whole height.
    m_titleLabel->setGeometry(side, position ? h / 2 - 22 : 0, titleWidth, position ? 28 : h);
    m_positionLabel->setGeometry(side, h / 2 + 4, titleWidth, 18);
    // Shortened from m_title, not from the label's text, so that a wider bar brings characters
    // back.
    m_titleLabel->setText(
        QFontMetrics(m_titleLabel->font()).elidedText(m_title, Qt::ElideMiddle, titleWidth));
    m_titleLabel->setToolTip(m_title);
}

void NavigationBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor base = Palette::systemBackground();
    painter.fillRect(rect(), Palette::isDark() ? base.lighter(135) : QColor(248, 248, 250));
    painter.fillRect(QRectF(0, height() - 0.5, width(), 0.5), Palette::separatorColor());
}

void NavigationBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        applyColors();
    QWidget::changeEvent(event);
}

void NavigationBar::applyColors() {
    Palette::setTextColor(m_titleLabel, Palette::color3());
    Palette::setTextColor(m_positionLabel, Palette::color2());
    // Changing a copy of the current palette keeps the button's other colours.
    QPalette done = m_done->palette();
    const QColor accent(0, 122, 255);
    done.setColor(QPalette::ButtonText, Palette::isDark() ? QColor(10, 132, 255) : accent);
    m_done->setPalette(done);
}
