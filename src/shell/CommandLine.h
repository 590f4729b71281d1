#pragma once

#include <QStringList>

// The command-line modes: they print what a page would show, without a display.
namespace CommandLine {

// True when the arguments ask for a mode that needs no window.
bool wantsConsole(const QStringList& arguments);

// Runs a console mode. Exit status: 0 when every file was read, 1 when any could not be,
// 2 for a usage error.
int run(const QStringList& arguments);

QString usage();

} // namespace CommandLine
