#pragma once

#include "metadata/CaptureSummary.h"
#include "metadata/Coordinate.h"
#include "metadata/ImageProperties.h"
#include "metadata/SectionValue.h"
#include "platform/ReadError.h"
#include "share/PrivacyFinding.h"

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <QUrl>
#include <QVariantMap>

#include <optional>

// One row as a page shows it: the key, its localized title, its display text and, for an
// encoded value, what it means ("4" and "Single" for a Canon focus mode).
struct PageRow {
    QString key;
    QString title;
    QString value;
    QString readable;

    // The text the row shows: "4 — Single", or the value alone.
    QString shownValue() const {
        return readable.isEmpty() ? value : value + QStringLiteral(" \u2014 ") + readable;
    }
};

// One section of rows: its title as the model names it ("{Exif}", the Common title, ...) and
// as it is shown (localized, without braces).
struct PageSection {
    QString title;
    QString displayTitle;
    QList<PageRow> rows;
};

// The sound of an audio file (a file with no pictures of its own).
struct AudioFigures {
    QString codec;      // "AAC", "MP3", "PCM 16-bit"
    int sampleRate = 0; // samples per second; 0 when unknown
    int channels = 0;
    double bitRate = 0; // bits per second; 0 when unknown
};

// The figures of a video or audio item that its header shows.
struct VideoFigures {
    double fileSize = 0; // estimated media bytes, from the tracks' data rates
    qint64 duration = 0; // whole seconds
    double fps = 0;
    QString fileSizeText;  // "2.5 MB"
    QString frameSizeText; // "1920 × 1080"; empty for an audio file
    QString durationText;  // "00:01:15"
    // An audio file's sound: its header shows the codec where a video's shows its frame
    // size, and its rows the sound where a video's show the frame rate.
    std::optional<AudioFigures> audio;
};

// What the player needs to know of a video or audio file before it plays, read with its page
// so that pressing play reads nothing.
struct PlayerMedia {
    // The stored frame size of the first video track; empty for audio.
    QSizeF frameSize;
    // How the stored frames are turned for display (quarter turns and mirrors).
    QTransform turn;
    // The cover picture of an audio file, when it has one.
    QImage cover;
    // Whether the file has sound to play.
    bool sound = false;

    bool isAudio() const { return frameSize.isEmpty(); }
    // The frame size as shown, turned.
    QSizeF displaySize() const { return turn.mapRect(QRectF(QPointF(0, 0), frameSize)).size(); }
};

// Everything a page shows for one file, with every text already made: the window fills its
// widgets from it and the command line prints it. Built off the GUI thread by
// ImagePageBuilder or VideoPageBuilder; a plain value, safe to copy between threads.
struct PageModel {
    enum class Kind { Image, Video };

    Kind kind = Kind::Image;
    QString file; // the path as given
    QUrl url;
    // Why the file could not be read; the model is then the empty page of its kind.
    ReadError error = ReadError::None;
    // What is wrong with a file whose metadata read ("Picture data missing (file cut
    // short)"): shown where the picture would be, and warned of on the command line.
    QString warning;

    // Header: the name, the size line (image) and the capture or creation time. `name` is
    // the display name the command line prints and `fileName` the file's own name, which the
    // window shows; both are the plain name ("Issue 247-1.nef").
    QString name;
    QString fileName;
    QString sizeText;
    QString timeText;
    CaptureSummary summary; // image
    VideoFigures video;     // video
    PlayerMedia player;     // video, when the file reads

    qint64 fileSize = 0; // bytes in the file on disk; the video figures carry their estimate
    qint64 pixelWidth = 0;
    qint64 pixelHeight = 0;

    // The metadata model's nodes (image: the sections; video: the rows of its one section),
    // and their display texts in the same order.
    QList<SectionValue> nodes;
    QList<PageSection> sections;

    // Where the item was made: the coordinate, whether it counts as a location, and the
    // dictionary the map row is handed ("Latitude" and "Longitude" in signed degrees).
    Coordinate coordinate{0, -1.0};
    bool located = false;
    std::optional<QVariantMap> mapLocation;
    // The address of a located item from the bundled places ("Place, Region, Country");
    // empty when it is not located or no place was found.
    QString address;

    // The image's property dictionary (empty for videos): the copied text is made from it.
    ImageProperties properties;
    // The XMP sidecar beside an image ("IMG_1234.xmp"), when one was read: its path and its
    // property dictionary. Its rows are the last section of the page; its findings are among
    // the file's, marked as the sidecar's.
    QString sidecarFile;
    ImageProperties sidecarProperties;

    // What the file gives away (PrivacySummary); none unless the request asked for it.
    std::optional<QList<PrivacyFinding>> findings;

    bool ok() const { return error == ReadError::None; }
};
