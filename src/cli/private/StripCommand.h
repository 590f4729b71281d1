#pragma once

#include <QString>
#include <QStringList>

// `lumivant --strip`: copies of files without their metadata, the same copies the share
// menu hands on.
//
//   lumivant --strip [--force] FILE OUT
//   lumivant --strip [--force] --output-dir DIR FILE...
//
// Existing files are replaced only with --force, and the original never is. Each written
// copy's path is printed. Exit status: 0 when every copy was written, 1 when any was not,
// 2 for a usage error.
namespace StripCommand {

// Movie and audio files are remuxed by the audiovisual layer, which only the full
// application links; without it they are reported as not stripped.
using VideoStrip = bool (*)(const QString& source, const QString& target, bool replace,
                            QString* error);

// `arguments` are those after --strip.
int run(const QStringList& arguments, VideoStrip video);

QString usage();

} // namespace StripCommand
