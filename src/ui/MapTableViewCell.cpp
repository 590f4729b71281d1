#include "MapTableViewCell.h"

#include "ColorView.h"
#include "ImageAssets.h"
#include "MapTableViewCellDelegate.h"
#include "Palette.h"
#include "PictureView.h"
#include "TextMeasure.h"
#include "ValueManager.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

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

    m_mapButton = new QPushButton(m_bgView);
    m_mapButton->setFlat(true);
    m_mapButton->setFocusPolicy(Qt::NoFocus);
    m_mapButton->setCursor(Qt::PointingHandCursor);
    m_mapButton->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; border: none; }"));
    connect(m_mapButton, &QPushButton::clicked, this, &MapTableViewCell::mapAction);

    m_arrowImageView = new QLabel(m_bgView);
    m_arrowImageView->setAlignment(Qt::AlignCenter);
    m_arrowImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_arrowImageView->setPixmap(ImageAssets::imageNamed(QStringLiteral("arrow"), {12, 18}, 2));
}

void MapTableViewCell::reloadGPS(const std::optional<QVariantMap>& gps) {
    m_hasPlace = gps.has_value();
    m_arrowImageView->setVisible(m_hasPlace);
    m_mapView->setVisible(m_hasPlace);
    m_coordinate.latitude = gps ? gps->value(QStringLiteral("Latitude")).toDouble() : 0;
    m_coordinate.longitude = gps ? gps->value(QStringLiteral("Longitude")).toDouble() : 0;
    update();
}

void MapTableViewCell::mapAction() {
    if (m_delegate)
        m_delegate->mapTableViewCellLocation(this, m_coordinate);
}

void MapTableViewCell::resizeEvent(QResizeEvent*) {
    const int w = width();
    const int h = height();
    m_mapView->setGeometry(0, 0, w, h);
    m_addressLabel->setGeometry(15, h - 40, std::max(0, w - 35), 40);
    m_bgView->setGeometry(0, h - 40, w, 40);
    m_mapButton->setGeometry(0, 0, w, 40);
    m_arrowImageView->setGeometry(w - 25, 0, 20, 40);
}

void MapTableViewCell::paintEvent(QPaintEvent*) {
    // Until a map picture is drawn for the place, the row shows a quiet backdrop with a pin
    // and the coordinate, so the row reads as the place of the item rather than a hole.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = Palette::isDark();
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, dark ? QColor(44, 48, 54) : QColor(226, 232, 238));
    fill.setColorAt(1, dark ? QColor(30, 32, 36) : QColor(206, 214, 222));
    painter.fillRect(rect(), fill);
    if (!m_hasPlace)
        return;
    const double cx = width() / 2.0;
    const double tip = (height() - 40) / 2.0 + 14;
    QPainterPath pin;
    pin.moveTo(cx, tip);
    pin.cubicTo(cx - 4, tip - 10, cx - 13, tip - 16, cx - 13, tip - 27);
    pin.arcTo(QRectF(cx - 13, tip - 40, 26, 26), 180, -180);
    pin.cubicTo(cx + 13, tip - 16, cx + 4, tip - 10, cx, tip);
    painter.fillPath(pin, QColor(230, 60, 50));
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(cx, tip - 27), 5, 5);
    painter.setPen(dark ? QColor(200, 200, 205) : QColor(70, 74, 80));
    painter.setFont(TextMeasure::systemFont(13));
    const QString latitude = ValueManager::stringWithCoordinateString(
        QString::number(std::abs(m_coordinate.latitude), 'f', 6));
    const QString longitude = ValueManager::stringWithCoordinateString(
        QString::number(std::abs(m_coordinate.longitude), 'f', 6));
    const QString text =
        QStringLiteral("%1 %2   %3 %4")
            .arg(latitude, m_coordinate.latitude < 0 ? QStringLiteral("S") : QStringLiteral("N"),
                 longitude, m_coordinate.longitude < 0 ? QStringLiteral("W") : QStringLiteral("E"));
    painter.drawText(QRectF(0, tip + 8, width(), 20), Qt::AlignHCenter | Qt::AlignTop, text);
}
