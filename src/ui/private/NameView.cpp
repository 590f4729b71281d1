/*
 * Lays file texts over a half-transparent black bar. Each setter lays out again, because the room
 * for the name depends on the width of the time. m_name keeps the full name while its label holds
 * the shortened one; size and time are read back from their labels. layoutLabels() is virtual, and
 * an override has to call elideName() itself once the name label has its width.
 */
#include "ui/private/NameView.h"

#include "format/DebugLog.h"
#include "ui/Palette.h"
#include "ui/TextMeasure.h"
#include "ui/private/HeaderButtons.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

NameView::NameView(QWidget* parent) : QWidget(parent) {
    m_sizeLabel = new QLabel(this);
    m_sizeLabel->setFont(TextMeasure::systemFont(11));
    Palette::setTextColor(m_sizeLabel, QColor(255, 255, 255, 204));

    m_nameLabel = new QLabel(this);
    m_nameLabel->setFont(TextMeasure::systemFont(14, true));
    Palette::setTextColor(m_nameLabel, Qt::white);

    m_timeLabel = new QLabel(this);
    m_timeLabel->setFont(TextMeasure::systemFont(14));
    m_timeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Palette::setTextColor(m_timeLabel, Qt::white);

    m_assetButton = new FlatButton(this);
    m_assetButton->setFocusPolicy(Qt::NoFocus);
    m_assetButton->resize(100, 30);
    // A child of the button, so it moves and hides with it; clicks pass through the label to the
    // button.
    m_assetLabel = new QLabel(m_assetButton);
    m_assetLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_assetLabel->setFont(TextMeasure::systemFont(14));
    QColor link = Palette::mainColor();
    link.setAlphaF(0.8f);
    Palette::setTextColor(m_assetLabel, link);
    m_assetLabel->setGeometry(0, 0, 100, 30);
    m_assetLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_assetButton->hide();

    // Clicks on the texts go to what lies below them instead of stopping at a label.
    for (QLabel* label : {m_sizeLabel, m_nameLabel, m_timeLabel})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void NameView::setName(const QString& name) {
    m_name = name;
    layoutLabels();
}

void NameView::setSize(const QString& size) {
    m_sizeLabel->setText(size);
    layoutLabels();
}

void NameView::setTime(const QString& time) {
    m_timeLabel->setText(time);
    layoutLabels();
}

QString NameView::size() const {
    return m_sizeLabel->text();
}

QString NameView::time() const {
    return m_timeLabel->text();
}

void NameView::resizeEvent(QResizeEvent*) {
    layoutLabels();
}

void NameView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 128));
}

void NameView::elideName() {
    const QFontMetrics metrics(m_nameLabel->font());
    // Uses the label's current width, so the geometry must be set before this runs.
    m_nameLabel->setText(metrics.elidedText(m_name, Qt::ElideMiddle, m_nameLabel->width()));
    m_nameLabel->setToolTip(m_name);
}

void NameView::layoutLabels() {
    const int w = width();
    const int h = height();
    const QSize timeSize =
        TextMeasure::calculateSize(m_timeLabel->text(), m_timeLabel->font(), {double(w), 100});
    const int lineHeight = 22;
    // In a bar of 400 with a time of 120, the name gets 240 and ends at 255; the right-aligned
    // time starts at 265, which leaves 10 between them.
    m_nameLabel->setGeometry(15, h / 2 - 3, std::max(0, w - timeSize.width() - 40), lineHeight);
    m_timeLabel->setGeometry(15, h / 2 - 3, std::max(0, w - 30), lineHeight);
    m_sizeLabel->setGeometry(15, 4, std::max(0, w - 30), 16);
    // The button is 100 wide, so it ends 15 before the right edge, in line with the time.
    m_assetButton->move(w - 115, 0);
    elideName();
    qCDebug(lumivantDebug, "name-----:%s", qUtf8Printable(m_name));
    qCDebug(lumivantDebug, "timesize--------:%f %f", double(timeSize.width()),
            double(timeSize.height()));
}
