#pragma once

#include <QJsonObject>
#include <QString>

// What the command line prints for one file.
struct FileReport {
    QString error;    // empty when the file was read
    QString text;     // --print
    QJsonObject json; // --json

    bool ok() const { return error.isEmpty(); }
};
