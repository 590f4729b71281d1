#pragma once

#include "metadata/ImageProperties.h"

#include <QString>

// The capture settings a page header shows for an image: aperture, exposure time, ISO,
// focal length, camera model and capture time, as display texts.
struct CaptureSummary {
    // True when "{Exif}" has none of FNumber, FocalLength, ExposureTime, ISOSpeedRatings;
    // the four value texts are then empty and the header shows "ExifNoData" instead.
    bool noData = true;
    QString aperture;    // "f/1.8" or "-"
    QString exposure;    // "1/125s" or "-"
    QString iso;         // "ISO 100" or "-"
    QString focalLength; // "26 mm" or "-"
    QString model;       // "{TIFF}" Model, or the localized "Unknown"
    QString time;        // DateTimeOriginal, else DateTimeDigitized, as stored

    static CaptureSummary fromProperties(const ImageProperties& properties);
};
