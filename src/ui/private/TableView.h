#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QMargins>
#include <QMultiHash>
#include <QPointF>
#include <QPointer>
#include <vector>

class QScrollBar;
class TableViewCell;
class TableViewDataSource;

// A vertically scrolling table of sections with header views and rows of varying height.
// Only the rows on screen exist as widgets; a row that scrolls away is kept for reuse by its
// identifier. Section headers scroll with the content.
class TableView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TableView(QWidget* parent = nullptr);
    ~TableView() override;

    void setDataSource(TableViewDataSource* dataSource) { m_dataSource = dataSource; }

    // Owned by the table; placed above the first section / below the last.
    void setTableHeaderView(QWidget* view);
    void setTableFooterView(QWidget* view);
    QWidget* tableHeaderView() const { return m_headerView; }
    QWidget* tableFooterView() const { return m_footerView; }

    void reloadData();
    // Asks again for the rows of one section; its header view stays.
    void reloadSection(int section);

    TableViewCell* dequeueReusableCell(const QString& identifier);

    int numberOfSections() const { return static_cast<int>(m_sections.size()); }
    int numberOfRowsInSection(int section) const;
    double rowHeight(int section, int row) const;
    QWidget* headerViewForSection(int section) const;
    // The row widget while it is on screen, else nullptr.
    TableViewCell* cellForRow(int section, int row) const;
    // Row widgets made so far (on screen and waiting for reuse).
    int cellCount() const;

    // Scrolls the least that shows the child (a header or row) whole.
    void ensureWidgetVisible(QWidget* child);

    // What is at the top of the view: the table header (`into` as the share of it scrolled
    // past), a section's header (row -1) or a row, and how far into it; kept across a change of
    // the header's height or the rows' heights so the reader stays where they were.
    struct ScrollAnchor {
        int section = -1;
        int row = -1;
        double into = 0;
    };
    ScrollAnchor scrollAnchor() const;
    void restoreScrollAnchor(const ScrollAnchor& anchor);
    // Measures the header, the sections and the rows again (after the header changed height).
    void relayout() { measure(); }

    QPointF contentOffset() const;
    void setContentOffset(const QPointF& offset);
    double contentHeight() const { return m_contentHeight; }
    QMargins contentInset() const { return m_contentInset; }
    void setContentInset(const QMargins& inset) { m_contentInset = inset; }

signals:
    void didScroll(QPointF contentOffset);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Section {
        double top = 0;
        double headerHeight = 0;
        QPointer<QWidget> header;
        std::vector<double> rowTops;
        std::vector<double> rowHeights;
        double bottom = 0;
    };
    void measure();
    void updateScrollRange();
    void layoutVisible();
    void enqueue(TableViewCell* cell);
    static quint64 key(int section, int row) { return (quint64(section) << 32) | quint32(row); }

    TableViewDataSource* m_dataSource = nullptr;
    QPointer<QWidget> m_headerView;
    QPointer<QWidget> m_footerView;
    std::vector<Section> m_sections;
    double m_contentHeight = 0;
    QMargins m_contentInset;
    QHash<quint64, TableViewCell*> m_visible;
    QMultiHash<QString, TableViewCell*> m_reusable;
    bool m_laying = false;
    QScrollBar* m_overlayBar = nullptr;
};
