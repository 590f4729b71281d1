#pragma once

#include "platform/ReadError.h"
#include "share/PrivacyFinding.h"

#include <QList>
#include <QString>

// What a file on disk gives away, read as its page reads it: a video or audio file through the
// audiovisual layer, any other file through the image reader, without the XMP sidecar that
// may sit beside it (which does not travel with the file). Used where a file is checked
// apart from a page (a copy without metadata, read back). Blocks; callable from any thread.
namespace FilePrivacy {

// The findings; none, with `error` set, for a file that cannot be read.
QList<PrivacyFinding> findings(const QString& path, bool isVideo, ReadError* error);

} // namespace FilePrivacy
