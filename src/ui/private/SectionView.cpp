/*
 * Lays one button over a section header's title and arrow, and turns the arrow to show whether the
 * section is open. setExpand() stores the state, refreshes the button's texts and brings the arrow
 * to its angle, either through the animation or in one step. Both ways end in setArrowAngle(),
 * which keeps the current angle and redraws the arrow. Clicks do not change the state here; the
 * button's user has to call setExpand().
 */
#include "ui/private/SectionView.h"

#include "format/Localizer.h"
#include "ui/ImageAssets.h"
#include "ui/Palette.h"
#include "ui/TextMeasure.h"
#include "ui/private/HeaderButtons.h"
#include "ui/private/VerticalLabel.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTransform>
#include <QVariantAnimation>

namespace {
constexpr int kArrowBox = 44;
constexpr int kArrowSide = 16;
} // namespace

SectionView::SectionView(QWidget* parent) : QWidget(parent) {
    m_titleLabel = new VerticalLabel(this);
    m_titleLabel->setFont(TextMeasure::systemFont(15, true));
    // The label and the arrow take no mouse events, so neither can swallow a click meant for the
    // button.
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_arrowImageView = new QLabel(this);
    m_arrowImageView->setAlignment(Qt::AlignCenter);
    m_arrowImageView->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* expandButton = new FlatButton(this);
    m_expandButton = expandButton;
    m_expandButton->setCursor(Qt::PointingHandCursor);
    // Reached with Tab, toggled with Space or Enter, with a ring while it has the focus.
    HeaderButtons::makeKeyboardReachable(expandButton, 0);

    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(200);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    // Each step also updates m_angle, so an animation stopped midway leaves the angle that is
    // really shown.
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setArrowAngle(value.toDouble()); });

    resize(400, kHeight);
    applyColors();
    setArrowAngle(m_angle);
}

void SectionView::setTitle(const QString& title) {
    m_titleLabel->setText(title);
    updateButtonTexts();
}

void SectionView::updateButtonTexts() {
    const QString title = m_titleLabel->text();
    m_expandButton->setAccessibleName(title);
    m_expandButton->setAccessibleDescription(Localizer::text(
        m_expand ? QStringLiteral("SectionExpanded") : QStringLiteral("SectionCollapsed")));
    m_expandButton->setToolTip(Localizer::text(m_expand ? QStringLiteral("CollapseSection")
                                                        : QStringLiteral("ExpandSection"))
                                   .arg(title));
}

double SectionView::angleFor(bool expand) const {
    // As a desktop tree view: down while open, towards the reading direction while closed.
    if (expand)
        return 180;
    // Angles count clockwise from an arrow pointing up, so 90 points right and -90 left.
    return layoutDirection() == Qt::RightToLeft ? -90 : 90;
}

QString SectionView::title() const {
    return m_titleLabel->text();
}

void SectionView::setExpand(bool expand) {
    // The flag is set first because updateButtonTexts() reads it.
    m_expand = expand;
    updateButtonTexts();
    const double target = angleFor(expand);
    // A running turn is stopped and the new one starts from the angle reached: reopened at 120
    // degrees while closing, the arrow goes from 120 back to 180.
    m_animation->stop();
    if (isVisible() && m_angle != target) {
        m_animation->setStartValue(m_angle);
        m_animation->setEndValue(target);
        m_animation->start();
    } else {
        setArrowAngle(target);
    }
}

void SectionView::setArrowAngle(double degrees) {
    m_angle = degrees;
    const qreal ratio = devicePixelRatioF();
    const QPixmap arrow =
        ImageAssets::imageNamed(QStringLiteral("arrow_up"), {kArrowSide, kArrowSide}, ratio);
    if (arrow.isNull()) {
        m_arrowImageView->clear();
        return;
    }
    // Between right angles the pixmap grows to the rotated bounds, from 16 to about 23 at 45
    // degrees; the label's centred alignment keeps the arrow's middle in place.
    QPixmap turned = arrow.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
    turned.setDevicePixelRatio(ratio);
    m_arrowImageView->setPixmap(turned);
}

void SectionView::resizeEvent(QResizeEvent*) {
    const int w = width();
    const int h = height();
    m_expandButton->setGeometry(0, 0, w, h);
    m_arrowImageView->setGeometry(w - kArrowBox, (h - kArrowBox) / 2, kArrowBox, kArrowBox);
    // The title ends where the arrow's box begins: 400 - 15 - 44 = 341 pixels in a header 400
    // wide.
    m_titleLabel->setGeometry(15, 0, std::max(0, w - 15 - kArrowBox), h);
}

void SectionView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor lightGrey(170, 170, 170);
    lightGrey.setAlphaF(0.25f);
    painter.fillRect(rect(), Palette::bgColor());
    painter.fillRect(rect(), lightGrey);
    QColor line(170, 170, 170);
    line.setAlphaF(0.2f);
    painter.fillRect(QRectF(0, height() - 0.5, width(), 0.5), line);
}

void SectionView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        applyColors();
    // An open section stays at 180; a closed one flips between 90 and -90.
    if (event->type() == QEvent::LayoutDirectionChange)
        setArrowAngle(angleFor(m_expand));
    QWidget::changeEvent(event);
}

void SectionView::applyColors() {
    Palette::setTextColor(m_titleLabel, Palette::color3());
}
