#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// What an encoded metadata value means, for the reader of a row: "Single" beside a Canon focus
// mode of 4, "f/5.0" beside an aperture value of 4.65625, "2.2" beside an Exif version of 2, 2,
// "18–55 mm f/3.5–5.6" beside a lens's four numbers. The row keeps the value as stored; this is
// the text shown after it.
//
// The metadata reader's own readable forms (Exiv2's print conversions, kept in the property
// dictionary's `printed` texts) are used where it has them; the forms below are only those it
// has none for. Every text is in the installed language. Stateless: safe from any thread.
namespace ReadableValue {

// Whether the reader's readable form of a field is worth keeping (enumerated fields and the
// maker notes' fields). `group` is the property group ("{Exif}"), "" for a top-level field.
bool wantsPrinted(const QString& group, const QString& key);

// The readable form of a row, or an empty text when the row reads well as it is (a text, a
// plain count, a value already in words). `groupMap` holds the row's group (references such
// as a speed's unit are read from it), `shown` is the row's text as it is shown, and `printed`
// the reader's readable form, if any.
QString text(const QString& group, const QString& key, const QVariantMap& groupMap,
             const QString& shown, const QString& printed);

// A number as people write it: at most `decimals` decimals, no trailing zeros ("9.4",
// "50", "0.5").
QString rounded(double value, int decimals);

} // namespace ReadableValue
