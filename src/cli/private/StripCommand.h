#pragma once

#include "platform/ReadError.h"
#include "share/PrivacyFinding.h"
#include "share/StripSelection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// `lumivant --strip`: copies of files without their metadata, the same copies the share
// menu hands on.
//
//   lumivant --strip [--force] FILE OUT
//   lumivant --strip [--force] --output-dir DIR FILE...
//   lumivant --strip --only place,person,serial [--force] FILE OUT | --output-dir DIR FILE...
//
// With --only, a copy keeps its metadata but what the names (as --privacy names its
// categories, and "serial") pick; it keeps the original's name and format. The copy is read
// back: what it no longer gives away and what it keeps is said on standard error, and a copy
// that still gives away what was to go is removed and reported as not written.
//
// A copy is named after what is written (a HEIC written anew as JPEG becomes NAME.jpg, an
// AVI remuxed as QuickTime NAME.mov); an OUT whose suffix names another format is refused.
// Existing files are replaced, and OUT's suffix kept, only with --force; the original never
// is replaced. Each written copy's path is printed. An interrupted run leaves no partial
// file. Exit status: 0 when every copy was written, 1 when any was not, 2 for a usage error.
namespace StripCommand {

// Movie and audio files are remuxed by the audiovisual layer, which only the full application
// links; without it they are reported as not stripped. `naming` gives the copy's path for the
// container about to be written (its suffix), or an empty path and the reason; it is asked
// again when the export falls back to another container. `written`: the path of the copy.
using VideoNaming = std::function<QString(const QString& suffix, QString* error)>;
using VideoStrip = bool (*)(const QString& source, const VideoNaming& naming, bool replace,
                            QString* written, QString* error);
// The same for a copy without only what `only` names.
using VideoStripPartly = bool (*)(const QString& source, const VideoNaming& naming, bool replace,
                                  const StripSelection& only, const QList<PrivacyFinding>& findings,
                                  QString* written, QString* error);

// What a file gives away, read as --privacy reads it (embedded pictures compared with the
// main one only with `pictures`); none, with `error`, when it cannot be read.
using FindingsReader = QList<PrivacyFinding> (*)(const QString& path, bool pictures,
                                                 ReadError* error);

// `arguments` are those after --strip.
int run(const QStringList& arguments, VideoStrip video, VideoStripPartly videoPartly,
        FindingsReader findings);

QString usage();

} // namespace StripCommand
