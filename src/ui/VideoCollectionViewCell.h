#pragma once

#include "metadata/Coordinate.h"
#include "metadata/SectionValue.h"
#include "page/PageModel.h"
#include "ui/CollectionViewCell.h"
#include "ui/TableViewDataSource.h"

#include <QList>

#include <optional>

class TableView;
class VideoExifHeaderView;

// The video page: the video header above one section of rows; a located video's first row
// is the map row.
class VideoCollectionViewCell : public CollectionViewCell, public TableViewDataSource {
    Q_OBJECT
public:
    static constexpr int kMapRowHeight = 200;

    explicit VideoCollectionViewCell(const QString& reuseIdentifier = QStringLiteral("VideoCellID"),
                                     QWidget* parent = nullptr);

    TableView* tableview() const { return m_tableview; }
    VideoExifHeaderView* headerView() const { return m_headerView; }
    const QList<SectionValue>& dataList() const { return m_dataList; }
    const PageModel& model() const { return m_model; }
    const std::optional<QString>& address() const { return m_address; }
    bool showMap() const { return m_showMap; }

    // Shows a video whose model has been built.
    void displayModel(const PageModel& model);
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

signals:
    // The play button was pressed on a file that read as a movie or audio file: what the
    // player needs, from the page's model (nothing is read again).
    void playRequested(const QUrl& url, const PlayerMedia& media);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void layoutChanged(bool wide) override;
    // What a header without its picture holds below the summary (the privacy line).
    virtual int wideHeaderExtra() const { return 0; }
    // Gives the header its height for the current layout and measures the table again.
    void updateHeaderHeight();
    // Shows the play button of the current layout while there is something to play.
    void updatePlayButtons();

private:
    bool isMapRow(int row) const;
    void play();

    TableView* m_tableview = nullptr;
    VideoExifHeaderView* m_headerView = nullptr;
    QList<SectionValue> m_dataList;
    bool m_showMap = true;
    std::optional<QString> m_address;
    PageModel m_model;
};
