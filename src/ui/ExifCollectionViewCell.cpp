/*
 * Shows an item's metadata as a table of collapsible sections, the page itself being the table's
 * data source. setModel() copies the model into lists matched by section index, m_dataList for
 * titles and expansion and m_rowTexts for the row strings, and the table's callbacks answer from
 * these. It does not reload the table, so the caller has to. A click on a section flips its node
 * and the set of collapsed titles, which other pages can share through setSectionMemory().
 */
#include "ui/ExifCollectionViewCell.h"

#include "format/DebugLog.h"
#include "format/Localizer.h"
#include "format/ValueManager.h"
#include "metadata/PropertyGroups.h"
#include "ui/ImageExifHeaderView.h"
#include "ui/MapTableViewCell.h"
#include "ui/PanelLayout.h"
#include "ui/TextMeasure.h"
#include "ui/private/InfoTableViewCell.h"
#include "ui/private/NameView.h"
#include "ui/private/PicturePane.h"
#include "ui/private/PictureView.h"
#include "ui/private/SectionView.h"
#include "ui/private/TableView.h"

#include <QLabel>
#include <QPushButton>

ExifCollectionViewCell::ExifCollectionViewCell(const QString& reuseIdentifier, QWidget* parent)
    : CollectionViewCell(reuseIdentifier, parent) {
    m_tableView = new TableView(this);
    m_tableView->setDataSource(this);
    m_headerView = new ImageExifHeaderView;
    // The small picture in the header and the large one in the pane end in the same signal, so the
    // window handles both alike.
    connect(m_headerView, &ImageExifHeaderView::pictureClicked, this,
            &CollectionViewCell::pictureActivated);
    m_headerView->resize(width(), ImageExifHeaderView::kHeight);
    m_tableView->setTableHeaderView(m_headerView);
    auto* footer = new QWidget;
    footer->resize(width(), 70);
    m_tableView->setTableFooterView(footer);
    connect(m_tableView, &TableView::didScroll, this, &ExifCollectionViewCell::scrollViewDidScroll);
}

ExifCollectionViewCell::~ExifCollectionViewCell() {
    qCDebug(lumivantDebug, "dealloc-----info");
}

void ExifCollectionViewCell::resizeEvent(QResizeEvent*) {
    layoutPanes(m_tableView);
}

void ExifCollectionViewCell::layoutChanged(bool wide) {
    // In a wide window the pane shows the picture, so the header drops its own and needs only the
    // height of the summary.
    m_headerView->setPictureShown(!wide);
    updateHeaderHeight();
}

void ExifCollectionViewCell::updateHeaderHeight() {
    setHeaderHeight(m_headerView, m_tableView,
                    isWide() ? ImageExifHeaderView::kSummaryHeight + wideHeaderExtra()
                             : ImageExifHeaderView::kHeight);
}

void ExifCollectionViewCell::setModel(const PageModel& model) {
    m_dataList = model.nodes;
    // Expansion comes from the remembered titles, not from the model, so a section the user closed
    // stays closed on the next item. Titles are used because the same section can have another
    // index there.
    for (SectionValue& node : m_dataList)
        node.setExpand(!m_collapsed->contains(node.title()));
    m_rowTexts.clear();
    m_rowTexts.reserve(model.sections.size());
    for (const PageSection& section : model.sections) {
        QList<QPair<QString, QString>> rows;
        rows.reserve(section.rows.size());
        for (const PageRow& row : section.rows)
            rows.append({row.title, row.shownValue()});
        m_rowTexts.append(rows);
    }
    // A model without a location leaves the earlier one in place; prepareForReuse() is what clears
    // it between items.
    if (model.mapLocation)
        m_gpsInfo = model.mapLocation;
}

// When true, the map is row 0 of the section and every text row moves down by one. Row count,
// height and cell must all use this same test, or the table and the texts fall out of step.
bool ExifCollectionViewCell::hasMapRow(int section) const {
    return m_showMap && m_gpsInfo && isGpsSection(section);
}

bool ExifCollectionViewCell::isGpsSection(int section) const {
    return section >= 0 && section < m_dataList.size() &&
           m_dataList[section].title() == ValueManager::stringForKey(PropertyGroups::kGps);
}

int ExifCollectionViewCell::numberOfSections(TableView*) {
    return m_dataList.size();
}

int ExifCollectionViewCell::numberOfRowsInSection(TableView*, int section) {
    // A collapsed section reports no rows at all, the map row included.
    if (section < 0 || section >= m_dataList.size() || !m_dataList[section].expand())
        return 0;
    // Nodes and sections are separate lists of the model and may differ in length, hence the
    // bounds check. Four text rows plus the map give 5.
    const int rows = section < m_rowTexts.size() ? m_rowTexts[section].size() : 0;
    return rows + (hasMapRow(section) ? 1 : 0);
}

double ExifCollectionViewCell::heightForRow(TableView* table, int section, int row) {
    if (hasMapRow(section)) {
        if (row == 0)
            return kMapRowHeight;
        // From table row to text row: with a map, table row 3 is text row 2.
        --row;
    }
    if (section >= m_rowTexts.size() || row < 0 || row >= m_rowTexts[section].size())
        return 0;
    const auto& [title, value] = m_rowTexts[section][row];
    const double screenWidth = table->viewport()->width();
    const QSizeF box(screenWidth, 100);
    const int titleWidth =
        TextMeasure::calculateSize(title, TextMeasure::systemFont(14), box).width();
    const int valueWidth =
        TextMeasure::calculateSize(value, TextMeasure::systemFont(16), box).width();
    // Title and value share a line if 40 pixels remain beside them. In a 360 pixel viewport,
    // widths of 120 and 199 give 319 < 320 and a height of 50; one pixel more gives 70.
    return titleWidth + valueWidth < screenWidth - 40 ? 50 : 70;
}

double ExifCollectionViewCell::heightForHeaderInSection(TableView*, int) {
    return kSectionHeaderHeight;
}

QWidget* ExifCollectionViewCell::viewForHeaderInSection(TableView*, int section) {
    auto* view = new SectionView;
    view->resize(columnWidth(), kSectionHeaderHeight);
    view->setTitle(Localizer::text(ValueManager::getName(m_dataList[section].title())));
    view->setExpand(m_dataList[section].expand());
    // expandAction() reads the section back from this property when the button is clicked.
    view->expandButton()->setProperty("tag", section);
    QPushButton* button = view->expandButton();
    connect(button, &QPushButton::clicked, this, [this, button] { expandAction(button); });
    return view;
}

TableViewCell* ExifCollectionViewCell::cellForRow(TableView* table, int section, int row) {
    if (hasMapRow(section)) {
        if (row == 0) {
            // The unchecked cast relies on the identifier: only map cells may be created under
            // "MapCell".
            auto* cell = static_cast<MapTableViewCell*>(
                table->dequeueReusableCell(QStringLiteral("MapCell")));
            if (!cell) {
                cell = new MapTableViewCell(QStringLiteral("MapCell"));
                // Connected only on creation; a reused cell still has its connection, and a second
                // one would report each failure twice.
                connect(cell, &MapTableViewCell::openFailed, this, &CollectionViewCell::failed);
            }
            cell->setAddress(m_address.value_or(QString()));
            cell->reloadGPS(m_gpsInfo);
            return cell;
        }
        --row;
    }
    auto* cell =
        static_cast<InfoTableViewCell*>(table->dequeueReusableCell(QStringLiteral("InfoCell")));
    if (!cell)
        cell = new InfoTableViewCell(QStringLiteral("InfoCell"));
    if (section < m_rowTexts.size() && row >= 0 && row < m_rowTexts[section].size())
        cell->setTexts(m_rowTexts[section][row].first, m_rowTexts[section][row].second);
    return cell;
}

// Puts a late address into the existing map cell without reloading the row. It looks only at row 0
// of section 0, and does nothing if that section is collapsed or the table returns no map cell
// there.
void ExifCollectionViewCell::refreshMapRow() {
    if (m_dataList.isEmpty() || !hasMapRow(0) || !m_dataList.first().expand())
        return;
    if (auto* cell = qobject_cast<MapTableViewCell*>(m_tableView->cellForRow(0, 0)))
        cell->setAddress(m_address.value_or(QString()));
}

void ExifCollectionViewCell::expandAction(QPushButton* button) {
    const int section = button->property("tag").toInt();
    if (section < 0 || section >= m_dataList.size())
        return;
    SectionValue& node = m_dataList[section];
    // The node must change before reloadSection(), since numberOfRowsInSection() reads it to
    // decide between no rows and all of them.
    node.setExpand(!node.expand());
    if (node.expand())
        m_collapsed->remove(node.title());
    else
        m_collapsed->insert(node.title());
    // The header in place is updated directly, so its button shows the new state.
    if (auto* view = qobject_cast<SectionView*>(m_tableView->headerViewForSection(section)))
        view->setExpand(node.expand());
    m_tableView->reloadSection(section);
}

void ExifCollectionViewCell::setSectionMemory(std::shared_ptr<QSet<QString>> collapsed) {
    // A null pointer keeps the present set, because m_collapsed is dereferenced without a check
    // elsewhere. The new set takes effect with the next setModel() or applySectionMemory().
    if (collapsed)
        m_collapsed = std::move(collapsed);
}

// Brings a page that already has its model in line with the set, for example after another page
// sharing it closed a section. Sections that already agree are skipped and not reloaded.
void ExifCollectionViewCell::applySectionMemory() {
    for (int section = 0; section < m_dataList.size(); ++section) {
        SectionValue& node = m_dataList[section];
        const bool expand = !m_collapsed->contains(node.title());
        if (node.expand() == expand)
            continue;
        node.setExpand(expand);
        if (auto* view = qobject_cast<SectionView*>(m_tableView->headerViewForSection(section)))
            view->setExpand(expand);
        m_tableView->reloadSection(section);
    }
}

QList<QWidget*> ExifCollectionViewCell::keyboardTargets() const {
    QList<QWidget*> targets;
    for (int section = 0; section < m_tableView->numberOfSections(); ++section)
        if (auto* view = qobject_cast<SectionView*>(m_tableView->headerViewForSection(section)))
            targets.append(view->expandButton());
    return targets;
}

void ExifCollectionViewCell::scrollViewDidScroll(QPointF offset) {
    const double y = offset.y();
    // The top inset is the negated offset, limited to the height of a section header: an offset of
    // 10 gives -10, and beyond the header height the inset stays put. A negative offset leaves the
    // last inset unchanged.
    if (y >= 0 && y <= kSectionHeaderHeight)
        m_tableView->setContentInset(QMargins(0, qRound(-y), 0, 0));
    else if (y > kSectionHeaderHeight)
        m_tableView->setContentInset(QMargins(0, -kSectionHeaderHeight, 0, 0));
}

void ExifCollectionViewCell::prepareForReuse() {
    picturePane()->setImage({});
    picturePane()->setMessage({});
    picturePane()->setName({});
    picturePane()->setTime({});
    m_headerView->clearData();
    m_headerView->imageView()->setImage({});
    m_headerView->imageView()->setMessage({});
    m_headerView->setName(QString());
    m_headerView->setFileSize(QString());
    m_headerView->nameView()->setTime(QString());
    // The lists are emptied before reloadData(), so the table finds no sections and lets go of the
    // old rows. m_collapsed is kept on purpose: it belongs to the user's choice of sections, not
    // to the item.
    m_dataList.clear();
    m_rowTexts.clear();
    // Without this, an item that has no location would show the map of the item before it.
    m_gpsInfo.reset();
    m_address.reset();
    m_tableView->setContentOffset({0, 0});
    m_tableView->reloadData();
    setLoaded(false);
}
