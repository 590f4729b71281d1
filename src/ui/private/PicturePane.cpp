/*
 * Paints a picture, or a message in its place, above a caption strip, and reports clicks and key
 * presses as signals. The setters store a value and schedule a repaint; painting then takes the
 * image's place from pictureRect(), which works it out from the current size, image and pixel
 * limit. The play button is a child widget that starts hidden, is centred again on each resize and
 * passes its click on as playClicked().
 */
#include "ui/private/PicturePane.h"

#include "format/Localizer.h"
#include "ui/Palette.h"
#include "ui/TextMeasure.h"
#include "ui/private/HeaderButtons.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

PicturePane::PicturePane(QWidget* parent) : QWidget(parent) {
    // Qt no longer erases the background with this attribute, so paintEvent() must cover the whole
    // rect itself or old pixels would remain.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tab can focus the pane but a click does not, so clicking alone never brings up the focus
    // ring.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(Localizer::text(QStringLiteral("Picture")));
    setToolTip(Localizer::text(QStringLiteral("FullViewTip")));
    FlatButton* play = HeaderButtons::make(this, QStringLiteral("player"), 0, 0.85);
    m_playButton = play;
    m_playButton->resize(72, 72);
    m_playButton->setIconSize(QSize(72, 72));
    HeaderButtons::makeKeyboardReachable(play, 36);
    HeaderButtons::name(m_playButton, QStringLiteral("Play"), QStringLiteral("PlayTip"));
    m_playButton->hide();
    connect(m_playButton, &QPushButton::clicked, this, &PicturePane::playClicked);
}

QColor PicturePane::backgroundColor() {
    return Palette::isDark() ? QColor(30, 30, 30) : QColor(226, 226, 228);
}

void PicturePane::setImage(const QImage& image) {
    m_image = image;
    update();
}

void PicturePane::setPixelSide(qint64 side) {
    // A negative side becomes 0, which pictureRect() reads as no limit.
    m_pixelSide = std::max<qint64>(0, side);
    update();
}

void PicturePane::setMessage(const QString& message) {
    m_message = message;
    setAccessibleDescription(message);
    update();
}

void PicturePane::setName(const QString& name) {
    m_name = name;
    update();
}

void PicturePane::setTime(const QString& time) {
    m_time = time;
    update();
}

void PicturePane::setPosition(const QString& position) {
    m_position = position;
    update();
}

QSize PicturePane::pictureArea() const {
    // The floor of 1 keeps the size from becoming empty when the pane is smaller than its margins
    // and caption. A pane of 1000 x 700 gives 952 x 620, which is 1904 x 1240 device pixels at a
    // ratio of 2.
    const QSize area(std::max(1, width() - 2 * kMargin),
                     std::max(1, height() - kMargin - kCaptionHeight));
    return (QSizeF(area) * devicePixelRatioF()).toSize();
}

QRect PicturePane::pictureRect() const {
    const QRect area(kMargin, kMargin, std::max(1, width() - 2 * kMargin),
                     std::max(1, height() - kMargin - kCaptionHeight));
    if (m_image.isNull())
        return area;
    const QSizeF source = m_image.size();
    double scale = std::min(area.width() / source.width(), area.height() / source.height());
    // A small picture is not blown up past its own pixels.
    if (m_pixelSide > 0) {
        // The limit is the picture's own side, not that of the image at hand, which may be a
        // reduced copy. With a side of 800, an image 400 wide and a ratio of 2, own is 800 / 400 /
        // 2 = 1: 400 logical pixels, or 800 on the screen.
        const double own =
            double(m_pixelSide) / std::max(source.width(), source.height()) / devicePixelRatioF();
        scale = std::min(scale, own);
    }
    const QSizeF drawn = source * scale;
    return QRectF(area.left() + (area.width() - drawn.width()) / 2,
                  area.top() + (area.height() - drawn.height()) / 2, drawn.width(), drawn.height())
        .toAlignedRect();
}

void PicturePane::resizeEvent(QResizeEvent*) {
    const QRect area(kMargin, kMargin, width() - 2 * kMargin, height() - kMargin - kCaptionHeight);
    m_playButton->move(area.center() -
                       QPoint(m_playButton->width() / 2, m_playButton->height() / 2));
}

void PicturePane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColor());
    const QColor text = Palette::isDark() ? QColor(235, 235, 235) : QColor(25, 25, 25);
    const QColor secondary = Palette::isDark() ? QColor(170, 170, 170) : QColor(90, 90, 90);
    if (!m_image.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(pictureRect(), m_image);
    } else if (!m_message.isEmpty()) {
        painter.setFont(TextMeasure::systemFont(15, true));
        painter.setPen(text);
        painter.drawText(rect().adjusted(kMargin, kMargin, -kMargin, -kCaptionHeight),
                         Qt::AlignCenter | Qt::TextWordWrap, m_message);
    }
    // The caption: name and time on the left, the place among the pages on the right.
    const QRect caption(kMargin, height() - kCaptionHeight, width() - 2 * kMargin, kCaptionHeight);
    const QFont small = TextMeasure::systemFont(13);
    // The 16 extra pixels keep a gap between an elided name and the position text.
    const int positionWidth =
        m_position.isEmpty() ? 0 : QFontMetrics(small).horizontalAdvance(m_position) + 16;
    const QRect left = caption.adjusted(0, 8, -positionWidth, 0);
    const QFont bold = TextMeasure::systemFont(15, true);
    painter.setFont(bold);
    painter.setPen(text);
    // Of the caption's 56 pixels 8 stay free at the top; the other 48 are split into a row of 24
    // for the name and one of 24 for the time.
    painter.drawText(left.adjusted(0, 0, 0, -left.height() / 2), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(bold).elidedText(m_name, Qt::ElideMiddle, left.width()));
    painter.setFont(small);
    painter.setPen(secondary);
    painter.drawText(left.adjusted(0, left.height() / 2, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     m_time);
    if (!m_position.isEmpty())
        painter.drawText(caption.adjusted(0, 8, 0, -caption.height() / 2 + 4),
                         Qt::AlignRight | Qt::AlignVCenter, m_position);
    if (hasFocus()) {
        QPen ring(palette().color(QPalette::Highlight), 2);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        // Pulled in from the edges so that the 2-pixel pen is not cut off by the widget's border.
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void PicturePane::mouseReleaseEvent(QMouseEvent* event) {
    // A drag that turned the page never reaches here: the pager takes its release.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit activated();
}

void PicturePane::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        emit activated();
        return;
    }
    // Other keys go to the base class, which ignores them so that a parent can handle them.
    QWidget::keyPressEvent(event);
}
