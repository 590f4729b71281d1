#pragma once

#include "metadata/Coordinate.h"

#include <QUrl>

// Opening a place in the user's map application: a "geo:" URI (RFC 5870) when an application
// is registered for that scheme, else the place on the OpenStreetMap web site in the browser.
// Opening is the user's own act (a tap on the address bar), so the place leaves the machine
// only then.
//
// Threading: `open` on the GUI thread; hasGeoHandler() and geoHandlerName() read files, on
// any thread.
namespace MapLink {

QUrl geoUri(const Coordinate& coordinate);
QUrl webUrl(const Coordinate& coordinate);

// True when a desktop application handles "geo:" URIs: the MIME associations of the user or
// the system name one.
bool hasGeoHandler();

// The name of the application that opens "geo:" URIs, as its desktop entry gives it in the
// user's language: the default the MIME associations name first, else the first one they
// associate. Empty when there is none, or when its entry cannot be read.
QString geoHandlerName();

// Opens the coordinate, as a geo: URI when `geoHandler` (what hasGeoHandler() said); returns
// the URL it opened, or an empty URL when nothing could.
QUrl open(const Coordinate& coordinate, bool geoHandler);

} // namespace MapLink
