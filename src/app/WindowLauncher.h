#pragma once

#include <QStringList>

// The window modes of the command line: the viewer window (files, file:// URLs or
// "exif://"), and --screenshot, which renders the window offscreen into a PNG.
namespace WindowLauncher {

// True when the arguments ask for --screenshot (the platform must then be chosen before the
// application object exists).
bool wantsScreenshot(const QStringList& arguments);

// The first argument that is an option the window does not take ("--frob", "-r"), or empty.
// The window takes --new-window, --share-without-metadata and --share-without-location (each
// file is then shared in turn as such a copy, in a window of its own), "exif://", files and
// folders; after "--" every argument is a
// file, even one that starts with "-".
QString unknownOption(const QStringList& arguments);

// Runs the window until it closes, or hands the files to the window already open (with the
// launch's activation token, so that it may come to the front). Needs a QApplication.
int run(const QStringList& arguments, const QByteArray& launchToken = {});

// --screenshot OUT.png [--dark] [--page N] [--size WxH] FILE...: exit status 0 when the PNG
// was written, 1 when the page could not be shown or saved, 2 for a usage error.
int screenshot(const QStringList& arguments);

// The files to open for "exif://": the assets stored under "assetList".
QStringList assetListFiles();

} // namespace WindowLauncher
