#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Camera RAW files through LibRaw: the capture settings, the camera, the date, the pixel
// size, the orientation and the GPS position it finds, for formats Exiv2 cannot walk (Canon
// CR3 with Exiv2 0.27), and the largest embedded preview. LibRaw reads the file itself with
// ordinary reads. Each call uses its own LibRaw instance: safe from any thread.
class LibRawReader {
public:
    struct Info {
        bool valid = false; // LibRaw knows the file and found a camera or a size
        qint64 width = 0;   // of the developed picture, before the orientation
        qint64 height = 0;
        int orientation = 0; // Exif value, 0 when unknown
        QVariantMap groups;  // "{TIFF}", "{Exif}", "{GPS}"
    };
    static Info read(const QString& path);

    struct Preview {
        QByteArray encoded; // a JPEG, as stored
        QImage bitmap;      // or the decoded pixels, for formats that store them so
    };
    // The picture developed by LibRaw at full size (8 bits per channel, sRGB, the camera's
    // white balance), as stored (not turned); null when it cannot be, or for a sensor of
    // more than `maxPixels`. `sensor` gets the developed size even then.
    static QImage develop(const QString& path, qint64 maxPixels, QSize* sensor);

    // The preview LibRaw picks (the largest it finds); empty when there is none.
    static Preview preview(const QString& path, qint64 maxPixels);
};
