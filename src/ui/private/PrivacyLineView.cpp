/*
 * Shows a rounded one-line summary of the categories among a file's findings and opens the full
 * list in a popup on request. setFindings() rebuilds both lists and hides the line when there is
 * nothing to show; otherwise place() chooses the text that fits and sets the geometry, and
 * paintEvent() draws that text. place() runs again when the header resizes or the inline top
 * changes.
 */
#include "ui/private/PrivacyLineView.h"

#include "format/Localizer.h"
#include "share/PrivacySummary.h"
#include "ui/TextMeasure.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kPadding = 10;

} // namespace

PrivacyLineView::PrivacyLineView(QWidget* header) : QWidget(header) {
    // place() measures and paintEvent() draws with this same widget font, so the two widths agree.
    setFont(TextMeasure::systemFont(12));
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(Localizer::text(QStringLiteral("PrivacyFindings")));
    // The header must not be null; its resizes reach place() through eventFilter().
    header->installEventFilter(this);
    hide();
}

void PrivacyLineView::setFindings(const std::optional<QList<PrivacyFinding>>& findings) {
    m_categories.clear();
    // No value and an empty list are treated alike: both end with the line hidden.
    const QList<PrivacyFinding> found = findings.value_or(QList<PrivacyFinding>());
    for (const PrivacyFinding& finding : found) {
        const QString category = PrivacySummary::categoryName(finding.category);
        // Each category is kept once, in the order of its first finding, while m_lines covers the
        // whole list.
        if (!m_categories.contains(category))
            m_categories.append(category);
    }
    m_lines = PrivacySummary::lines(found);
    setToolTip(m_lines.join(QLatin1Char('\n')));
    setVisible(!m_categories.isEmpty());
    if (m_categories.isEmpty())
        return;
    place();
    raise();
    update();
}

void PrivacyLineView::showFindings() {
    if (m_lines.isEmpty())
        return;
    auto* panel = new QFrame(this, Qt::Popup);
    // Closing the popup deletes it, and the QPointer in m_panel then reads as null.
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setObjectName(QStringLiteral("PrivacyFindingsPanel"));
    auto* layout = new QVBoxLayout(panel);
    auto* label = new QLabel(m_lines.join(QLatin1Char('\n')), panel);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setWordWrap(true);
    label->setMaximumWidth(480);
    layout->addWidget(label);
    panel->adjustSize();
    panel->move(mapToGlobal(QPoint(0, height() + 4)));
    panel->show();
    m_panel = panel;
}

void PrivacyLineView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        showFindings();
}

void PrivacyLineView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        showFindings();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PrivacyLineView::setInlineTop(int top) {
    m_inlineTop = top;
    if (!m_categories.isEmpty())
        place();
}

bool PrivacyLineView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QWidget::eventFilter(watched, event);
}

// At the top right of the picture, as wide as the line needs and at most about half the
// header, so the rest of the picture stays clear; categories that do not fit are counted.
void PrivacyLineView::place() {
    const int headerWidth = parentWidget()->width();
    // For a header 800 wide the text gets 400 + 24 - 20 = 404 pixels over the picture, or 800 - 24
    // - 20 = 756 on its own line.
    const int available = (m_inlineTop >= 0 ? std::max(0, headerWidth - 2 * kMargin)
                                            : std::max(0, headerWidth / 2 + 2 * kMargin)) -
                          2 * kPadding;
    const QFontMetrics metrics(font());
    const QString format = Localizer::text(QStringLiteral("PrivacyGivesAway"));
    const QString separator = QStringLiteral(" \u00B7 ");
    // Drops categories from the end until the text fits: with five categories and room for three,
    // the list ends in " +2". If even one is too long, its text stays in m_shown and paintEvent()
    // elides it.
    for (qsizetype shown = m_categories.size(); shown >= 1; --shown) {
        QString list = m_categories.mid(0, shown).join(separator);
        if (shown < m_categories.size())
            list += QStringLiteral(" +%1").arg(m_categories.size() - shown);
        m_shown = format.arg(list);
        if (metrics.horizontalAdvance(m_shown) <= available)
            break;
    }
    // A pixel more than measured: the drawn text rounds its glyph positions.
    const int width = std::min(metrics.horizontalAdvance(m_shown) + 1, available) + 2 * kPadding;
    // On its own line the pill sits 8 pixels below the inline top, which leaves 12 below it in the
    // 44 that inlineHeight() reserves.
    if (m_inlineTop >= 0)
        setGeometry(kMargin, m_inlineTop + kMargin - 4, width, kHeight);
    else
        setGeometry(headerWidth - width - kMargin, kMargin, width, kHeight);
}

void PrivacyLineView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 150));
    // A radius of half the height makes both ends semicircles.
    painter.drawRoundedRect(QRectF(rect()), kHeight / 2.0, kHeight / 2.0);
    painter.setPen(Qt::white);
    const QRect textRect = rect().adjusted(kPadding, 0, -kPadding, 0);
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font()).elidedText(m_shown, Qt::ElideRight, textRect.width()));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kHeight / 2.0 - 1,
                                kHeight / 2.0 - 1);
    }
}
