/*
 * Fills in a located model's address from its coordinate, using the offline geocoder.
 */
#include "page/private/PageAddress.h"

#include "location/AddressText.h"
#include "location/OfflineGeocoder.h"

namespace PageAddress {

void lookUp(PageModel& model) {
    if (!model.located)
        return;
    // When no placemark is found, the address stays as it was.
    const std::optional<Placemark> placemark =
        OfflineGeocoder::reverseGeocode(model.coordinate, AddressText::userLanguage());
    if (placemark)
        model.address = AddressText::addressFormater(placemark->addressDictionary);
}

} // namespace PageAddress
