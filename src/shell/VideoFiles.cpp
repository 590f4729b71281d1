// Scaffolding: replaced by the audiovisual integration.
#include "VideoFiles.h"

namespace VideoFiles {
FileReport report(const QString&) { return {QStringLiteral("video reading is not built yet"), {}, {}}; }
QImage poster(const QString&, QString* error)
{
    *error = QStringLiteral("video reading is not built yet");
    return {};
}
} // namespace VideoFiles
