#pragma once

#include <QString>

// Type identifiers of input items ("public.jpeg", "public.mpeg-4", ...), derived from the
// file's MIME type, and the rule that decides which items get a video page.
namespace TypeIdentifier {

// The identifier of a MIME type: the known ones by table, any other video/* "public.movie",
// any other audio/* "public.audio", image/* "public.image", anything else "public.data".
QString forMimeType(const QString& mimeType);

// The identifier of a local file, from its MIME type (name and content).
QString forFile(const QString& path);

// True exactly for the 17 audiovisual identifiers (whole-string, case-sensitive).
bool isVideo(const QString& typeIdentifier);

} // namespace TypeIdentifier
