#pragma once

#include "metadata/Coordinate.h"
#include "metadata/SectionValue.h"
#include "page/PageModel.h"
#include "ui/CollectionViewCell.h"
#include "ui/TableViewDataSource.h"

#include <QList>
#include <QSet>
#include <QVariantMap>

#include <memory>
#include <optional>

class ImageExifHeaderView;
class QPushButton;
class TableView;

// The image page: the header with picture and capture summary above the metadata sections,
// each collapsible by its header; a located image's GPS section starts with the map row.
class ExifCollectionViewCell : public CollectionViewCell, public TableViewDataSource {
    Q_OBJECT
public:
    static constexpr int kSectionHeaderHeight = 44;
    static constexpr int kMapRowHeight = 200;

    explicit ExifCollectionViewCell(const QString& reuseIdentifier = QStringLiteral("ImageCellID"),
                                    QWidget* parent = nullptr);
    ~ExifCollectionViewCell() override;

    TableView* tableView() const { return m_tableView; }
    ImageExifHeaderView* headerView() const { return m_headerView; }
    const QList<SectionValue>& dataList() const { return m_dataList; }
    const std::optional<QVariantMap>& gpsInfo() const { return m_gpsInfo; }
    const std::optional<QString>& address() const { return m_address; }
    bool showMap() const { return m_showMap; }

    // Toggles the section whose index the button carries in its "tag" property.
    void expandAction(QPushButton* button);
    // The section types ("{Exif}", ...) that are collapsed, shared by the pages of a window so
    // that a section stays collapsed while the user pages; each page has its own otherwise.
    void setSectionMemory(std::shared_ptr<QSet<QString>> collapsed);
    // Opens and closes the sections as the shared memory now says (a page made before the
    // user changed a section, turned to).
    void applySectionMemory();
    // The section headers, in order.
    QList<QWidget*> keyboardTargets() const override;

    void prepareForReuse() override;
    // Keeps the section headers scrolling away with the rows (top inset follows the offset
    // up to 44).
    void scrollViewDidScroll(QPointF offset);

    // TableViewDataSource
    int numberOfSections(TableView* table) override;
    int numberOfRowsInSection(TableView* table, int section) override;
    double heightForRow(TableView* table, int section, int row) override;
    double heightForHeaderInSection(TableView* table, int section) override;
    QWidget* viewForHeaderInSection(TableView* table, int section) override;
    TableViewCell* cellForRow(TableView* table, int section, int row) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void layoutChanged(bool wide) override;
    // What a header without its picture holds below the summary (the privacy line).
    virtual int wideHeaderExtra() const { return 0; }
    // Gives the header its height for the current layout and measures the table again.
    void updateHeaderHeight();

    // Replaces the shown sections with the model's, and takes its GPS dictionary for the map
    // row when it has one.
    void setModel(const PageModel& model);
    void setAddress(const QString& address) { m_address = address; }
    // Shows the current address in the map row when the table shows that row.
    void refreshMapRow();
    bool isGpsSection(int section) const;
    // The GPS section of a located photo starts with the map row.
    bool hasMapRow(int section) const;

private:
    TableView* m_tableView = nullptr;
    ImageExifHeaderView* m_headerView = nullptr;
    bool m_showMap = true;
    QList<SectionValue> m_dataList;
    QList<QList<QPair<QString, QString>>> m_rowTexts;
    std::optional<QVariantMap> m_gpsInfo;
    std::optional<QString> m_address;
    std::shared_ptr<QSet<QString>> m_collapsed = std::make_shared<QSet<QString>>();
};
