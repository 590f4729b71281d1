#pragma once

#include <QStringList>

// The console modes as lumivant-app runs them: every mode of the command line, with video and
// audio files read by the audiovisual layer and --map drawn (and, when the user chose it, its
// tiles fetched). `lumivant` hands such runs over to lumivant-app.
namespace MediaConsole {

// Creates the application object the mode needs and runs it; returns the exit status.
int run(int& argc, char** argv, const QStringList& arguments);

} // namespace MediaConsole
