/*
 * Reads the main group of a desktop entry file into a map and looks up texts in it by locale.
 * read() stores values with their escapes still in place; localized() undoes them through
 * unescape() for the one value it picks, so code that takes a value straight from the map has to
 * do that itself.
 */
#include "format/DesktopEntry.h"

#include <QFile>
#include <QLocale>

namespace DesktopEntry {

QMap<QString, QString> read(const QString& path) {
    QMap<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || file.size() > 1024 * 1024)
        return keys;
    bool inGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Any other group header switches collecting off again, so keys of later groups do not
            // mix in.
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Splits at the first equals sign: "Exec=env A=1 app" gives "Exec" and "env A=1 app".
        // Lines without a key are skipped, and a repeated key keeps its last value.
        if (inGroup && equals > 0)
            keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return keys;
}

QString unescape(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end has nothing to escape and is kept.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out.append(c);
            continue;
        }
        // Takes both characters at once, so an escaped backslash followed by "s" gives a backslash
        // and an "s", not a space.
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's':
            out.append(QLatin1Char(' '));
            break;
        case 'n':
            out.append(QLatin1Char('\n'));
            break;
        case 't':
            out.append(QLatin1Char('\t'));
            break;
        case 'r':
            out.append(QLatin1Char('\r'));
            break;
        case '\\':
            out.append(QLatin1Char('\\'));
            break;
        default:
            out.append(QLatin1Char('\\')).append(next);
            break; // for the Exec quoting
        }
    }
    return out;
}

QString localized(const QMap<QString, QString>& keys, const QString& key) {
    const QLocale locale;
    const QString full = locale.name();                            // de_DE
    const QString language = full.section(QLatin1Char('_'), 0, 0); // de
    const auto bracketed = [&key](const QString& tag) {
        return key + QLatin1Char('[') + tag + QLatin1Char(']');
    };
    // Goes from the most specific to the plain key; the first one present wins, even when its
    // value is empty.
    for (const QString& candidate : {bracketed(full), bracketed(language), key}) {
        if (keys.contains(candidate))
            return unescape(keys.value(candidate));
    }
    return {};
}

} // namespace DesktopEntry
