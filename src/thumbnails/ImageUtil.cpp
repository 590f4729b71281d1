/*
 * Makes an image file's thumbnail by opening it as an ImageSource and asking for index 0; the same
 * `error` is passed to both steps.
 */
#include "thumbnails/ImageUtil.h"

#include "platform/ImageSource.h"

namespace ImageUtil {

QImage getThumbnailWithWidth(int maxPixelSize, const QUrl& url, ReadError* error) {
    ImageSource::ThumbnailOptions options;
    options.createThumbnailWithTransform = true;
    options.createThumbnailFromImageAlways = true;
    options.thumbnailMaxPixelSize = maxPixelSize;
    const std::unique_ptr<ImageSource> source = ImageSource::createWithURL(url, error);
    if (!source)
        return {};
    return source->createThumbnailAtIndex(0, options, error);
}

} // namespace ImageUtil
