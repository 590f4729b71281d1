#pragma once

#include "platform/ReadError.h"

#include <QImage>
#include <QSizeF>
#include <QUrl>

// The pictures a page shows: an image file's thumbnail and a video file's poster frame.
// Both block the calling thread while they read the file; both return a null image when
// nothing comes out. Neither caches.
namespace ImageUtil {

// Upright (orientation applied), made from the full image at reduced decoding cost (never
// from a small embedded thumbnail), longer side at most maxPixelSize. `error`, when given,
// says why nothing came out.
QImage getThumbnailWithWidth(int maxPixelSize, const QUrl& url, ReadError* error = nullptr);

// The first frame of the video, upright (the track's rotation applied), within the size of
// level 2 on the primary screen. Call it on the GUI thread (it asks the screen); elsewhere give the
// size.
QImage getImageFromVideoURL(const QUrl& url);
// The same within `maximumSize` pixels (never larger than the stored frame); `error`, when
// given, says why nothing came out. Linked from lumivant_posters.
QImage getImageFromVideoURL(const QUrl& url, const QSizeF& maximumSize, ReadError* error = nullptr);

} // namespace ImageUtil
