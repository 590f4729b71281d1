#include "ui/MapTableViewCell.h"

#include "format/DebugLog.h"
#include "format/Localizer.h"
#include "location/MapLink.h"
#include "location/MapSnapshotter.h"
#include "settings/SettingInstance.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/ImageAssets.h"
#include "ui/ImageMemoryCache.h"
#include "ui/Palette.h"
#include "ui/TextMeasure.h"
#include "ui/private/ColorView.h"
#include "ui/private/HeaderButtons.h"
#include "ui/private/PictureView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>

MapTableViewCell::MapTableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(reuseIdentifier, parent) {
    setShowsSeparator(false);
    m_mapView = new PictureView(this);
    m_mapView->setAttribute(Qt::WA_TransparentForMouseEvents);

    QColor barColor(0, 0, 0);
    barColor.setAlphaF(0.3f);
    m_bgView = new ColorView(barColor, this);

    m_addressLabel = new QLabel(this);
    m_addressLabel->setFont(TextMeasure::systemFont(14, true));
    Palette::setTextColor(m_addressLabel, Qt::white);
    m_addressLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* mapButton = new FlatButton(m_bgView);
    HeaderButtons::makeKeyboardReachable(mapButton, 0);
    m_mapButton = mapButton;
    m_mapButton->setAccessibleName(Localizer::text(QStringLiteral("OpenInMaps")));
    m_mapButton->setCursor(Qt::PointingHandCursor);
    m_mapButton->setToolTip(Localizer::text(QStringLiteral("OpenInMaps")));
    connect(m_mapButton, &QPushButton::clicked, this, &MapTableViewCell::mapAction);

    m_arrowImageView = new QLabel(m_bgView);
    m_arrowImageView->setAlignment(Qt::AlignCenter);
    m_arrowImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_arrowImageView->setPixmap(ImageAssets::imageNamed(QStringLiteral("arrow"), {12, 18}, 2));

    m_indicatorView = new ActivityIndicatorView(m_mapView);

    m_resizeTimer = new QTimer(this);
    m_resizeTimer->setSingleShot(true);
    m_resizeTimer->setInterval(150);
    connect(m_resizeTimer, &QTimer::timeout, this, &MapTableViewCell::loadMap);
}

MapTableViewCell::~MapTableViewCell() {
    qCDebug(lumivantDebug) << "dealloc mapc------";
}

QString MapTableViewCell::getMapImageKey(const Coordinate& c, double width, int mapType,
                                         bool dark) {
    return QString::asprintf("%f %f %d %.0f %d", c.latitude, c.longitude, mapType, width,
                             dark ? 1 : 0);
}

void MapTableViewCell::reloadGPS(const std::optional<QVariantMap>& gps) {
    m_hasPlace = gps.has_value();
    m_arrowImageView->setVisible(m_hasPlace);
    m_mapView->setVisible(m_hasPlace);
    m_coordinate.latitude = gps ? gps->value(QStringLiteral("Latitude")).toDouble() : 0;
    m_coordinate.longitude = gps ? gps->value(QStringLiteral("Longitude")).toDouble() : 0;
    m_key.clear();
    m_reloaded = true;
    loadMap();
    update();
    findOpener();
}

void MapTableViewCell::findOpener() {
    // The map application is read from the desktop's files, off the GUI thread; an answer
    // for a place the row no longer shows is dropped.
    const quint64 ticket = ++m_opensTicket;
    m_opens.clear();
    showAddress();
    if (!m_hasPlace)
        return;
    QPointer<MapTableViewCell> self(this);
    QThreadPool::globalInstance()->start([self, ticket, coordinate = m_coordinate] {
        const bool geoHandler = MapLink::hasGeoHandler();
        const QString name = geoHandler ? MapLink::geoHandlerName() : QString();
        QMetaObject::invokeMethod(
            qApp,
            [self, ticket, coordinate, geoHandler, name] {
                if (!self || ticket != self->m_opensTicket)
                    return;
                if (!geoHandler)
                    self->m_opens = Localizer::text(QStringLiteral("OpensWebSite"))
                                        .arg(MapLink::webUrl(coordinate).host());
                else if (!name.isEmpty())
                    self->m_opens = Localizer::text(QStringLiteral("OpensInApplication")).arg(name);
                self->showAddress();
            },
            Qt::QueuedConnection);
    });
}

void MapTableViewCell::loadMap() {
    // A row is handed out before the table sizes it; the picture waits for a width.
    if (!m_reloaded || width() <= 0)
        return;
    const SettingInstance& settings = m_settings ? *m_settings : SettingInstance::sharedSingleton();
    const double width = this->width();
    const bool dark = Palette::isDark();
    const int mapType = settings.mapType();
    const QString key = getMapImageKey(m_coordinate, width, mapType, dark);
    if (key == m_key)
        return;
    m_key = key;

    const QImage cached = ImageMemoryCache::sharedCache().objectForKey(key);
    if (!cached.isNull()) {
        m_indicatorView->stopAnimating();
        m_mapView->setImage(cached);
        return;
    }

    m_indicatorView->startAnimating();
    MapSnapshotOptions options;
    options.center = m_coordinate;
    options.size = QSizeF(width, kHeight);
    options.scale = devicePixelRatioF();
    options.mapType = mapType;
    options.dark = dark;
    options.pin = m_coordinate;
    m_mapView->setImage({});

    // The snapshotter belongs to the row: a row that goes away takes its render with it.
    auto* snapshotter = new MapSnapshotter(options, settings, nullptr, this);
    if (m_land)
        snapshotter->setOfflineData(m_land);
    snapshotter->start([this, snapshotter, key](const MapSnapshot& snapshot, const QString& error) {
        snapshotter->deleteLater();
        if (!error.isEmpty() || snapshot.isNull()) {
            qCDebug(lumivantDebug) << "map error----:" << error;
            if (key == m_key) {
                m_indicatorView->stopAnimating();
                m_key.clear(); // the next reload of this place tries again
            }
            return;
        }
        const QImage picture = snapshot.image();
        ImageMemoryCache::sharedCache().setObject(key, picture);
        // A picture of a place the row no longer shows only goes to the cache.
        if (key != m_key)
            return;
        m_indicatorView->stopAnimating();
        m_mapView->setImage(picture);
    });
}

void MapTableViewCell::mapAction() {
    emit locationClicked(m_coordinate);
    if (!m_hasPlace)
        return;
    // Whether a map application takes geo: URIs is read from the desktop's files, off the
    // GUI thread; the place opens even when the row has gone by then.
    QPointer<MapTableViewCell> self(this);
    QThreadPool::globalInstance()->start([self, coordinate = m_coordinate] {
        const bool geoHandler = MapLink::hasGeoHandler();
        QMetaObject::invokeMethod(
            qApp,
            [self, coordinate, geoHandler] {
                if (MapLink::open(coordinate, geoHandler).isEmpty() && self)
                    emit self->openFailed(Localizer::text(QStringLiteral("NoMapApplication")));
            },
            Qt::QueuedConnection);
    });
}

void MapTableViewCell::setAddress(const QString& address) {
    m_address = address;
    showAddress();
}

void MapTableViewCell::showAddress() {
    const QFontMetrics metrics(m_addressLabel->font());
    m_addressLabel->setText(
        metrics.elidedText(m_address, Qt::ElideRight, std::max(0, m_addressLabel->width())));
    // What a click opens: the map application by its name, or the web site.
    const QString opens =
        m_opens.isEmpty() ? Localizer::text(QStringLiteral("OpenInMaps")) : m_opens;
    m_mapButton->setToolTip(m_address.isEmpty() ? opens : m_address + QLatin1Char('\n') + opens);
}

void MapTableViewCell::resizeEvent(QResizeEvent*) {
    const int w = width();
    const int h = height();
    m_mapView->setGeometry(0, 0, w, h);
    // Clear of the arrow at the bar's end.
    m_addressLabel->setGeometry(15, h - 40, std::max(0, w - 45), 40);
    showAddress();
    m_bgView->setGeometry(0, h - 40, w, 40);
    m_mapButton->setGeometry(0, 0, w, 40);
    m_arrowImageView->setGeometry(w - 25, 0, 20, 40);
    m_indicatorView->setColor(Palette::color7());
    m_indicatorView->move((w - m_indicatorView->width()) / 2, (h - m_indicatorView->height()) / 2);
    // Another width is another picture. While a window is being resized the last picture
    // stays (scaled) and the new one is drawn once the width settles.
    if (m_key.isEmpty())
        loadMap();
    else
        m_resizeTimer->start();
}

void MapTableViewCell::changeEvent(QEvent* event) {
    TableViewCell::changeEvent(event);
    // Light and dark are different pictures.
    if (event->type() == QEvent::PaletteChange && m_hasPlace)
        loadMap();
}

void MapTableViewCell::paintEvent(QPaintEvent*) {
    // Behind the picture, while it renders or when there is none: a quiet backdrop.
    QPainter painter(this);
    const bool dark = Palette::isDark();
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, dark ? QColor(44, 48, 54) : QColor(226, 232, 238));
    fill.setColorAt(1, dark ? QColor(30, 32, 36) : QColor(206, 214, 222));
    painter.fillRect(rect(), fill);
}
