#pragma once

#include "cli/private/BatchFormat.h"
#include "input/FolderListing.h"

#include <QStringList>

// The files and folders of a command line read on a pool of worker threads, their records
// written to standard output in input order: each file's record as soon as it and every file
// before it are done. Workers run only a short way ahead of the output, so memory stays flat
// however many files there are. Folders are listed on a thread of their own while the first
// files are read.
//
// Every file that cannot be read gets one line on standard error, in order. On a terminal a
// progress line shows on standard error during long runs. Ctrl+C (or SIGTERM) stops the run
// after the last complete record and closes the output (a JSON array is ended).
//
// Threading: call run() on the main thread; it starts and ends its own threads.
namespace BatchRunner {

struct Options {
    int jobs = 1;
    FolderListing::Options listing;
    bool quiet = false; // no progress line
    // Reads a video or audio file in this process. Without it such files go to one
    // lumivant-app for the run (see VideoService), told the format by `serviceArguments`.
    PageModel (*videoModel)(const QString& path, bool privacy) = nullptr;
    QStringList serviceArguments;
};

// The page of a file read as an image, whatever its type says (no picture); with `privacy`,
// with what it gives away.
PageModel imageModel(const QString& path, bool privacy = false);

// Exit status: 0 when every file was read, 1 when any could not be, 130 when interrupted; for
// a privacy format, 3 when every file was read and one gives away a place, a serial number or
// a person.
int run(const QStringList& paths, const BatchFormat& format, const Options& options);

} // namespace BatchRunner
