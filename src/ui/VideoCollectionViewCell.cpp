/*
 * Shows one video's page: a header or side picture with a play button, and a table of metadata
 * rows for which this class is the data source. displayModel() stores the model, fills the header,
 * table and picture pane, and then marks the page loaded; prepareForReuse() undoes that before
 * other content arrives. The wide or narrow layout decides which of the two pictures and play
 * buttons is in use, and both buttons lead to play(). The address of a located video can arrive
 * later and is written into the map row if that row exists.
 */
#include "ui/VideoCollectionViewCell.h"

#include "format/ValueManager.h"
#include "ui/MapTableViewCell.h"
#include "ui/PanelLayout.h"
#include "ui/private/InfoTableViewCell.h"
#include "ui/private/PicturePane.h"
#include "ui/private/PictureView.h"
#include "ui/private/TableView.h"
#include "ui/private/VideoExifHeaderView.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kInsetLimit = 44;
}

VideoCollectionViewCell::VideoCollectionViewCell(const QString& reuseIdentifier, QWidget* parent)
    : CollectionViewCell(reuseIdentifier, parent) {
    m_tableview = new TableView(this);
    m_tableview->setDataSource(this);
    m_headerView = new VideoExifHeaderView;
    connect(m_headerView, &VideoExifHeaderView::playClicked, this, &VideoCollectionViewCell::play);
    connect(picturePane(), &PicturePane::playClicked, this, &VideoCollectionViewCell::play);
    m_headerView->resize(width(), VideoExifHeaderView::kHeight);
    m_tableview->setTableHeaderView(m_headerView);
    auto* footer = new QWidget;
    footer->resize(width(), 50);
    m_tableview->setTableFooterView(footer);
    connect(m_tableview, &TableView::didScroll, this,
            &VideoCollectionViewCell::scrollViewDidScroll);
}

void VideoCollectionViewCell::resizeEvent(QResizeEvent*) {
    layoutPanes(m_tableview);
}

// A narrow page has its picture in the header, a wide one in the side pane, so the header's
// picture, its height and the choice of play button must change together.
void VideoCollectionViewCell::layoutChanged(bool wide) {
    m_headerView->setPictureShown(!wide);
    updatePlayButtons();
    updateHeaderHeight();
}

void VideoCollectionViewCell::updateHeaderHeight() {
    setHeaderHeight(m_headerView, m_tableview,
                    isWide() ? VideoExifHeaderView::kSummaryHeight + wideHeaderExtra()
                             : VideoExifHeaderView::kHeight);
}

// At most one of the two buttons is visible, and neither before loading or after a failed read.
// Call this again whenever the layout, the model or the loaded state changes.
void VideoCollectionViewCell::updatePlayButtons() {
    const bool playable = isLoaded() && m_model.ok();
    m_headerView->playButton()->setVisible(playable && !isWide());
    picturePane()->playButton()->setVisible(playable && isWide());
}

void VideoCollectionViewCell::displayModel(const PageModel& model) {
    m_model = model;
    // The address already known is stored before the table reloads, so cellForRow() can show it at
    // once; the request may replace it later.
    if (model.located) {
        m_address = model.address;
        requestAddress(model.coordinate);
    }
    if (model.ok()) {
        m_headerView->reloadData(model);
    } else {
        // Nothing to play and no figures to claim: the reason where the picture would be,
        // and the file's size on disk.
        PageModel failed = model;
        failed.video.fileSizeText = ValueManager::sizeStringWithBytes(model.fileSize);
        m_headerView->reloadData(failed);
        m_headerView->imageView()->setMessage(readErrorMessage(model.error));
    }
    // The list has to be in place before reloadData(), since the row count, heights and cells are
    // all taken from it.
    m_dataList = model.nodes;
    m_tableview->reloadData();
    m_headerView->showProgress(false);
    picturePane()->setName(model.fileName);
    picturePane()->setTime(model.timeText);
    picturePane()->setMessage(model.ok() ? QString() : readErrorMessage(model.error));
    // Must come before updatePlayButtons(), which keeps both buttons hidden while the page is not
    // loaded.
    setLoaded(true);
    updatePlayButtons();
}

void VideoCollectionViewCell::requestAddress(const Coordinate& coordinate) {
    requestOnlineAddress(coordinate, [this](const QString& address) {
        // Kept even when there is no map row to update now, because cellForRow() reads it when it
        // next configures one.
        m_address = address;
        // The map row is the first row of the only section.
        if (isMapRow(0)) {
            if (auto* cell = qobject_cast<MapTableViewCell*>(m_tableview->cellForRow(0, 0)))
                cell->setAddress(address);
        }
    });
}

// The bounds check lets callers pass any row, including row 0 of an empty list. Height and cell
// type both depend on this answer, so they cannot disagree.
bool VideoCollectionViewCell::isMapRow(int row) const {
    return m_showMap && m_model.located && row >= 0 && row < m_dataList.size() &&
           m_dataList[row].title() == QLatin1String("location");
}

int VideoCollectionViewCell::numberOfRowsInSection(TableView*, int) {
    return m_dataList.size();
}

double VideoCollectionViewCell::heightForRow(TableView*, int, int row) {
    return isMapRow(row) ? kMapRowHeight : 50;
}

TableViewCell* VideoCollectionViewCell::cellForRow(TableView* table, int, int row) {
    if (isMapRow(row)) {
        // The unchecked cast relies on the identifier: "MapCell" must be used for MapTableViewCell
        // alone, as "InfoCell" is for InfoTableViewCell.
        auto* cell =
            static_cast<MapTableViewCell*>(table->dequeueReusableCell(QStringLiteral("MapCell")));
        if (!cell) {
            cell = new MapTableViewCell(QStringLiteral("MapCell"));
            // Connected only on creation; a reused row keeps its connection, and connecting again
            // would report each failure twice.
            connect(cell, &MapTableViewCell::openFailed, this, &CollectionViewCell::failed);
        }
        cell->setAddress(m_address.value_or(QString()));
        const QVariant value = m_dataList[row].value();
        // A value that is not a map becomes nullopt, which makes the row hide its picture and
        // arrow instead of showing latitude 0, longitude 0.
        cell->reloadGPS(value.typeId() == QMetaType::QVariantMap
                            ? std::optional<QVariantMap>(value.toMap())
                            : std::nullopt);
        return cell;
    }
    auto* cell =
        static_cast<InfoTableViewCell*>(table->dequeueReusableCell(QStringLiteral("InfoCell")));
    if (!cell)
        cell = new InfoTableViewCell(QStringLiteral("InfoCell"));
    if (row >= 0 && row < m_dataList.size())
        cell->reloadData(m_dataList[row]);
    return cell;
}

// The top inset follows the scroll offset up to the limit: 20 gives -20, and 44 or more gives -44.
// A negative offset leaves the last inset as it was.
void VideoCollectionViewCell::scrollViewDidScroll(QPointF offset) {
    const double y = offset.y();
    if (y >= 0 && y <= kInsetLimit)
        m_tableview->setContentInset(QMargins(0, qRound(-y), 0, 0));
    else if (y > kInsetLimit)
        m_tableview->setContentInset(QMargins(0, -kInsetLimit, 0, 0));
}

void VideoCollectionViewCell::prepareForReuse() {
    picturePane()->setImage({});
    picturePane()->setMessage({});
    picturePane()->setName({});
    picturePane()->setTime({});
    picturePane()->playButton()->hide();
    m_headerView->clearData();
    m_headerView->imageView()->setImage({});
    // Cleared before the reload below, so the table finds no rows and the previous video's
    // metadata disappears.
    m_dataList.clear();
    m_address.reset();
    m_model = PageModel();
    m_tableview->setContentOffset({0, 0});
    m_tableview->reloadData();
    setLoaded(false);
}

// Offers only the play button of the current layout, as the other one is hidden; the wide layout
// adds the picture pane itself, placed first.
QList<QWidget*> VideoCollectionViewCell::keyboardTargets() const {
    if (isWide())
        return {picturePane(), picturePane()->playButton()};
    return {m_headerView->playButton()};
}

void VideoCollectionViewCell::play() {
    // Only a file that our reader took for a media file reaches the player, which opens it
    // with demuxers of its own: a playlist naming other files plays nothing.
    if (m_model.ok() && !m_model.url.isEmpty())
        emit playRequested(m_model.url, m_model.player);
}
