#pragma once

#include <QString>

class QMimeType;

// Type identifiers of input items ("public.jpeg", "public.mpeg-4", ...), derived from the
// file's MIME type, and the rule that decides which items get a video page.
namespace TypeIdentifier {

// The identifier of a MIME type: the known ones by table, any other video/* "public.movie",
// any other audio/* "public.audio", image/* "public.image", anything else "public.data".
QString forMimeType(const QString& mimeType);

// The identifier of a MIME type from the database, its aliases and parents included.
QString forType(const QMimeType& type);

// The identifier of a local file, from its MIME type (name and content).
QString forFile(const QString& path);

// The same for files classified by the thousand (a folder listing, a batch): the name alone
// when it names one type, name and content otherwise. `fileName` is the last component of
// `path`.
QString forListedFile(const QString& path, const QString& fileName);

// True for the identifiers of media files (images, video and audio): "public.data" is not.
bool isMedia(const QString& typeIdentifier);

// True exactly for the 17 audiovisual identifiers (whole-string, case-sensitive).
bool isVideo(const QString& typeIdentifier);

} // namespace TypeIdentifier
