#pragma once

#include <QDateTime>
#include <QString>

// A file of the user's picture and video library that matches a shown item by base name.
struct LibraryAsset {
    QString localIdentifier; // the file's path
    QString filename;        // its stored file name
    QDateTime creationDate;

    friend bool operator==(const LibraryAsset&, const LibraryAsset&) = default;
};
