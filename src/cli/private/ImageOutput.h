#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The pictures the console modes write (--thumbnail, --map), as PNG files and the way copies
// are written: a new file renamed into place, so a link planted at the name is replaced, never
// written through; an existing file is kept unless `replace`; a file that was read is never
// the one written. A failure is said on standard error.
namespace ImageOutput {

// True when `target` may be written: it is none of `sources` (the files the picture is made
// from) and does not exist unless `replace`. Asked before the work, so that a refusal comes
// at once; writePng() holds to it however the folder changes meanwhile.
bool allowed(const QString& target, const QStringList& sources, bool replace);

// Writes `image` to `target`. Returns the exit status (ConsoleOutput::Success or Failed).
int writePng(const QImage& image, const QString& target, bool replace);

} // namespace ImageOutput
