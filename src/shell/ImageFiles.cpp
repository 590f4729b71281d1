// Scaffolding: replaced by the image reader integration.
#include "ImageFiles.h"

namespace ImageFiles {
FileReport report(const QString&) { return {QStringLiteral("image reading is not built yet"), {}, {}}; }
bool properties(const QString&, ImageProperties*, QString* error)
{
    *error = QStringLiteral("image reading is not built yet");
    return false;
}
QString copyText(const QString&) { return {}; }
QImage thumbnail(const QString&, int, QString* error)
{
    *error = QStringLiteral("image reading is not built yet");
    return {};
}
} // namespace ImageFiles
