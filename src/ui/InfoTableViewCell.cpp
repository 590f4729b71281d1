/*
 * Shows one metadata row as a title on the left and a value on the right. reloadData and setTexts
 * supply the texts, and layoutLabels measures them to place both labels, again after each resize.
 * Colours come from the palette and are reapplied with every layout and palette change.
 */
#include "InfoTableViewCell.h"

#include "DebugLog.h"
#include "Localizer.h"
#include "Palette.h"
#include "TextMeasure.h"

#include <QEvent>
#include <QLabel>

InfoTableViewCell::InfoTableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(reuseIdentifier, parent) {
    m_titleLabel = new QLabel(this);
    m_valueLabel = new QLabel(this);
    for (QLabel* label : {m_titleLabel, m_valueLabel}) {
        label->setFont(TextMeasure::systemFont(16));
        label->setWordWrap(true);
        // Lets clicks on the texts reach the cell behind them.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    applyColors();
}

void InfoTableViewCell::reloadData(const SectionValue& row) {
    const QVariant& value = row.value();
    // Only a string is shown; a value of another type, such as a number, leaves the right side
    // empty.
    const QString text = value.typeId() == QMetaType::QString ? value.toString() : QString();
    qCDebug(lumivantDebug, "%s------------", qUtf8Printable(value.toString()));
    setTexts(Localizer::text(row.title()), text);
}

void InfoTableViewCell::setTexts(const QString& title, const QString& value) {
    m_titleLabel->setText(title);
    m_valueLabel->setText(value);
    m_valueLabel->setToolTip(value);
    // The label widths come from the texts, so new texts need a new layout even at an unchanged
    // size.
    layoutLabels();
}

void InfoTableViewCell::prepareForReuse() {
    m_titleLabel->clear();
    m_valueLabel->clear();
}

void InfoTableViewCell::resizeEvent(QResizeEvent*) {
    layoutLabels();
}

void InfoTableViewCell::layoutLabels() {
    applyColors();
    const int w = width();
    const int h = height();
    const int t =
        TextMeasure::calculateSize(m_titleLabel->text(), m_titleLabel->font(), {double(w), 100})
            .width();
    // The 40 is the left margin of 15 plus the right margin of 25. In a cell 400 wide with a title
    // of 100, the value may take 260; one that measures 80 starts at 295 and ends at 375. The
    // title is measured first and so has priority, and the clamp stops the remaining width from
    // going negative.
    const int v = TextMeasure::calculateSize(m_valueLabel->text(), m_valueLabel->font(),
                                             {double(std::max(0, w - t - 40)), 200})
                      .width();
    m_titleLabel->setGeometry(15, 0, t, h);
    m_valueLabel->setGeometry(w - v - 25, 0, v, h);
}

void InfoTableViewCell::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        applyColors();
    TableViewCell::changeEvent(event);
}

void InfoTableViewCell::applyColors() {
    Palette::setTextColor(m_titleLabel, Palette::color3());
    Palette::setTextColor(m_valueLabel, Palette::color2());
}
