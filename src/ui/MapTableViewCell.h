#pragma once

#include "metadata/Coordinate.h"
#include "ui/TableViewCell.h"

#include <QPointer>
#include <QVariantMap>

#include <optional>

class ActivityIndicatorView;
class ColorView;
class MapSnapshotter;
class OfflineMapData;
class PictureView;
class QLabel;
class QPushButton;
class QTimer;
class SettingInstance;

// The first row of a located item: the place's map picture with a pin, and the address bar
// across its bottom. Pictures are rendered off the GUI thread and kept in the shared image
// cache under a key of the coordinate, map type, width and appearance, so the same place
// shows again at once. A tap on the bar reports the coordinate and opens it in the user's map
// application (a geo: URI; the browser when no application takes those).
class MapTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 200;

    explicit MapTableViewCell(const QString& reuseIdentifier = QStringLiteral("MapCell"),
                              QWidget* parent = nullptr);
    ~MapTableViewCell() override;

    // Takes "Latitude" and "Longitude" (signed degrees; 0 for a missing one) and shows the
    // map of that coordinate.
    void reloadGPS(const std::optional<QVariantMap>& gps);
    Coordinate coordinate() const { return m_coordinate; }

    // The cache key of a coordinate's picture: "%f %f %d %.0f %d" of latitude, longitude, map
    // type, width in points and the dark flag.
    static QString getMapImageKey(const Coordinate& coordinate, double width, int mapType,
                                  bool dark);

    // The settings the row renders with (the user's by default); tests hand in their own.
    void setSettings(const SettingInstance* settings) { m_settings = settings; }
    // The offline map to fall back on (the installed one by default).
    void setOfflineData(const OfflineMapData* land) { m_land = land; }

    QLabel* addressLabel() const { return m_addressLabel; }
    // The address in the bar: shortened with "…" when it does not fit, whole in the tooltip,
    // which also says what a click opens (the map application by its name, or the web site).
    void setAddress(const QString& address);
    QString address() const { return m_address; }
    PictureView* mapView() const { return m_mapView; }
    QPushButton* mapButton() const { return m_mapButton; }
    ActivityIndicatorView* indicatorView() const { return m_indicatorView; }
    // The key of the picture shown or being rendered; empty before the first render.
    QString currentKey() const { return m_key; }

signals:
    // The address bar was clicked: the row opens the place (see above).
    void locationClicked(const Coordinate& location);
    // Nothing could open the place (no map application and no browser): the message says so.
    void openFailed(const QString& message);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void loadMap();
    void showAddress();
    void mapAction();
    // Finds what a click on the bar opens, for the tooltip.
    void findOpener();

    Coordinate m_coordinate;
    bool m_hasPlace = false;
    bool m_reloaded = false;
    QString m_key;
    const SettingInstance* m_settings = nullptr;
    const OfflineMapData* m_land = nullptr;
    QLabel* m_addressLabel = nullptr;
    ColorView* m_bgView = nullptr;
    PictureView* m_mapView = nullptr;
    QPushButton* m_mapButton = nullptr;
    QLabel* m_arrowImageView = nullptr;
    ActivityIndicatorView* m_indicatorView = nullptr;
    QTimer* m_resizeTimer = nullptr;
    QString m_address;
    QString m_opens; // what a click opens, as the tooltip says it; empty until known
    quint64 m_opensTicket = 0;
};
