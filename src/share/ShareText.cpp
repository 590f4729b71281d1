/*
 * Fills the localized title anew on each call; a link of nothing but whitespace counts as empty.
 */
#include "share/ShareText.h"

#include "format/Localizer.h"

namespace ShareText {

QString text(const QString& storePageLink) {
    if (storePageLink.trimmed().isEmpty())
        return {};
    return Localizer::text(QStringLiteral("ShareTitle"))
        .arg(Localizer::text(QStringLiteral("Lumivant")), storePageLink.trimmed());
}

} // namespace ShareText
