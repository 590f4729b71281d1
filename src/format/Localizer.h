#pragma once

#include <QString>

class QCoreApplication;

// Every text the user sees is a key looked up in the "Localizable" translation context.
// English is the base table; the user's language, when we ship it, is layered on top.
// A key without a text shows the key itself.
namespace Localizer {

// Installs the base English table and the table of the user's UI language (or of
// `language`, e.g. "de", when given). Call once after the application object exists.
void install(const QString& language = QString());

// The localized text of a key; the key itself when no table has a text for it.
QString text(const QString& key);

// The localized text of a key; `english` when no table has a text for it (for texts that
// must read well before the tables are installed).
QString text(const QString& key, const char* english);

// The language of the installed table ("de"); "en" before install() or when the user's
// language has no table.
QString language();

// A readable form of a metadata value, as the metadata reader makes it in English ("Spot",
// "Continuous"), in the installed language: from our own table where it has the text, else
// from the reader library's own translations (its gettext catalog "exiv2"), else as it is.
QString valueText(const QString& english);

} // namespace Localizer
