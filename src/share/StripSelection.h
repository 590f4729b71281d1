#pragma once

#include "share/PrivacyFinding.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What a partial copy leaves out: categories of what a file gives away, by the names
// --privacy gives them ("place", "device", "person", "time", "software", "hiddenPicture",
// "other"), and "serial" for the serial numbers of camera, lens and the rest alone. Which
// metadata entries that means for a picture (by their Exiv2 keys) and for a movie (by its
// container keys), and what the copy read back says about it.
//
// A plain value; safe to copy between threads.
class StripSelection {
public:
    // "place,person,serial" (commas or spaces between, any case); none, with `error`
    // naming the unknown name and the known ones, for a name that is not one of them.
    static std::optional<StripSelection> parse(const QString& names, QString* error);
    // Only the place: "Share without location".
    static StripSelection location();
    // The names, in the order of the categories ("place,person,serial").
    QString toString() const;

    bool isEmpty() const { return m_names.isEmpty(); }
    bool contains(const QString& name) const { return m_names.contains(name); }

    // Whether a finding is one of those left out.
    bool covers(const PrivacyFinding& finding) const;

    // Whether a picture's entry under this Exiv2 key ("Exif.GPSInfo.GPSLatitude", "Comment"
    // for the file comment) is left out. `findings` are what the file gives away: their
    // Exiv2 keys are left out too where they belong to a chosen category.
    bool removesImageKey(const QString& key, const QList<PrivacyFinding>& findings = {}) const;
    // Maker notes go with the device and with "other" (where they are counted); the Exif
    // thumbnail with hidden pictures.
    bool removesMakerNotes() const;
    bool removesThumbnail() const;

    // Whether a movie's container or stream metadata entry ("location", "com.apple.quicktime.
    // location.ISO6709", "artist") is left out.
    bool removesMovieKey(const QString& key, const QList<PrivacyFinding>& findings = {}) const;

    // What a copy read back says, measured against the original: what went, what stayed, and
    // what should have gone but is still in the copy.
    struct Check {
        QList<PrivacyFinding> removed;
        QList<PrivacyFinding> kept;
        QList<PrivacyFinding> remaining;
    };
    Check check(const QList<PrivacyFinding>& original, const QList<PrivacyFinding>& copy) const;
    // "Removed: place (Paris, France). Kept: camera, date taken.", or "Still in the copy: …"
    // when the copy holds what should have gone.
    static QString text(const Check& check);

private:
    QStringList m_names;
};
