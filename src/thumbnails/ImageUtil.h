#pragma once

#include <QImage>
#include <QUrl>

// The pictures a page shows: an image file's thumbnail and a video file's poster frame.
// Both block the calling thread while they read the file; both return a null image when
// nothing comes out. Neither caches.
namespace ImageUtil {

// Upright (orientation applied), made from the full image at reduced decoding cost (never
// from a small embedded thumbnail), longer side at most maxPixelSize.
QImage getThumbnailWithWidth(int maxPixelSize, const QUrl& url);

// The first frame of the video, within the size of level 2, without the track's rotation.
QImage getImageFromVideoURL(const QUrl& url);
// The same within `maximumSize` pixels (never larger than the stored frame).
QImage getImageFromVideoURL(const QUrl& url, const QSizeF& maximumSize);

} // namespace ImageUtil
