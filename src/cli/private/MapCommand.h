#pragma once

#include "cli/CommandLine.h"

#include <QStringList>

// lumivant --map OUT.png FILE [--size WxH] [--scale N] [--dark]: writes the map picture that
// the file's page shows (default 420 x 200 points at scale 1), with the pin on the file's
// place. Online tiles only when the user chose them and the run is not `--offline`; the
// bundled map otherwise.
//
// Needs a QGuiApplication (text is drawn on the picture) and an event loop; lives in the full
// application so that the quick console command does not load Qt Network.
namespace MapCommand {

// `arguments` are those after "--map". Exit status as the other modes: 0 written, 1 the file
// has no place or could not be read or written, 2 a usage error.
int run(const QStringList& arguments, const CommandLine::VideoReader& video);

// True when the command line asks for --map (so it needs the full application).
bool wants(const QStringList& arguments);

} // namespace MapCommand
