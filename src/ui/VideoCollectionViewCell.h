#pragma once

#include "metadata/Coordinate.h"
#include "metadata/SectionValue.h"
#include "page/PageModel.h"
#include "ui/CollectionViewCell.h"
#include "ui/ImageExifHeaderViewDelegate.h"
#include "ui/MapTableViewCellDelegate.h"
#include "ui/TableViewDataSource.h"

#include <QList>

#include <optional>

class ExifCollectionViewCellDelegate;
class TableView;
class VideoExifHeaderView;

// The video page: the video header above one section of rows; a located video's first row
// is the map row.
class VideoCollectionViewCell : public CollectionViewCell,
                                public TableViewDataSource,
                                public ImageExifHeaderViewDelegate,
                                public MapTableViewCellDelegate {
    Q_OBJECT
public:
    static constexpr int kMapRowHeight = 200;

    explicit VideoCollectionViewCell(const QString& reuseIdentifier = QStringLiteral("VideoCellID"),
                                     QWidget* parent = nullptr);

    void setDelegate(ExifCollectionViewCellDelegate* delegate) { m_delegate = delegate; }
    ExifCollectionViewCellDelegate* delegate() const { return m_delegate; }
    TableView* tableview() const { return m_tableview; }
    VideoExifHeaderView* headerView() const { return m_headerView; }
    const QList<SectionValue>& dataList() const { return m_dataList; }
    const PageModel& model() const { return m_model; }
    const std::optional<QString>& address() const { return m_address; }
    bool showMap() const { return m_showMap; }

    // Shows a video whose model has been built.
    void displayModel(const PageModel& model);
    void updateCoordinate(const Coordinate& coordinate);
    // The street-level address from the online geocoder, when the user chose one; the page
    // shows the model's address meanwhile (and when none was chosen).
    void requestAddress(const Coordinate& coordinate);

    void prepareForReuse() override;
    // The play button, while there is something to play.
    QList<QWidget*> keyboardTargets() const override;
    // Keeps the section headers scrolling away with the rows (top inset follows the offset
    // up to 44).
    void scrollViewDidScroll(QPointF offset);

    // TableViewDataSource
    int numberOfRowsInSection(TableView* table, int section) override;
    double heightForRow(TableView* table, int section, int row) override;
    TableViewCell* cellForRow(TableView* table, int section, int row) override;

    // ImageExifHeaderViewDelegate
    void headerViewPlayer(QWidget* header) override;
    void headerViewRevertAction(QWidget* header) override;
    // MapTableViewCellDelegate
    void mapTableViewCellLocation(MapTableViewCell* cell, const Coordinate& location) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool isMapRow(int row) const;

    TableView* m_tableview = nullptr;
    VideoExifHeaderView* m_headerView = nullptr;
    QList<SectionValue> m_dataList;
    bool m_showMap = true;
    ExifCollectionViewCellDelegate* m_delegate = nullptr;
    std::optional<QString> m_address;
    PageModel m_model;
};
