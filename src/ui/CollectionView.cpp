/*
 * Shows items side by side as full-width pages and moves between them by dragging, flicking or
 * animated scrolling. The horizontal offset is the central state: moving it repositions the live
 * pages and then decides which to make, keep or return to the pool. Cells come from the data
 * source, which can take pooled ones through dequeueReusableCell(). Pages on screen are made at
 * once, other neighbours one at a time from queued calls while the pager is at rest. The item
 * count is cached, so changed data needs reloadData() or itemsAppended().
 */
#include "ui/CollectionView.h"

#include "ui/CollectionViewCell.h"
#include "ui/CollectionViewDataSource.h"
#include "ui/Palette.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>

namespace {
constexpr double kDragThreshold = 8;
constexpr double kFlickVelocity = 450; // px/s
} // namespace

CollectionView::CollectionView(QWidget* parent) : QWidget(parent) {
    // Qt does not clear the background of an opaque widget, so paintEvent must fill the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(260);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setContentOffsetX(value.toDouble()); });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        updatePages();
        emit didEndScrolling();
    });
    // Installed on the application, because presses land on the widgets inside a page and may not
    // reach this one.
    qApp->installEventFilter(this);
}

CollectionView::~CollectionView() {
    qApp->removeEventFilter(this);
}

void CollectionView::registerClass(const QString& identifier, Factory factory) {
    m_factories.insert(identifier, std::move(factory));
}

CollectionViewCell* CollectionView::dequeueReusableCell(const QString& identifier) {
    // A pooled cell was already reset by enqueue(); the factory runs only when none with this
    // identifier is waiting.
    auto it = m_pool.find(identifier);
    if (it != m_pool.end()) {
        CollectionViewCell* page = it.value();
        m_pool.erase(it);
        return page;
    }
    const auto factory = m_factories.value(identifier);
    if (!factory)
        return nullptr;
    CollectionViewCell* page = factory(identifier);
    if (page)
        page->setParent(this);
    return page;
}

void CollectionView::reloadData() {
    // Live pages go to the pool before new ones are requested, so the data source can reuse them.
    // The offset is clamped afterwards because the list may have become shorter.
    const auto pages = m_pages.values();
    m_pages.clear();
    for (CollectionViewCell* page : pages)
        enqueue(page);
    m_count = m_dataSource ? std::max(0, m_dataSource->numberOfItems(this)) : 0;
    m_offset = std::clamp(m_offset, 0.0, maxOffset());
    updatePages();
    update();
}

void CollectionView::reloadItem(int index) {
    if (CollectionViewCell* page = m_pages.take(index))
        enqueue(page);
    updatePages();
    update();
}

void CollectionView::itemsAppended() {
    m_count = m_dataSource ? std::max(0, m_dataSource->numberOfItems(this)) : 0;
    updatePages();
    update();
}

void CollectionView::setContentOffsetX(double x) {
    m_offset = x;
    layoutPages();
    // Pages come and go only at rest or when one is about to show: mid-move, a page is
    // made only if part of it is on screen.
    updatePages();
}

int CollectionView::currentPage() const {
    if (m_count == 0)
        return 0;
    // The nearest page: with pages 400 wide, offset 199 gives page 0 and 200 gives page 1. The
    // clamp covers offsets dragged past either end.
    return std::clamp(static_cast<int>(std::lround(m_offset / pageWidth())), 0, m_count - 1);
}

void CollectionView::scrollToItem(int index, bool animated) {
    if (m_count == 0)
        return;
    index = std::clamp(index, 0, m_count - 1);
    const double target = index * pageWidth();
    // Announced before the move, with velocity 0. Both branches lead to didEndScrolling, unless
    // something stops the animation before it reaches its end.
    emit willEndDragging(QPointF(0, 0), QPointF(target, 0));
    if (animated && isVisible()) {
        animateTo(target);
    } else {
        m_animation->stop();
        setContentOffsetX(target);
        emit didEndScrolling();
    }
}

bool CollectionView::isAnimating() const {
    return m_animation->state() == QAbstractAnimation::Running;
}

void CollectionView::animateTo(double x) {
    m_animation->stop();
    if (std::abs(x - m_offset) < 0.5) {
        setContentOffsetX(x);
        emit didEndScrolling();
        return;
    }
    m_animation->setStartValue(m_offset);
    m_animation->setEndValue(x);
    m_animation->start();
}

void CollectionView::layoutPages() {
    const double w = pageWidth();
    for (auto it = m_pages.begin(); it != m_pages.end(); ++it) {
        it.value()->setGeometry(qRound(it.key() * w - m_offset), 0, qRound(w), height());
    }
    update();
}

void CollectionView::updatePages() {
    if (!m_dataSource)
        return;
    const double w = pageWidth();
    const int current = currentPage();
    // With w = 400 and an offset of 600, first is 1 and last is ceil(1000 / 400) - 1 = 2. At rest
    // on 400 both are 1: the -1 leaves out a page that only touches the right edge.
    const int firstOnScreen = std::max(0, static_cast<int>(std::floor(m_offset / w)));
    const int lastOnScreen =
        std::min(m_count - 1, static_cast<int>(std::ceil((m_offset + w) / w)) - 1);
    // Live pages cover the screen and one neighbour on each side of the current page, within the
    // list.
    const int keepFirst = std::max(0, std::min(firstOnScreen, current - 1));
    const int keepLast = std::min(m_count - 1, std::max(lastOnScreen, current + 1));

    // Distant pages are pooled before new ones are made, so the data source can use them again
    // right away.
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        if (it.key() < keepFirst || it.key() > keepLast) {
            enqueue(it.value());
            it = m_pages.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = firstOnScreen; i <= lastOnScreen; ++i) {
        if (!m_pages.contains(i))
            makePage(i);
    }
    // A missing neighbour is left to a queued call; the flag keeps a single call in the queue
    // however often this runs.
    bool pending = false;
    for (int i = keepFirst; i <= keepLast; ++i)
        pending = pending || !m_pages.contains(i);
    if (pending && !m_pendingScheduled) {
        m_pendingScheduled = true;
        // Posted, not a zero timer: the event loop paints before it makes the next page.
        QMetaObject::invokeMethod(this, &CollectionView::makePendingPage, Qt::QueuedConnection);
    }
}

void CollectionView::makePendingPage() {
    m_pendingScheduled = false;
    if (isAnimating() || m_drag == Drag::Dragging) {
        // Neighbours are made once the pager is at rest; the animation's end calls again.
        return;
    }
    // One page per call, the next before the previous; updatePages() queues another call while one
    // is still missing.
    const int current = currentPage();
    for (int i : {current + 1, current - 1}) {
        if (i >= 0 && i < m_count && !m_pages.contains(i)) {
            makePage(i);
            break;
        }
    }
    updatePages();
}

void CollectionView::flushPendingPages() {
    const int current = currentPage();
    for (int i : {current, current + 1, current - 1}) {
        if (i >= 0 && i < m_count && !m_pages.contains(i))
            makePage(i);
    }
}

CollectionViewCell* CollectionView::makePage(int index) {
    CollectionViewCell* page = m_dataSource->cellForItem(this, index);
    if (!page)
        return nullptr;
    if (page->parentWidget() != this)
        page->setParent(this);
    m_pages.insert(index, page);
    const double w = pageWidth();
    page->setGeometry(qRound(index * w - m_offset), 0, qRound(w), height());
    page->show();
    return page;
}

void CollectionView::enqueue(CollectionViewCell* page) {
    page->hide();
    page->prepareForReuse();
    m_pool.insert(page->reuseIdentifier(), page);
}

void CollectionView::resizeEvent(QResizeEvent* event) {
    // Keep the same page in view at the new width.
    const double oldWidth = std::max(1, event->oldSize().width());
    // The page is worked out with the old width, since the offset still belongs to it: offset 800
    // at width 400 is page 2, which at a page width of 500 moves to offset 1000.
    const int page =
        m_count ? std::clamp(static_cast<int>(std::lround(m_offset / oldWidth)), 0, m_count - 1)
                : 0;
    m_animation->stop();
    m_offset = page * pageWidth();
    layoutPages();
    updatePages();
}

void CollectionView::wheelEvent(QWheelEvent* event) {
    QPoint delta = event->angleDelta();
    if (event->modifiers() & (Qt::ShiftModifier | Qt::AltModifier)) {
        // Alt swaps the axes on some platforms; take whichever axis moved.
        if (delta.x() == 0)
            delta = QPoint(delta.y(), 0);
    }
    if (delta.x() == 0 || m_count == 0) {
        event->ignore();
        return;
    }
    // A notch or a touchpad swipe turns one page; the next turn waits until the wheel
    // settles so that one swipe does not run through many pages.
    if (m_wheelTimer.isValid() && m_wheelTimer.elapsed() > 300)
        m_wheelAccumulator = 0;
    m_wheelTimer.restart();
    m_wheelAccumulator += delta.x();
    if (std::abs(m_wheelAccumulator) >= 120) {
        const int step = m_wheelAccumulator > 0 ? -1 : 1;
        m_wheelAccumulator = m_wheelAccumulator > 0 ? -100000 : 100000;
        const int target = currentPage() + step;
        if (target >= 0 && target < m_count)
            scrollToItem(target, true);
    }
    event->accept();
}

bool CollectionView::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The filter sees events of the whole application, so other types leave at once.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window() || !(widget == this || isAncestorOf(widget)))
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF global = mouse->globalPosition();

    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() != Qt::LeftButton || m_count == 0)
            return false;
        if (qobject_cast<QAbstractSlider*>(widget) || widget->property("keepsDrags").toBool())
            return false; // the scroll bar and the panel's handle keep their drags
        m_drag = Drag::Pressed;
        m_pressPos = global;
        m_lastPos = global;
        m_velocity = 0;
        m_moveTimer.restart();
        m_pressReceiver = widget;
        // A press halts a running animation, and a drag then starts from the offset where it
        // stopped.
        m_animation->stop();
        m_pressOffset = m_offset;
        return false;
    }
    if (m_drag == Drag::None)
        return false;
    if (type == QEvent::MouseMove) {
        if (!(mouse->buttons() & Qt::LeftButton)) {
            m_drag = Drag::None;
            return false;
        }
        const QPointF moved = global - m_pressPos;
        if (m_drag == Drag::Pressed) {
            // A drag needs 8 pixels sideways and no more movement up or down than across: 10
            // across and 12 down does not count. The state stays Pressed, so a later move can
            // still qualify.
            if (std::abs(moved.x()) < kDragThreshold || std::abs(moved.x()) < std::abs(moved.y()))
                return false;
            m_drag = Drag::Dragging;
            // The press becomes a drag: a pressed button lets go without clicking.
            if (auto* button = qobject_cast<QAbstractButton*>(m_pressReceiver.data()))
                button->setDown(false);
        }
        const qint64 ms = std::max<qint64>(1, m_moveTimer.restart());
        const double dx = global.x() - m_lastPos.x();
        // Smoothed velocity, positive towards the next page. Moving left 10 px in 10 ms gives 400
        // from standstill and 640 after a second such move, which passes the flick limit.
        m_velocity = 0.6 * m_velocity + 0.4 * (-dx * 1000.0 / ms);
        m_lastPos = global;
        double x = m_pressOffset - moved.x();
        // Past either end the page follows at a third of the pointer's speed.
        if (x < 0)
            x /= 3;
        else if (x > maxOffset())
            x = maxOffset() + (x - maxOffset()) / 3;
        setContentOffsetX(x);
        return true;
    }
    // Release.
    const bool dragging = m_drag == Drag::Dragging;
    m_drag = Drag::None;
    // Without a drag the release goes on to its widget, so a click works; after a drag it is
    // consumed.
    if (!dragging)
        return false;
    endDrag(global);
    return true;
}

void CollectionView::endDrag(const QPointF&) {
    const double w = pageWidth();
    const int startPage =
        std::clamp(static_cast<int>(std::lround(m_pressOffset / w)), 0, std::max(0, m_count - 1));
    int target = currentPage();
    // A flick must still be moving at release: the last move is under 120 ms old and fast enough.
    // With pages 400 wide, pressed on page 1 and released at offset 480, a slow end rounds to page
    // 1 and a flick at 600 px/s gives page 2.
    if (m_moveTimer.elapsed() < 120 && std::abs(m_velocity) > kFlickVelocity)
        target = startPage + (m_velocity > 0 ? 1 : -1);
    // At most one page from the start and within the list: a flick forward on the last page
    // returns to it.
    target = std::clamp(target, std::max(0, startPage - 1), std::min(m_count - 1, startPage + 1));
    const double targetX = target * w;
    emit willEndDragging(QPointF(m_velocity, 0), QPointF(targetX, 0));
    animateTo(targetX);
}

void CollectionView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Palette::newBgColor());
}
