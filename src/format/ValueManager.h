#pragma once

#include "format/CodeTable.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Turns raw metadata values into the short texts a page shows.
//
// Image values pass two stages: parseValue() when a row is built (a coded number becomes its
// word, a plain number goes through the number pattern "##.######"), and formatForKey() when
// the row is shown (units, exposure times, joined lists). Everything but the code table is
// stateless, and the table is only read after creation, so every member may be called from
// any thread.
class ValueManager {
public:
    // The shared instance; the first call loads the bundled code table (thread-safe).
    static const ValueManager& shareInstance();

    explicit ValueManager(CodeTable table);

    // Stage 1: a code-table entry, the number pattern's text of a number, or the raw value.
    QVariant parseValue(const QVariantMap& dict, const QString& key) const;
    // The same for the value a dictionary holds under `key`, when the caller has it already.
    QVariant parseValue(const QString& key, const QVariant& value) const;
    // Stage 2: the display text of a row's value.
    QString formatForKey(const QString& key, const QVariant& value) const;

    const CodeTable& codeTable() const { return m_table; }

    // "1/250s", "2s" or "-".
    static QString exposureTime(const QVariant& value);
    // The text with every "{" and "}" removed: "{Exif}" gives "Exif".
    static QString getName(const QString& text);
    // A property key constant as plain text (the same text).
    static QString stringForKey(const QString& key) { return key; }
    // "1023 B", "12 KB", "2.5 MB", "1.0 GB" (units step by 1024).
    static QString sizeStringWithBytes(qint64 bytes);
    // Decimal degrees as text in, "37° 19′ 54.480″" out.
    static QString stringWithCoordinateString(const QString& degrees);
    // The number pattern "##.######" with at most six integer digits: 0.5 gives ".5",
    // 2.0 gives "2", 1234567 gives "234567". Always "." as the decimal separator.
    static QString numberText(double value);

    // Dates in the user's locale, calendar and time zone.
    static QString dateTextWithDate(const QDateTime& date);  // yyyy:MM:dd HH:mm:ss
    static QString dateTextWithDate3(const QDateTime& date); // yyyy-MM-dd'T'HH:mm:ssZ
    // Parses yyyy-MM-dd'T'HH:mm:ssZ; an invalid QDateTime when the text does not match.
    static QDateTime dateWithString2(const QString& text);

    // What "%@" prints for a value: texts unchanged, integers in decimal, reals in their
    // shortest round-trip form (0.008, 1.8, 2), booleans as 1 or 0, lists as "(a, b)",
    // maps as "{key = value; ...}", data by its size ("582 bytes") and dates in ISO 8601.
    static QString plainText(const QVariant& value);
    // The plain texts of a list's elements joined by a separator ("" for an empty list).
    static QString joinedText(const QVariant& list, const QString& separator);

private:
    static QString formattedNumber(double value); // numberText() without its cache
    CodeTable m_table;
};
