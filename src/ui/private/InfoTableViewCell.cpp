/*
 * Shares one row between a title and a value. setTexts() stores the full texts, and layoutLabels()
 * derives the widths, the broken label texts and the tooltips from them, again on each resize. The
 * labels therefore hold shortened copies, and the copy menu reads the stored texts instead.
 * reloadData() is the way in from a metadata row.
 */
#include "ui/private/InfoTableViewCell.h"

#include "format/DebugLog.h"
#include "format/Localizer.h"
#include "ui/Palette.h"
#include "ui/TextMeasure.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QTextLayout>

namespace {

constexpr int kLeft = 15;
constexpr int kRight = 25;
constexpr int kGap = 10;

// The text broken into lines of at most `width` at word boundaries (inside a word where one
// is longer than the line), at most `maxLines` of them, the last ending in "…" when text is
// left over.
QString fitted(const QString& text, const QFont& font, int width, int maxLines, bool* cut) {
    *cut = false;
    if (text.isEmpty() || width <= 0)
        return {};
    QString flowing = text;
    // QTextLayout breaks lines at the line separator character, not at a newline.
    flowing.replace(QLatin1Char('\n'), QChar::LineSeparator);
    // The common case, one line that fits, needs no layout at all.
    if (!flowing.contains(QChar::LineSeparator) &&
        QFontMetrics(font).horizontalAdvance(text) <= width)
        return text;
    QTextLayout layout(flowing, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // With two lines allowed, the first pass appends a whole line and the second comes here
        // with everything that is left. simplified() turns remaining line breaks into spaces, so
        // the rest can be shortened as one line.
        if (lines.size() == maxLines - 1) {
            // The last line takes the rest, shortened.
            const QString rest = flowing.mid(line.textStart()).simplified();
            const QString shown = QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
            *cut = shown != rest;
            lines.append(shown);
            break;
        }
        // Drops the space or separator at which the line was broken.
        lines.append(flowing.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    // The labels do not wrap by themselves, so the breaks go in as newlines.
    return lines.join(QLatin1Char('\n'));
}

} // namespace

InfoTableViewCell::InfoTableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(reuseIdentifier, parent) {
    m_titleLabel = new QLabel(this);
    m_valueLabel = new QLabel(this);
    for (QLabel* label : {m_titleLabel, m_valueLabel}) {
        label->setFont(TextMeasure::systemFont(16));
        // Broken into lines here, where the widths are shared out.
        label->setWordWrap(false);
        label->setTextFormat(Qt::PlainText);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    applyColors();
}

void InfoTableViewCell::reloadData(const SectionValue& row) {
    const QVariant& value = row.value();
    // Only a value stored as a string is shown; a number or a list leaves the value empty, though
    // the log line below still prints its text form.
    const QString text = value.typeId() == QMetaType::QString ? value.toString() : QString();
    qCDebug(lumivantDebug, "%s------------", qUtf8Printable(value.toString()));
    setTexts(Localizer::text(row.title()), text);
}

void InfoTableViewCell::setTexts(const QString& title, const QString& value) {
    m_title = title;
    m_value = value;
    layoutLabels();
}

QMenu* InfoTableViewCell::contextMenu() {
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The texts as they are now: the row may be reused while the menu is open.
    const QString title = m_title;
    const QString value = m_value;
    menu->addAction(Localizer::text(QStringLiteral("CopyValue")),
                    [value] { QGuiApplication::clipboard()->setText(value); })
        ->setObjectName(QStringLiteral("CopyValue"));
    menu->addAction(Localizer::text(QStringLiteral("CopyRow")),
                    [title, value] {
                        QGuiApplication::clipboard()->setText(title + QStringLiteral(": ") + value);
                    })
        ->setObjectName(QStringLiteral("CopyRow"));
    return menu;
}

void InfoTableViewCell::contextMenuEvent(QContextMenuEvent* event) {
    // A row cleared for reuse and not yet filled has nothing to copy.
    if (m_title.isEmpty() && m_value.isEmpty())
        return;
    contextMenu()->popup(event->globalPos());
    event->accept();
}

void InfoTableViewCell::prepareForReuse() {
    m_title.clear();
    m_value.clear();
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
    const int available = std::max(0, w - kLeft - kRight);
    const QFontMetrics titleMetrics(m_titleLabel->font());
    const QFontMetrics valueMetrics(m_valueLabel->font());
    const int titleWidth = titleMetrics.horizontalAdvance(m_title);
    const int valueWidth = valueMetrics.horizontalAdvance(m_value);
    int t = titleWidth;
    int v = valueWidth;
    // With 300 available, a title of 200 and a value of 250, the title gets max(135, 40) = 135 and
    // the value 155. If the value needs just 100, the title gets 190 and the value keeps its 100.
    // A title of 60 is never widened, so a long value gets 230.
    if (titleWidth + kGap + valueWidth > available) {
        // The title keeps what the value leaves, but never more than about half the row.
        t = std::min(titleWidth, std::max(available * 45 / 100, available - kGap - valueWidth));
        v = std::max(0, available - kGap - t);
    }
    bool titleCut = false;
    bool valueCut = false;
    m_titleLabel->setText(fitted(m_title, m_titleLabel->font(), t, kMaxLines, &titleCut));
    m_valueLabel->setText(fitted(m_value, m_valueLabel->font(), v, kMaxLines, &valueCut));
    m_titleLabel->setToolTip(titleCut ? m_title : QString());
    // The value has its full text as tooltip even when it fits; the title has one only when it was
    // cut.
    m_valueLabel->setToolTip(m_value);
    m_titleLabel->setGeometry(kLeft, 0, t, h);
    // Placed from the right, so the value ends kRight before the row's edge whatever its width.
    m_valueLabel->setGeometry(w - kRight - v, 0, v, h);
}

void InfoTableViewCell::changeEvent(QEvent* event) {
    // The label colours are set explicitly, so a switch of palette has to set them again.
    if (event->type() == QEvent::PaletteChange)
        applyColors();
    TableViewCell::changeEvent(event);
}

void InfoTableViewCell::applyColors() {
    Palette::setTextColor(m_titleLabel, Palette::color3());
    Palette::setTextColor(m_valueLabel, Palette::color2());
}
