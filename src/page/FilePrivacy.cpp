#include "page/FilePrivacy.h"

#include "page/ImagePageBuilder.h"
#include "page/VideoPageBuilder.h"

namespace FilePrivacy {

QList<PrivacyFinding> findings(const QString& path, bool isVideo, ReadError* error) {
    PageRequest request;
    request.url = QUrl::fromLocalFile(path);
    request.kind = isVideo ? PageModel::Kind::Video : PageModel::Kind::Image;
    request.withPicture = false;
    request.privacy = true;
    // The file alone: an XMP sidecar beside it does not go where the file goes.
    request.sidecar = false;
    const PageModel model =
        isVideo ? VideoPageBuilder::build(request).model : ImagePageBuilder::build(request).model;
    *error = model.error;
    return model.findings.value_or(QList<PrivacyFinding>());
}

} // namespace FilePrivacy
