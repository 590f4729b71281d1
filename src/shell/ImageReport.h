#pragma once

#include "CaptureSummary.h"
#include "Coordinate.h"
#include "ImageProperties.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// What an image page shows, computed without a display: the name, the size line, the
// capture summary, the location and every section with its rows as display texts.
struct ImageReport {
    struct Row {
        QString key;
        QString title; // localized
        QString value; // as displayed
    };
    struct Section {
        QString title;        // as stored in the model, e.g. "{Exif}" or the Common title
        QString displayTitle; // braces removed, localized
        QList<Row> rows;
    };

    QString file;
    QString name;
    QString sizeText;
    CaptureSummary summary;
    Coordinate coordinate;
    bool coordinateValid = false;
    QList<Section> sections;

    // `name` is the display name; `fileSize` the byte count of the file (0 when unknown).
    static ImageReport build(const ImageProperties& properties, const QString& file,
                             const QString& name, qint64 fileSize);

    QString toText() const;
    QJsonObject toJson() const;
};
