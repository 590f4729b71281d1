/*
 * Shows four capture values in a row below the camera model, or a single no-data text instead.
 * setSummary() fills the labels, switches between the two states and then lays out again, because
 * the columns depend on the measured width of each text. clearData() only empties the texts and
 * leaves the positions to the next layout. The separator lines and the hairlines share one palette
 * colour.
 */
#include "ui/private/InfoView.h"

#include "format/Localizer.h"
#include "metadata/CaptureSummary.h"
#include "ui/Palette.h"
#include "ui/TextMeasure.h"
#include "ui/private/ColorView.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

InfoView::InfoView(QWidget* parent) : QWidget(parent) {
    // The outer values sit against the margins, the inner two are centred in their own width.
    const Qt::Alignment alignments[4] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter,
                                         Qt::AlignRight};
    for (int i = 0; i < 4; ++i) {
        m_info[i] = new QLabel(this);
        m_info[i]->setFont(TextMeasure::systemFont(14));
        m_info[i]->setAlignment(alignments[i] | Qt::AlignVCenter);
    }
    m_info[4] = new QLabel(this);
    m_info[4]->setFont(TextMeasure::systemFont(15, true));
    m_info[4]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A reference to the pointer, so that the new view is stored in the array.
    for (auto*& line : m_lines) {
        line = new ColorView(Palette::color8(), this);
    }
    m_noDataLbel = new QLabel(Localizer::text(QStringLiteral("ExifNoData")), this);
    m_noDataLbel->setFont(TextMeasure::systemFont(14));
    m_noDataLbel->setAlignment(Qt::AlignCenter);
    m_noDataLbel->hide();
    for (QLabel* label : m_info)
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    applyColors();
}

void InfoView::setInfo(const ImageProperties& properties) {
    setSummary(CaptureSummary::fromProperties(properties));
}

void InfoView::setSummary(const CaptureSummary& summary) {
    // Set in both states, but the no-data state hides this label with the other four.
    m_info[4]->setText(summary.model);
    if (summary.noData) {
        m_noDataLbel->show();
        for (QLabel* label : m_info)
            label->hide();
        for (QWidget* line : m_lines)
            line->hide();
    } else {
        m_info[0]->setText(summary.aperture);
        m_info[1]->setText(summary.exposure);
        m_info[2]->setText(summary.iso);
        m_info[3]->setText(summary.focalLength);
        m_noDataLbel->hide();
        for (QLabel* label : m_info)
            label->show();
        for (QWidget* line : m_lines)
            line->show();
    }
    applyColors();
    layoutLabels();
}

void InfoView::clearData() {
    for (QLabel* label : m_info)
        label->clear();
}

void InfoView::resizeEvent(QResizeEvent*) {
    layoutLabels();
}

void InfoView::layoutLabels() {
    const int w = width();
    const int h = height();
    m_info[4]->setGeometry(15, 5, std::max(0, w - 30), 22);
    int widths[4];
    int total = 0;
    for (int i = 0; i < 4; ++i) {
        widths[i] =
            TextMeasure::calculateSize(m_info[i]->text(), m_info[i]->font(), {double(w), 30})
                .width();
        total += widths[i];
    }
    // What the texts leave over is split into three equal gaps: a width of 375 with four texts of
    // 45 gives (345 - 180) / 3 = 55, so the second text starts at 15 + 45 + 55 = 115.
    const double gap = (w - 30 - total) / 3.0;
    double x = 15;
    for (int i = 0; i < 4; ++i) {
        // The last label spans the row and is right-aligned, so its text ends at the margin
        // regardless of rounding in the columns before it.
        if (i == 3)
            m_info[3]->setGeometry(15, 32, std::max(0, w - 30), 30);
        else
            m_info[i]->setGeometry(qRound(x), 32, widths[i], 30);
        x += widths[i];
        if (i < 3) {
            // One pixel wide, in the middle of the gap.
            m_lines[i]->setGeometry(qRound(x + gap / 2), 37, 1, 20);
            x += gap;
        }
    }
    m_noDataLbel->setGeometry(15, 0, std::max(0, w - 30), h);
    update();
}

void InfoView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Palette::isDark() ? Qt::black : Qt::white);
    // Half a logical pixel, which is one device pixel at a scale of 2.
    painter.fillRect(QRectF(0, 0, width(), 0.5), Palette::color8());
    painter.fillRect(QRectF(0, height() - 0.5, width(), 0.5), Palette::color8());
}

void InfoView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        applyColors();
    QWidget::changeEvent(event);
}

void InfoView::applyColors() {
    for (int i = 0; i < 4; ++i)
        Palette::setTextColor(m_info[i], Palette::color6());
    Palette::setTextColor(m_noDataLbel, Palette::color6());
    Palette::setTextColor(m_info[4], Palette::color7());
    // The lines store their colour, so they too need the new one after a palette change.
    for (ColorView* line : m_lines)
        line->setColor(Palette::color8());
}
