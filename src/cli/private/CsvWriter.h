#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Rows of comma-separated values as RFC 4180 writes them: a field that holds a comma, a
// double quote or a line break is put in double quotes, with its quotes doubled; every row
// ends with CR LF. A field that a spreadsheet would run as a formula (one that starts with =,
// +, -, @, a tab or a carriage return, and is not a number) starts with an apostrophe, as the
// usual advice against CSV injection has it. Pure functions, safe on any thread.
namespace CsvWriter {

QString field(const QString& text);

// One row, UTF-8, CR LF at the end.
QByteArray row(const QStringList& fields);

} // namespace CsvWriter
