/*
 * Turns arguments into items with one file provider each: fileURL() decides what an argument
 * means, and fromArguments() drops those that give an invalid URL.
 */
#include "input/InputItem.h"

#include "input/FileItemProvider.h"
#include "input/LocalPath.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

QUrl InputItem::fileURL(const QString& argument) {
    // A relative file whose own name starts with "file:" has to be given as "./file:..." to be
    // taken as a path.
    if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(argument);
        if (!url.isLocalFile())
            return {};
        // Percent escapes of a name that is not UTF-8 decode to replacement characters: go
        // by the bytes instead.
        if (url.host().isEmpty() && url.toLocalFile().contains(QChar::ReplacementCharacter))
            return QUrl::fromLocalFile(LocalPath::fromBytes(
                QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1())));
        return url;
    }
    // An empty name would otherwise resolve to the working directory itself.
    if (argument.isEmpty())
        return {};
    // Existence is not checked: "a.jpg" given in /pics becomes the URL of /pics/a.jpg either way.
    return QUrl::fromLocalFile(QFileInfo(QDir::current(), argument).absoluteFilePath());
}

QList<InputItem> InputItem::fromArguments(const QStringList& arguments) {
    QList<InputItem> items;
    for (const QString& argument : arguments) {
        const QUrl url = fileURL(argument);
        if (!url.isValid())
            continue;
        InputItem item;
        item.attachments.append(std::make_shared<FileItemProvider>(url));
        items.append(item);
    }
    return items;
}
