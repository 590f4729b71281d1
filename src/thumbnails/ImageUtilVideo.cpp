#include "thumbnails/ImageUtil.h"

#include "platform/AVAsset.h"
#include "platform/AVAssetImageGenerator.h"
#include "thumbnails/ImageCacheManager.h"

namespace ImageUtil {

QImage getImageFromVideoURL(const QUrl& url) {
    return getImageFromVideoURL(url, ImageCacheManager::imageSizeWith(2));
}

QImage getImageFromVideoURL(const QUrl& url, const QSizeF& maximumSize, ReadError* error) {
    const std::shared_ptr<AVAsset> asset = AVAsset::assetWithURL(url);
    // Time zero: the first frame. The generator opens the file itself, so the asset's own
    // metadata is not read for this. Upright, as the page's frame size reads and the player
    // shows it.
    AVAssetImageGenerator generator(asset);
    generator.setMaximumSize(maximumSize);
    generator.setAppliesPreferredTrackTransform(true);
    return generator.copyCGImageAtTime(CMTime::make(0, 1), nullptr, error);
}

} // namespace ImageUtil
