#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// `lumivant --strip`: copies of files without their metadata, the same copies the share
// menu hands on.
//
//   lumivant --strip [--force] FILE OUT
//   lumivant --strip [--force] --output-dir DIR FILE...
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

// `arguments` are those after --strip.
int run(const QStringList& arguments, VideoStrip video);

QString usage();

} // namespace StripCommand
