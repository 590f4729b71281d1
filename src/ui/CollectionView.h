#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QMultiHash>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <functional>

class CollectionViewCell;
class CollectionViewDataSource;
class QVariantAnimation;

// The horizontal pager: one full-size page per item, side by side. Only the page on screen
// and its two neighbours exist; a page that moves further away waits for reuse by its
// identifier. The page on screen is made at once, a neighbour one per event-loop turn, so no
// frame waits for more than one page.
//
// Pages turn by dragging with the mouse (snapping to a page on release, a quick flick turns
// one page), by a sideways wheel and by scrollToItem(). Every turn announces its target with
// willEndDragging() before the page moves.
class CollectionView : public QWidget {
    Q_OBJECT
public:
    using Factory = std::function<CollectionViewCell*(const QString& identifier)>;

    explicit CollectionView(QWidget* parent = nullptr);
    ~CollectionView() override;

    void setDataSource(CollectionViewDataSource* dataSource) { m_dataSource = dataSource; }
    // How new pages of an identifier are made.
    void registerClass(const QString& identifier, Factory factory);
    // A waiting page of that identifier, or a new one.
    CollectionViewCell* dequeueReusableCell(const QString& identifier);

    // Drops every page and asks again.
    void reloadData();
    // Makes the page of one item anew (its file is read again).
    void reloadItem(int index);
    // Items were added at the end; pages already shown stay.
    void itemsAppended();
    int numberOfItems() const { return m_count; }

    double contentOffsetX() const { return m_offset; }
    void setContentOffsetX(double x);
    // The page whose centre is nearest the middle of the view.
    int currentPage() const;
    // Turns to an item; announces the turn with willEndDragging().
    void scrollToItem(int index, bool animated);
    bool isAnimating() const;

    // The page showing an item, while it exists; nullptr otherwise.
    CollectionViewCell* cellForItem(int index) const { return m_pages.value(index, nullptr); }
    // Every page object alive (shown and waiting for reuse).
    int pageObjectCount() const { return m_pages.size() + m_pool.size(); }
    // Makes the pending neighbour pages now (tests and screenshots).
    void flushPendingPages();

signals:
    // A turn is decided: the target offset is where the page will come to rest.
    void willEndDragging(QPointF velocity, QPointF targetContentOffset);
    void didEndScrolling();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutPages();
    void updatePages();
    void makePendingPage();
    CollectionViewCell* makePage(int index);
    void enqueue(CollectionViewCell* page);
    void animateTo(double x);
    void endDrag(const QPointF& globalPos);
    double pageWidth() const { return std::max(1, width()); }
    double maxOffset() const { return std::max(0.0, (m_count - 1) * pageWidth()); }

    CollectionViewDataSource* m_dataSource = nullptr;
    QHash<QString, Factory> m_factories;
    QMap<int, CollectionViewCell*> m_pages;
    QMultiHash<QString, CollectionViewCell*> m_pool;
    int m_count = 0;
    double m_offset = 0;
    bool m_pendingScheduled = false;
    QVariantAnimation* m_animation = nullptr;

    enum class Drag { None, Pressed, Dragging };
    Drag m_drag = Drag::None;
    QPointF m_pressPos;
    double m_pressOffset = 0;
    QPointF m_lastPos;
    double m_velocity = 0; // pixels per second, positive when the content moves left
    QElapsedTimer m_moveTimer;
    QPointer<QWidget> m_pressReceiver;
    QElapsedTimer m_wheelTimer;
    double m_wheelAccumulator = 0;
};
