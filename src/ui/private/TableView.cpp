/*
 * Scrolls a column made of an optional header, sections of rows and an optional footer, with cell
 * widgets for just the rows in view. The data source supplies counts, heights and widgets;
 * measure() turns them into positions in the content, sets the scroll range and calls
 * layoutVisible(), which places the widgets at those positions less the scroll offset. Scrolling
 * needs layoutVisible() alone, while reloads, resizes and a new header or footer go through
 * measure(). Cells that leave the view wait in m_reusable until dequeueReusableCell() hands them
 * out.
 */
#include "ui/private/TableView.h"

#include "ui/Palette.h"
#include "ui/TableViewCell.h"
#include "ui/TableViewDataSource.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

TableView::TableView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bar floats over the rows instead of taking a strip of the page.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(24);
    m_overlayBar = new QScrollBar(Qt::Vertical, this);
    m_overlayBar->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 8px; margin: 2px 1px 2px 1px; }"
        "QScrollBar::handle:vertical { background: rgba(128,128,128,0.55); border-radius: 3px;"
        " min-height: 32px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    QScrollBar* inner = verticalScrollBar();
    // The hidden inner bar holds the scroll state and the overlay copies its range, page step and
    // value. The overlay shows only while there is something to scroll.
    connect(inner, &QScrollBar::rangeChanged, m_overlayBar, [this](int min, int max) {
        m_overlayBar->setRange(min, max);
        m_overlayBar->setPageStep(verticalScrollBar()->pageStep());
        m_overlayBar->setVisible(max > min);
    });
    connect(inner, &QScrollBar::valueChanged, m_overlayBar, &QScrollBar::setValue);
    // The two bars drive each other without looping, because setValue() with an unchanged value
    // emits nothing.
    connect(m_overlayBar, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
    m_overlayBar->hide();
    // A header or row reached with the keyboard scrolls into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // focusChanged covers the whole application, so a null widget and those outside this table
        // are skipped.
        if (now && viewport()->isAncestorOf(now))
            ensureWidgetVisible(now);
    });
}

// Scrolls by the least amount that shows the child. In a viewport 500 high, a child from 480 to
// 524 scrolls by 24; one from 100 to 800 scrolls by 100 rather than 300, so that its top stays in
// view.
void TableView::ensureWidgetVisible(QWidget* child) {
    const int top = child->mapTo(viewport(), QPoint(0, 0)).y();
    const int bottom = top + child->height();
    const int height = viewport()->height();
    if (top < 0)
        setContentOffset(contentOffset() + QPointF(0, top));
    else if (bottom > height)
        setContentOffset(contentOffset() + QPointF(0, std::min(top, bottom - height)));
}

TableView::~TableView() = default;

// The table owns its header and deletes the previous one first, so view must be another widget or
// null. Its height at the time of the call goes into the layout, so it should be sized beforehand.
void TableView::setTableHeaderView(QWidget* view) {
    delete m_headerView;
    m_headerView = view;
    if (view) {
        view->setParent(viewport());
        view->show();
    }
    measure();
}

// The same rules hold as for the header: the old footer is deleted, and the new one's current
// height is used.
void TableView::setTableFooterView(QWidget* view) {
    delete m_footerView;
    m_footerView = view;
    if (view) {
        view->setParent(viewport());
        view->show();
    }
    measure();
}

void TableView::reloadData() {
    for (Section& section : m_sections) {
        // Deleted at once: a table reloads from display(), never from its own header's
        // signal, and a deferred delete would wait for an event loop that a tight caller
        // may never return to.
        delete section.header;
    }
    m_sections.clear();
    // Old cells go back to the pool before the data source is asked, so none of them can be taken
    // for a new row with the same key.
    const auto visible = m_visible.values();
    m_visible.clear();
    for (TableViewCell* cell : visible)
        enqueue(cell);
    if (m_dataSource) {
        const int count = m_dataSource->numberOfSections(this);
        // A negative count is treated as no sections.
        m_sections.resize(std::max(0, count));
        for (int s = 0; s < count; ++s) {
            // Section headers are created for every section up front, unlike cells, which wait
            // until their row comes into view.
            QWidget* header = m_dataSource->viewForHeaderInSection(this, s);
            if (header) {
                header->setParent(viewport());
                header->show();
            }
            m_sections[s].header = header;
        }
    }
    measure();
}

// Refreshes the rows of one section but keeps its header widget. An index out of range does
// nothing.
void TableView::reloadSection(int section) {
    if (section < 0 || section >= numberOfSections())
        return;
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        // The upper 32 bits of a key hold the section.
        if (int(it.key() >> 32) == section) {
            enqueue(it.value());
            it = m_visible.erase(it);
        } else {
            ++it;
        }
    }
    measure();
}

// Takes the cell out of the pool, so it is handed out once; on null the caller has to create one.
TableViewCell* TableView::dequeueReusableCell(const QString& identifier) {
    auto it = m_reusable.find(identifier);
    if (it == m_reusable.end())
        return nullptr;
    TableViewCell* cell = it.value();
    m_reusable.erase(it);
    return cell;
}

int TableView::numberOfRowsInSection(int section) const {
    if (section < 0 || section >= numberOfSections())
        return 0;
    // This is the count from the last measure(), which may lag behind the data source until the
    // next one.
    return static_cast<int>(m_sections[section].rowHeights.size());
}

double TableView::rowHeight(int section, int row) const {
    if (row < 0 || row >= numberOfRowsInSection(section))
        return 0;
    return m_sections[section].rowHeights[row];
}

QWidget* TableView::headerViewForSection(int section) const {
    if (section < 0 || section >= numberOfSections())
        return nullptr;
    return m_sections[section].header;
}

TableViewCell* TableView::cellForRow(int section, int row) const {
    // Null for a row that has no cell at the moment, as when it is scrolled out of view.
    return m_visible.value(key(section, row), nullptr);
}

int TableView::cellCount() const {
    return m_visible.size() + m_reusable.size();
}

QPointF TableView::contentOffset() const {
    return QPointF(0, verticalScrollBar()->value());
}

void TableView::setContentOffset(const QPointF& offset) {
    verticalScrollBar()->setValue(qRound(offset.y()));
}

// Describes the scroll position by what lies at the top edge, so that it can be found again after
// heights have changed.
TableView::ScrollAnchor TableView::scrollAnchor() const {
    const double offset = contentOffset().y();
    const double headerHeight = m_headerView ? m_headerView->height() : 0;
    ScrollAnchor anchor;
    if (offset < headerHeight) {
        // Within the table header, into is a fraction; further down it is a distance in pixels. An
        // offset of 150 in a header of 300 gives 0.5, which restoreScrollAnchor() turns into 100
        // if the header is then 200 high. The offset is below the height here, so the divisor is
        // not zero.
        anchor.into = offset / headerHeight;
        return anchor;
    }
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section& section = m_sections[s];
        if (offset >= section.bottom)
            continue;
        anchor.section = s;
        anchor.into = offset - section.top;
        // If the top edge lies in the section's header, no row matches and into stays relative to
        // the section's top.
        for (int r = 0; r < int(section.rowTops.size()); ++r) {
            if (offset >= section.rowTops[r] &&
                offset < section.rowTops[r] + section.rowHeights[r]) {
                anchor.row = r;
                anchor.into = offset - section.rowTops[r];
            }
        }
        return anchor;
    }
    // Past the last section the anchor stands for the end of the content.
    anchor.section = numberOfSections();
    return anchor;
}

// Uses the positions of the last measure(), so it has to run after the new layout was measured.
void TableView::restoreScrollAnchor(const ScrollAnchor& anchor) {
    double y = 0;
    if (anchor.section < 0) {
        y = anchor.into * (m_headerView ? m_headerView->height() : 0);
    } else if (anchor.section >= numberOfSections()) {
        // This is beyond the bar's maximum, and the bar limits it to the end.
        y = m_contentHeight;
    } else {
        const Section& section = m_sections[anchor.section];
        // A row that has become shorter limits into: 60 pixels into a row now 40 high lands at its
        // lower edge. A row that is gone falls back to its section's header.
        if (anchor.row >= 0 && anchor.row < int(section.rowTops.size()))
            y = section.rowTops[anchor.row] + std::min(anchor.into, section.rowHeights[anchor.row]);
        else
            y = section.top + std::min(anchor.into, section.headerHeight);
    }
    setContentOffset(QPointF(0, y));
}

// Rebuilds the positions from top to bottom but keeps the section count of the last reloadData().
// With a table header of 200, a section header of 44 and rows of 30 and 50, the rows start at 244
// and 274 and the section ends at 324.
void TableView::measure() {
    double y = m_headerView ? m_headerView->height() : 0;
    for (int s = 0; s < numberOfSections(); ++s) {
        Section& section = m_sections[s];
        section.top = y;
        section.headerHeight = m_dataSource ? m_dataSource->heightForHeaderInSection(this, s) : 0;
        y += section.headerHeight;
        const int rows =
            m_dataSource ? std::max(0, m_dataSource->numberOfRowsInSection(this, s)) : 0;
        section.rowTops.resize(rows);
        section.rowHeights.resize(rows);
        for (int r = 0; r < rows; ++r) {
            section.rowTops[r] = y;
            section.rowHeights[r] = m_dataSource->heightForRow(this, s, r);
            y += section.rowHeights[r];
        }
        section.bottom = y;
    }
    if (m_footerView)
        y += m_footerView->height();
    m_contentHeight = y;
    // Rows whose place changed are asked for again.
    const auto visible = m_visible.values();
    m_visible.clear();
    for (TableViewCell* cell : visible)
        enqueue(cell);
    updateScrollRange();
    // Needed even after the range update, which lays nothing out when the scroll value stays the
    // same.
    layoutVisible();
}

void TableView::updateScrollRange() {
    const int viewportHeight = viewport()->height();
    // The page step goes first because the rangeChanged handler copies it to the overlay bar.
    verticalScrollBar()->setPageStep(viewportHeight);
    // Rounding up keeps the last fraction of a pixel reachable: content of 900.3 in a viewport of
    // 500 gives a maximum of 401.
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(m_contentHeight)) - viewportHeight));
}

void TableView::layoutVisible() {
    // Placing widgets or asking for cells could lead back here while m_visible is half emptied, so
    // a nested call returns at once.
    if (m_laying)
        return;
    m_laying = true;
    const double offset = verticalScrollBar()->value();
    const int w = viewport()->width();
    const double viewportHeight = viewport()->height();
    if (m_headerView)
        m_headerView->setGeometry(0, qRound(-offset), w, m_headerView->height());

    QHash<quint64, TableViewCell*> stillVisible;
    for (int s = 0; s < numberOfSections(); ++s) {
        Section& section = m_sections[s];
        // Headers are moved before the check below skips sections out of view, or one that has
        // scrolled away would stay where it was last shown.
        if (section.header) {
            section.header->setGeometry(0, qRound(section.top - offset), w,
                                        qRound(section.headerHeight));
            section.header->setVisible(section.headerHeight > 0);
        }
        if (section.bottom < offset || section.top > offset + viewportHeight)
            continue;
        for (int r = 0; r < int(section.rowTops.size()); ++r) {
            const double top = section.rowTops[r];
            const double height = section.rowHeights[r];
            // A row that merely touches an edge of the viewport gets no cell.
            if (top + height <= offset || top >= offset + viewportHeight)
                continue;
            const quint64 k = key(s, r);
            // Taking cells out of m_visible leaves behind just those whose rows are no longer in
            // view, and these go to the pool after the loop.
            TableViewCell* cell = m_visible.take(k);
            if (!cell && m_dataSource) {
                cell = m_dataSource->cellForRow(this, s, r);
                if (cell && cell->parentWidget() != viewport())
                    cell->setParent(viewport());
            }
            if (!cell)
                continue;
            cell->setGeometry(0, qRound(top - offset), w, qRound(height));
            cell->show();
            stillVisible.insert(k, cell);
        }
    }
    for (TableViewCell* cell : std::as_const(m_visible))
        enqueue(cell);
    m_visible = stillVisible;
    if (m_footerView) {
        // The footer follows the last section or, without sections, the table header.
        const double top = numberOfSections() ? m_sections.back().bottom
                                              : (m_headerView ? m_headerView->height() : 0);
        m_footerView->setGeometry(0, qRound(top - offset), w, m_footerView->height());
    }
    m_laying = false;
}

void TableView::enqueue(TableViewCell* cell) {
    if (!cell)
        return;
    cell->hide();
    // The cell is hidden and reset before it enters the pool under its identifier.
    cell->prepareForReuse();
    m_reusable.insert(cell->reuseIdentifier(), cell);
}

void TableView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The overlay lies on the right edge, as wide as its style sheet says, and is raised above the
    // viewport.
    m_overlayBar->setGeometry(width() - 8, 0, 8, height());
    m_overlayBar->raise();
    // Row heights depend on the width (text measurement), so they are measured again.
    measure();
}

void TableView::scrollContentsBy(int, int) {
    // The child widgets are placed anew instead of shifting the viewport's pixels, and didScroll()
    // follows once they are in place.
    layoutVisible();
    emit didScroll(contentOffset());
}

void TableView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // Sideways turns and Shift/Alt + wheel belong to the pager.
    if (std::abs(delta.x()) > std::abs(delta.y()) ||
        (event->modifiers() & (Qt::ShiftModifier | Qt::AltModifier))) {
        // An ignored wheel event is passed on to the parent widget.
        event->ignore();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void TableView::paintEvent(QPaintEvent*) {
    // A scroll area receives its viewport's paint events here, so the painter has to be opened on
    // the viewport.
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Palette::newBgColor());
    painter.fillRect(viewport()->rect(), Palette::bgColor());
}
