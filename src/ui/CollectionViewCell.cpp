#include "ui/CollectionViewCell.h"

#include "format/DebugLog.h"
#include "format/Localizer.h"
#include "location/AddressText.h"
#include "location/Geocoder.h"
#include "location/NetworkPolicy.h"
#include "page/PageLoader.h"
#include "settings/SettingInstance.h"

CollectionViewCell::CollectionViewCell(const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent), m_reuseIdentifier(reuseIdentifier) {}

void CollectionViewCell::setLoaded(bool loaded) {
    m_loaded = loaded;
    if (loaded)
        emit this->loaded();
}

QRect CollectionViewCell::readableColumn(const QRect& area) {
    if (area.width() <= kReadableWidth)
        return area;
    return QRect(area.left() + (area.width() - kReadableWidth) / 2, area.top(), kReadableWidth,
                 area.height());
}

QString CollectionViewCell::readErrorMessage(ReadError error) {
    if (error == ReadError::None)
        return {};
    return Localizer::text(QStringLiteral("CannotRead")).arg(ReadErrors::text(error));
}

PageLoader& CollectionViewCell::pageLoader() const {
    return m_loader ? *m_loader : PageLoader::shared();
}

bool CollectionViewCell::requestOnlineAddress(const Coordinate& coordinate,
                                              std::function<void(const QString&)> apply) {
    const SettingInstance& settings = SettingInstance::sharedSingleton();
    if (!NetworkPolicy::allowsOnlineGeocoder(settings))
        return false;
    // One geocoder per page, kept for the page's life.
    if (!m_geocoder)
        m_geocoder = new Geocoder(settings, this);
    const qint64 requestIndex = m_index;
    QPointer<CollectionViewCell> self(this);
    m_geocoder->reverseGeocodeLocation(
        coordinate,
        [self, requestIndex, apply](const QList<Placemark>& placemarks, const QString& error) {
            if (!self || self->index() != requestIndex)
                return; // the page shows another item by now
            qCDebug(lumivantDebug, "address error----:%s", qUtf8Printable(error));
            apply(AddressText::addressFormater(
                placemarks.isEmpty() ? std::nullopt
                                     : std::optional(placemarks.first().addressDictionary)));
        });
    return true;
}
