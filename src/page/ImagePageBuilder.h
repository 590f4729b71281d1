#pragma once

#include "page/PageRequest.h"

#include <QSizeF>

class ImageProperties;

// The page of an image file: reads the file once through the image reader, builds the
// metadata model with its display texts and, when asked, decodes the header's thumbnail
// from the same reading. An XMP sidecar beside the file is read too, unless the request
// says otherwise. Blocks the calling thread; safe to run on several threads at once.
class ImagePageBuilder {
public:
    // The title of the section that shows an image's XMP sidecar.
    static constexpr QLatin1String kSidecarSection{"{XMPSidecar}"};

    static PageResult build(const PageRequest& request);

    // The page of a property dictionary that was read before (or saved); `name` is the
    // display name and `fileSize` the file's byte count (0 when unknown).
    static PageModel fromProperties(const ImageProperties& properties, const QString& file,
                                    const QString& name, qint64 fileSize);

    // What an XMP packet that a movie carries gives away, read as a sidecar's would be.
    static QList<PrivacyFinding> xmpPacketFindings(const QByteArray& packet);

    // The display name of an image file: its own name, decoded from the URL.
    static QString displayName(const QUrl& url);

    // The longest side the header picture needs to cover `pictureArea` (device pixels) with
    // the image's aspect kept, and to show whole in `fitArea` (when given) without being
    // scaled up: at least `levelSide`, at most 4096 (8192 with a fit area).
    static int thumbnailSide(const QSizeF& pictureArea, double levelSide, qint64 pixelWidth,
                             qint64 pixelHeight, const QSizeF& fitArea = QSizeF());
};
