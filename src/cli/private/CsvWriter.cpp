#include "cli/private/CsvWriter.h"

#include <QRegularExpression>

namespace CsvWriter {

namespace {

// Spreadsheets run a cell that starts with =, +, - or @ (or a tab or carriage return, which
// some skip before one) as a formula: a file name or a metadata text could make them fetch
// a URL or run a command. A number (-3.5, +1e3) is a number, not a formula.
bool startsLikeAFormula(const QString& text) {
    if (text.isEmpty())
        return false;
    const char16_t first = text.front().unicode();
    if (first != u'=' && first != u'+' && first != u'-' && first != u'@' && first != u'\t' &&
        first != u'\r')
        return false;
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    return !number.match(text).hasMatch();
}

} // namespace

QString field(const QString& text) {
    // The apostrophe makes the cell text where it is shown; it is part of the value.
    const QString cell = startsLikeAFormula(text) ? QLatin1Char('\'') + text : text;
    const bool quoted = cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"')) ||
                        cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r'));
    if (!quoted)
        return cell;
    QString doubled = cell;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QByteArray row(const QStringList& fields) {
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        line += field(fields.at(i));
    }
    return line.toUtf8() + "\r\n";
}

} // namespace CsvWriter
