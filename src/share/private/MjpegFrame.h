#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The frames of a motion-JPEG movie, each one JPEG picture (or two, one per field) with
// segments of its own: a camera can give every frame its EXIF block with the place and the
// camera, as it does a photo. A copy strips each picture as JpegStripper strips a photo and
// keeps what decoding the movie needs beside that: the AVI1 segment (field order) and the
// field header of Motion-JPEG A (its offsets made right for the stripped field). Whatever
// follows the last picture goes. Pure functions; any thread.
namespace MjpegFrame {

// The frame without metadata; `frame` itself when it holds none. None, with `error` in the
// user's words, for a frame whose pictures cannot be parsed.
std::optional<QByteArray> strip(const QByteArray& frame, QString* error);

// The first picture of the frame as a JPEG file, when it carries metadata that a copy
// drops; empty otherwise.
QByteArray pictureWithMetadata(const QByteArray& frame);

} // namespace MjpegFrame
