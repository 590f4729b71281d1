#pragma once

#include "FileReport.h"
#include "ImageProperties.h"

#include <QImage>
#include <QString>

// Image files as the command line reads them: through the same image reader, model and
// texts a page uses.
namespace ImageFiles {

// The page of an image file as text and JSON (see ImageReport). A file the reader cannot
// read gives the empty page and an error text.
FileReport report(const QString& path);

// The raw property dictionary of image 0; false (and an error text) when there is none.
bool properties(const QString& path, ImageProperties* properties, QString* error);

// Exactly the text the copy action puts on the clipboard (empty without properties).
QString copyText(const QString& path);

// The upright thumbnail, longer side at most maxPixelSize; null (and an error) on failure.
QImage thumbnail(const QString& path, int maxPixelSize, QString* error);

} // namespace ImageFiles
