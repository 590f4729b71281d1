#pragma once

#include "Coordinate.h"
#include "TableViewCell.h"

#include <QVariantMap>

#include <optional>

class ColorView;
class MapTableViewCellDelegate;
class PictureView;
class QLabel;
class QPushButton;

// The first row of a located item: the place's picture with the address bar across its
// bottom. A tap on the bar reports the coordinate.
class MapTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 200;

    explicit MapTableViewCell(const QString& reuseIdentifier = QStringLiteral("MapCell"),
                              QWidget* parent = nullptr);

    // Takes "Latitude" and "Longitude" (signed degrees; 0 for a missing one).
    void reloadGPS(const std::optional<QVariantMap>& gps);
    Coordinate coordinate() const { return m_coordinate; }

    QLabel* addressLabel() const { return m_addressLabel; }
    PictureView* mapView() const { return m_mapView; }
    QPushButton* mapButton() const { return m_mapButton; }
    void setDelegate(MapTableViewCellDelegate* delegate) { m_delegate = delegate; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void mapAction();

    Coordinate m_coordinate;
    bool m_hasPlace = false;
    MapTableViewCellDelegate* m_delegate = nullptr;
    QLabel* m_addressLabel = nullptr;
    ColorView* m_bgView = nullptr;
    PictureView* m_mapView = nullptr;
    QPushButton* m_mapButton = nullptr;
    QLabel* m_arrowImageView = nullptr;
};
