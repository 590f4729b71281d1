#pragma once

#include "metadata/Coordinate.h"
#include "metadata/ImageProperties.h"
#include "share/PrivacyFinding.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// What a photo or a movie gives away, from what the readers found in it: its place, the
// camera and its serial numbers, the people named in it, when it was taken, the software that
// touched it, pictures hidden beside the main one, comments, keywords and maker notes. The
// findings come in the order of their categories; a file without any gives none.
//
// Pure functions of their input; callable from any thread.
class PrivacySummary {
public:
    struct Image {
        ImageProperties properties;
        // Where the GPS group places the picture, when it gives a valid position, and the
        // address of that place (empty when none is known).
        std::optional<Coordinate> position;
        QString address;
        // The fields the property dictionary leaves out (ImageSource::Embedded::fields).
        QList<std::pair<QString, QString>> fields;
        // Embedded pictures that show something other than the main picture.
        int hiddenPictures = 0;
    };

    // One metadata item of a movie or audio file: its key as text ("com.apple.quicktime.make",
    // "©xyz", "encoder"), its common key ("make", "location", ...) and its value as text
    // (empty for pictures and other data).
    struct MovieItem {
        QString key;
        QString commonKey;
        QString value;
    };
    struct Movie {
        QList<MovieItem> items;
        // Codec names of the timed metadata tracks (camera telemetry, locations over time).
        QStringList metadataTracks;
        std::optional<Coordinate> position;
        QString address;
    };

    // The common key of an item, or for one that came without one, of the tag its plain
    // name ("make", "creation_time", "encoder", as FFmpeg writes them into QuickTime keys and
    // other containers) names.
    static QString commonKeyOf(const MovieItem& item);

    static QList<PrivacyFinding> findings(const Image& image);
    static QList<PrivacyFinding> findings(const Movie& movie);

    // The findings of both, in the order of their kinds: a kind found in both keeps the text
    // of the first and gains the keys of the second.
    static QList<PrivacyFinding> merged(const QList<PrivacyFinding>& findings,
                                        const QList<PrivacyFinding>& more);

    // The file's findings and those of the XMP sidecar beside it (`sidecarName`): each of the
    // sidecar's after the file's own of its category, saying where it comes from ("place
    // (Paris, France), in the sidecar IMG_1234.xmp"), its keys led by "sidecar:". They stay
    // apart from the file's findings of the same kind: the sidecar does not travel with the
    // file, but it sits beside it in a folder that is passed on.
    static QList<PrivacyFinding> withSidecar(const QList<PrivacyFinding>& findings,
                                             const QList<PrivacyFinding>& sidecar,
                                             const QString& sidecarName);

    // True when any finding identifies (PrivacyFinding::identifies()).
    static bool identifies(const QList<PrivacyFinding>& findings);

    // The localized name of a category ("Place") and its name in JSON ("place").
    static QString categoryName(PrivacyFinding::Category category);
    static QString categoryId(PrivacyFinding::Category category);
    // The categories present, once each in their order: "Place · Device · Person".
    static QString categories(const QList<PrivacyFinding>& findings);
    // The finding texts as one list: "place (Paris, France), camera serial number".
    static QString list(const QList<PrivacyFinding>& findings);
    // What a finding is, without its values: "camera" for "camera (Lumen Pocket 11)".
    static QString noun(const PrivacyFinding& finding);
    // One line per category: "Device: camera (Lumen Pocket 11), camera serial number".
    static QStringList lines(const QList<PrivacyFinding>& findings);
};
