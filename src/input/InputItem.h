#pragma once

#include "input/ItemProvider.h"

#include <QList>
#include <QStringList>

#include <memory>

// One item handed to the window, with its attachments in order.
struct InputItem {
    QList<std::shared_ptr<ItemProvider>> attachments;

    // One item per argument: a path or a file:// URL, each with its file as the attachment.
    static QList<InputItem> fromArguments(const QStringList& arguments);
    // The local file URL of an argument (a path, relative to the working directory, or a
    // file:// URL); invalid for anything else.
    static QUrl fileURL(const QString& argument);
};
