#pragma once

#include "FileReport.h"

#include <QImage>
#include <QString>

// Video and audio files as the command line reads them: the same asset, models and texts a
// video page uses.
namespace VideoFiles {

// The page of a movie or audio file as text and JSON. A file that does not load gives the
// empty video and an error text.
FileReport report(const QString& path);

// The poster frame (first frame, within the page's size level); null and an error on failure.
QImage poster(const QString& path, QString* error);

} // namespace VideoFiles
