#pragma once

#include "page/PageModel.h"
#include "share/StripSelection.h"

#include <QImage>
#include <QStringList>

#include <functional>

// The command-line modes: they print what a page would show, without a display.
namespace CommandLine {

// True when the arguments ask for a mode that needs no window.
bool wantsConsole(const QStringList& arguments);

// Video and audio files are read by the audiovisual layer. Only the full application links it
// (with FFmpeg and the window), so that printing image files starts fast; without a reader
// given here, such files are reported as unreadable.
struct VideoReader {
    PageModel (*model)(const QString& path, bool privacy) = nullptr;
    QImage (*poster)(const QString& path, ReadError* error) = nullptr;
    // Writes a copy without metadata, named for the container written (see StripCommand).
    bool (*strip)(const QString& source,
                  const std::function<QString(const QString& suffix, QString* error)>& naming,
                  bool replace, QString* written, QString* error) = nullptr;
    // The same for a copy without only what `only` names (see VideoStripper); `findings`
    // are what the source gives away.
    bool (*stripPartly)(const QString& source,
                        const std::function<QString(const QString& suffix, QString* error)>& naming,
                        bool replace, const StripSelection& only,
                        const QList<PrivacyFinding>& findings, QString* written,
                        QString* error) = nullptr;
};

// True when a file named in the arguments is a video or audio file.
bool needsVideo(const QStringList& arguments);

// --map draws with Qt Gui and may fetch tiles with Qt Network: only the full application
// links it and hands it in here.
using MapWriter = int (*)(const QStringList& arguments, const VideoReader& video);

// True when the run needs the full application: a video or audio file, or --map.
bool needsFullApplication(const QStringList& arguments);

// Runs a console mode. Exit status: 0 when every file was read, 1 when any could not be,
// 2 for a usage error; --privacy gives 3 when every file was read and one gives away a place,
// a serial number or a person.
int run(const QStringList& arguments, const VideoReader& video = {}, MapWriter map = nullptr);

// Says that `option` (an argument before any mode) is not one the window takes: which mode it
// goes with, or that it is unknown, and the usage. Returns the exit status of a usage error.
int optionError(const QString& option);

QString usage();

} // namespace CommandLine
